#pragma once
// One parsed line of an automation script.

#include <optional>
#include <string>

#include "app/automation/NodePath.h"
#include "engine/base/Geometry.h"

namespace quillora {

// Which fields a kind uses is listed beside it; the others keep their defaults.
struct ScriptCommand {
    enum class Kind {
        Wait,     // seconds
        Pace,     // count: 1 from here every frame takes its time on the clock, 0 no more
        Tap,      // path
        TapAt,    // point
        Drag,     // path, then target or point (TO), seconds
        Drop,     // path, target, fraction, seconds
        Scrub,    // path, target, fraction, count
        Down,     // point, count: the finger; it goes down (no time passes)
        Move,     // point, count: the finger
        Up,       // point, count: the finger
        Back,     // the back key pressed and released
        KeyDown,  // the back key pressed (no time passes)
        KeyUp,    // the back key released
        Background,
        Foreground,
        Host,           // name: the call-back
        Seed,           // count: the seed
        Monkey,         // count: how many random actions
        Goto,           // count: the scene
        ClosePopups,    // taps what a scene switch leaves over the screens away
        SetState,       // name, value
        SetTrophy,      // count: the trophy's id
        ExpectScene,    // count
        ExpectVisible,  // path
        ExpectHidden,   // path
        ExpectExists,   // path
        ExpectMissing,  // path
        ExpectOpacity,  // path, count
        ExpectState,    // name, value
        ExpectTrophy,   // count: the trophy's id; value: "open" or "closed"
        ExpectPref,     // name (the key), value, valueIsText
        ExpectHost,     // name (the host method), count if countGiven
        ExpectSound,    // name (the file)
        Screenshot,     // name (the file)
        Dump,           // name (the file)
    };

    Kind kind = Kind::Wait;
    int line = 0;      // 1-based line number in the script
    std::string text;  // the line as written, without its comment
    std::optional<NodePath> path;
    std::optional<NodePath> target;
    qe::Vec2 point;
    qe::Vec2 fraction;  // FX, FY
    double seconds = 0;
    long long count = 0;
    bool countGiven = false;
    std::string name;
    std::string value;
    bool valueIsText = false;  // a quoted pref value is a string even when it reads as a number
};

}  // namespace quillora
