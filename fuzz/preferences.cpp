// Bytes as the preferences file the game finds at start: written as the store's file in a
// scratch data folder, opened, read and written as the game does, closed and opened again. A
// file that is no store must be moved aside whole, and a value the store says it saved must be
// there on the next open.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/files/FileUtils.h"
#include "engine/storage/Preferences.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/QuietLog.h"
#include "tests/support/TempFolder.h"

using qe::fuzz::check;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qe::fuzz::quietLog();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    const qe::test::TempFolder folder;
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    const std::string path = folder.write("preferences.sqlite", bytes);
    bool saved = false;
    {
        qe::Preferences store(path);
        store.getBool("sound_flag", true);
        store.getInt("SelectRole", 1);
        store.getString("language", "en");
        store.has("trophy_1_open");
        saved = store.setInt("visits", 7);
        check(store.getInt("visits", 0) == 7, "a value set reads back at once");
    }
    const std::string aside = path + ".broken-1";
    if (std::filesystem::exists(aside)) {
        const auto kept = qe::FileUtils::readFile(aside);
        check(kept && kept->size() == size && std::equal(kept->begin(), kept->end(), data),
              "a file moved aside keeps every byte it had");
    }
    if (saved) {
        const qe::Preferences reopened(path);
        check(reopened.getInt("visits", 0) == 7, "a value the store saved is there when reopened");
    }
    return 0;
}
