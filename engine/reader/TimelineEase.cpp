/*
 * Gives timeline keys the same easing curves that actions use, by name. An ease action is wrapped
 * around a small probe instead of a real animation; updating the ease passes the curved progress
 * to the probe, where apply reads it back. A table links each name to its ease, and a flag lets
 * one ease serve for both the in and the out form of a curve.
 */
#include "engine/reader/TimelineEase.h"

#include <string>

#include "engine/actions/EaseBackIn.h"
#include "engine/actions/EaseBackInOut.h"
#include "engine/actions/EaseBackOut.h"
#include "engine/actions/EaseExponentialOut.h"
#include "engine/actions/EaseIn.h"
#include "engine/actions/EaseInOut.h"
#include "engine/actions/EaseSineIn.h"
#include "engine/actions/EaseSineInOut.h"
#include "engine/actions/EaseSineOut.h"

namespace qe {

namespace {

// Stands in for the eased action: keeps the last progress the ease gave it.
class ProgressProbe : public ActionInterval {
public:
    static ProgressProbe* create() { return createAutoreleased<ProgressProbe>(); }
    bool init() { return true; }
    // Receives the progress after the ease has bent it, which may lie outside 0 to 1.
    void update(float t) override { progress_ = t; }
    ProgressProbe* clone() const override { return create(); }
    float progress() const { return progress_; }

private:
    float progress_ = 0;
};

// When mirrored is set, the curve is turned end for end by apply, so an ease that starts slowly
// becomes one that ends slowly.
struct NamedCurve {
    std::string_view name;
    ActionEase* (*make)(ActionInterval*);
    bool mirrored;
};

// The out forms of quad and cubic are EaseIn mirrored, and expoIn is EaseExponentialOut mirrored.
// Names are matched exactly, including case.
const NamedCurve kCurves[] = {
    {"sineIn", [](ActionInterval* a) -> ActionEase* { return EaseSineIn::create(a); }, false},
    {"sineOut", [](ActionInterval* a) -> ActionEase* { return EaseSineOut::create(a); }, false},
    {"sineInOut", [](ActionInterval* a) -> ActionEase* { return EaseSineInOut::create(a); }, false},
    {"backIn", [](ActionInterval* a) -> ActionEase* { return EaseBackIn::create(a); }, false},
    {"backOut", [](ActionInterval* a) -> ActionEase* { return EaseBackOut::create(a); }, false},
    {"backInOut", [](ActionInterval* a) -> ActionEase* { return EaseBackInOut::create(a); }, false},
    {"expoIn", [](ActionInterval* a) -> ActionEase* { return EaseExponentialOut::create(a); },
     true},
    {"expoOut", [](ActionInterval* a) -> ActionEase* { return EaseExponentialOut::create(a); },
     false},
    {"quadIn", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 2); }, false},
    {"quadOut", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 2); }, true},
    {"quadInOut", [](ActionInterval* a) -> ActionEase* { return EaseInOut::create(a, 2); }, false},
    {"cubicIn", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 3); }, false},
    {"cubicOut", [](ActionInterval* a) -> ActionEase* { return EaseIn::create(a, 3); }, true},
    {"cubicInOut", [](ActionInterval* a) -> ActionEase* { return EaseInOut::create(a, 3); }, false},
};

}  // namespace

std::optional<TimelineEase> TimelineEase::byName(std::string_view name) {
    // Linear has no table entry: an ease without a curve returns its progress unchanged, and a
    // default-made key relies on the same thing.
    if (name == "linear") return TimelineEase();
    for (const NamedCurve& curve : kCurves) {
        if (curve.name != name) continue;
        TimelineEase ease;
        // Each ease made here gets a probe of its own. It is created autoreleased and kept in the
        // member, because apply reads from it long after this call.
        ease.probe_ = ProgressProbe::create();
        ease.curve_ = curve.make(ease.probe_.get());
        ease.mirrored_ = curve.mirrored;
        // An ease that could not be created is reported like an unknown name, rather than quietly
        // playing as linear.
        if (!ease.curve_) return std::nullopt;
        return ease;
    }
    return std::nullopt;
}

const std::string& TimelineEase::knownNames() {
    // Built on the first call and kept, so the returned reference stays valid. Linear is put in by
    // hand since the table lacks it.
    static const std::string names = [] {
        std::string list = "linear";
        for (const NamedCurve& curve : kCurves) list += ", " + std::string(curve.name);
        return list;
    }();
    return names;
}

float TimelineEase::apply(float t) const {
    if (!curve_) return t;
    // The update writes the result into the probe, so it is read back at once, before another call
    // replaces it. When mirrored, progress 0.25 asks the curve for 0.75; if that gives 0.5625, the
    // result is 1 - 0.5625 = 0.4375.
    curve_->update(mirrored_ ? 1 - t : t);
    const float eased = static_cast<const ProgressProbe*>(probe_.get())->progress();
    return mirrored_ ? 1 - eased : eased;
}

}  // namespace qe
