/*
 * Generates sound files in a temporary folder and points the shared FileUtils at it for as long as
 * the object lives. WAV files are built byte by byte in memory, and an MP3 is made from one of
 * them by running an external encoder and waiting for it. The FileUtils settings are shared by the
 * process, so objects with overlapping lifetimes must be destroyed in reverse order of creation.
 */
#include "tests/engine/audio/SoundFolder.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cerrno>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <numbers>

#include "engine/files/FileUtils.h"

extern char** environ;

namespace qe::test {

namespace {

// Lowest byte first: 22050 (0x5622) in 4 bytes becomes 22 56 00 00.
void putLittleEndian(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<char>((value >> (8 * i)) & 0xff));
}

}  // namespace

SoundFolder::SoundFolder() {
    FileUtils& files = FileUtils::getInstance();
    savedRoot_ = files.getAssetsRoot();
    savedSearchPaths_ = files.getSearchPaths();
    files.setAssetsRoot(root());
    files.setSearchPaths({});
}

// This body runs before the base class is destroyed, so FileUtils stops pointing at the folder
// before it goes.
SoundFolder::~SoundFolder() {
    FileUtils& files = FileUtils::getInstance();
    files.setAssetsRoot(savedRoot_);
    files.setSearchPaths(savedSearchPaths_);
}

void SoundFolder::writeWav(const std::string& name, float seconds) {
    constexpr uint32_t rate = 22050;
    const auto frames = static_cast<uint32_t>(seconds * rate);
    std::string samples;
    for (uint32_t i = 0; i < frames; ++i) {
        double wave = std::sin(2.0 * std::numbers::pi * 440.0 * i / rate);
        // Going through int16_t keeps the sign bits: -8000 becomes 0xE0C0. Converting a negative
        // double straight to an unsigned type is undefined.
        putLittleEndian(samples, static_cast<uint16_t>(static_cast<int16_t>(8000 * wave)), 2);
    }
    std::string wav = "RIFF";
    // The size leaves out the 8 bytes up to its own end, so 36 of the 44 header bytes count. One
    // second gives 44100 + 36 = 44136.
    putLittleEndian(wav, 36 + static_cast<uint32_t>(samples.size()), 4);
    wav += "WAVEfmt ";
    putLittleEndian(wav, 16, 4);  // format chunk size
    putLittleEndian(wav, 1, 2);   // PCM
    putLittleEndian(wav, 1, 2);   // mono
    putLittleEndian(wav, rate, 4);
    putLittleEndian(wav, rate * 2, 4);  // bytes per second
    putLittleEndian(wav, 2, 2);         // bytes per frame
    putLittleEndian(wav, 16, 2);        // bits per sample
    wav += "data";
    putLittleEndian(wav, static_cast<uint32_t>(samples.size()), 4);
    writeBytes(name, wav + samples);
}

SoundFolder::Encoding SoundFolder::encodeMp3(const std::string& wavName,
                                             const std::string& mp3Name) {
    std::string program = "lame";
    std::string quiet = "--quiet";
    std::string input = path(wavName);
    std::string output = path(mp3Name);
    char* argv[] = {program.data(), quiet.data(), input.data(), output.data(), nullptr};
    pid_t child = 0;
    int spawned = posix_spawnp(&child, "lame", nullptr, nullptr, argv, environ);
    if (spawned == ENOENT) return Encoding::NoEncoder;
    if (spawned != 0) return Encoding::Failed;
    int status = 0;
    if (waitpid(child, &status, 0) != child) return Encoding::Failed;
    // glibc reports a program it cannot find as the child exiting with 127.
    if (WIFEXITED(status) && WEXITSTATUS(status) == 127) return Encoding::NoEncoder;
    // A zero exit status alone is not enough; the output file must be there as well.
    bool done = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(output);
    return done ? Encoding::Done : Encoding::Failed;
}

}  // namespace qe::test
