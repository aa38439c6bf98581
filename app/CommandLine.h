#pragma once
// The desktop app's options, parsed from argv.

#include <optional>
#include <string>
#include <vector>

namespace quillora {

struct Options {
    bool headless = false;
    int width = 1024, height = 680;
    std::string assetsDir;  // "" = the build's assets folder
    std::string dataDir;    // "" = the user's data folder
    unsigned seed = 0;
    bool seedGiven = false;
    bool mute = false;
    bool paced = false;     // a script's or the monkey's frames also take their time on the clock
    bool software = false;  // SDL's software renderer (headless: no GL driver at all)
    bool demo = false;      // the engine's demo scene instead of the game
    std::string language;   // "" = from the environment
    std::string country;
    std::string promoUrl;    // the promotion service's base address ("" = the build's setting)
    std::string screenshot;  // written after the run when set
    double seconds = 0;      // how long to run (0 = until closed; headless default 3 s)
    std::string script;      // an automation script to play, in simulated time
    std::string record;      // where to write what the player does, as a script
    int monkey = -1;         // random actions to play (-1 = none)
    bool help = false;
};

// Nullopt with a message in error when an option is unknown or malformed, or when options
// that exclude each other are given together.
std::optional<Options> parseCommandLine(const std::vector<std::string>& args, std::string& error);
std::string usageText();

}  // namespace quillora
