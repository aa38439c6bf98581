#pragma once
// A data folder of the game's own for one test: the shared preferences store opened on a fresh
// file in it, so no test touches the player's real saved progress; removed afterwards.

#include <string>

#include "engine/storage/Preferences.h"
#include "tests/support/TempFolder.h"

namespace qe::test {

class ScratchDataFolder : public TempFolder {
public:
    ScratchDataFolder() { Preferences::openShared(storePath()); }

    // The store closed and opened again on the same file, as the next start of the game finds it.
    void restart() const { Preferences::openShared(storePath()); }

    std::string storePath() const { return path("preferences.sqlite"); }
};

}  // namespace qe::test
