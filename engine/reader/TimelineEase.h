#pragma once
// The curve of one timeline segment, chosen by name, drawn from the engine's own ease actions.

#include <optional>
#include <string>
#include <string_view>

#include "engine/actions/ActionEase.h"
#include "engine/base/RefPtr.h"

namespace qe {

class TimelineEase {
public:
    // Linear.
    TimelineEase() = default;
    // The named curve, or nullopt for a name not in knownNames().
    static std::optional<TimelineEase> byName(std::string_view name);
    // Every name byName knows, for docs and log lines.
    static const std::string& knownNames();

    // The eased progress for t in [0, 1]; 0 and 1 map to themselves.
    float apply(float t) const;

private:
    // The curve wraps an action that only records the progress it is handed (the probe).
    RefPtr<ActionEase> curve_;
    RefPtr<ActionInterval> probe_;
    // "Out" curves without an ease action of their own are the "in" curve turned around.
    bool mirrored_ = false;
};

}  // namespace qe
