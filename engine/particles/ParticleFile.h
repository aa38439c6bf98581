#pragma once
// Reads particle files (XML property lists with our key set) into a ParticleConfig.

#include <optional>
#include <string>
#include <string_view>

#include "engine/particles/ParticleConfig.h"

namespace qe {

class ParticleFile {
public:
    // The file found through the data search paths. A texture that the search paths do not
    // find is looked for next to the file. nullopt (logged) when the file is missing or broken.
    static std::optional<ParticleConfig> load(const std::string& file);

    // The text of a particle file; name only labels the log lines. Missing keys keep their
    // defaults quietly; a value of the wrong type or out of range is logged and replaced.
    static std::optional<ParticleConfig> parse(std::string_view text, const std::string& name);
};

}  // namespace qe
