#pragma once
// A looping sound effect that is playing, remembered so it can be stopped by its file name.

#include <cstdint>
#include <string>

struct LOOPEFFECT {
    std::string name;  // the file it was started with
    uint32_t id = 0;   // the audio player's id for it
};
