#pragma once
// A temporary folder of generated sounds that FileUtils searches while the test runs.

#include <string>
#include <vector>

#include "tests/support/TempFolder.h"

namespace qe::test {

class SoundFolder : public TempFolder {
public:
    enum class Encoding { Done, NoEncoder, Failed };

    // Points the assets root at the folder (no other search paths).
    SoundFolder();
    // Puts FileUtils back as it was; the folder goes with it.
    ~SoundFolder();
    SoundFolder(const SoundFolder&) = delete;
    SoundFolder& operator=(const SoundFolder&) = delete;

    // A mono 16-bit sine tone.
    void writeWav(const std::string& name, float seconds);
    void writeBytes(const std::string& name, const std::string& bytes) { write(name, bytes); }
    // Encodes a WAV of the folder into an MP3 with the lame program, run without a shell.
    Encoding encodeMp3(const std::string& wavName, const std::string& mp3Name);

private:
    std::string savedRoot_;
    std::vector<std::string> savedSearchPaths_;
};

}  // namespace qe::test
