/*
 * Reads the "timeline" member of a scene document into immutable data that timelines can share.
 * Parsing goes from the timeline to its tracks and from each track to its keys, and a broken part
 * is logged and dropped at its own level, so the rest still plays. A track is stored only once it
 * has at least one key and its keys are in frame order; the default duration and the playback code
 * both depend on that. The duration is worked out last, since it falls back on the keys that were
 * kept.
 */
#include "engine/reader/TimelineData.h"

#include <algorithm>

#include "engine/json/JsonValue.h"
#include "engine/reader/SceneFieldReader.h"

namespace qe {

namespace {

// The properties a track may name. parseTrack searches this list, so a new property must be added
// here as well as to propertyName and readValue, or files that use it are told it is unknown.
constexpr TimelineData::Property kProperties[] = {
    TimelineData::Property::Position, TimelineData::Property::Scale,
    TimelineData::Property::Rotation, TimelineData::Property::Opacity,
    TimelineData::Property::Visible,  TimelineData::Property::Texture,
    TimelineData::Property::Color,
};

// The key's value as the property wants it; false (logged by the reader) when it is unfit.
bool readValue(TimelineData::Property property, const SceneFieldReader& key,
               TimelineData::Value& out) {
    // Each property has its own reader call, so the value is checked for the right kind before it
    // lands in the matching field; the other fields keep their defaults.
    switch (property) {
        case TimelineData::Property::Position:
            if (auto v = key.pair("value")) {
                out.pair = *v;
                return true;
            }
            break;
        case TimelineData::Property::Scale:
            if (auto v = key.scale("value")) {
                out.pair = *v;
                return true;
            }
            break;
        case TimelineData::Property::Rotation:
            if (auto v = key.number("value")) {
                out.number = *v;
                return true;
            }
            break;
        case TimelineData::Property::Opacity:
            if (auto v = key.opacity("value")) {
                out.number = *v;
                return true;
            }
            break;
        case TimelineData::Property::Visible:
            if (auto v = key.boolean("value")) {
                out.flag = *v;
                return true;
            }
            break;
        case TimelineData::Property::Texture:
            if (auto v = key.string("value")) {
                out.texture = *v;
                return true;
            }
            break;
        case TimelineData::Property::Color:
            if (auto v = key.color("value")) {
                out.color = *v;
                return true;
            }
            break;
    }
    // Only a missing value is reported here, as one of the wrong kind has already been logged by
    // the reader.
    if (!key.has("value")) key.warn("has no \"value\"; left out");
    return false;
}

}  // namespace

// These are the spellings used in the files: parseTrack matches against them, and log lines show
// them.
const char* TimelineData::propertyName(Property property) {
    switch (property) {
        case Property::Position:
            return "position";
        case Property::Scale:
            return "scale";
        case Property::Rotation:
            return "rotation";
        case Property::Opacity:
            return "opacity";
        case Property::Visible:
            return "visible";
        case Property::Texture:
            return "texture";
        case Property::Color:
            return "color";
    }
    return "";
}

std::shared_ptr<const TimelineData> TimelineData::parse(const JsonValue& timeline,
                                                        const std::string& file) {
    auto data = std::make_shared<TimelineData>();
    // Empty data rather than null: no tracks, a duration of 0 and the default 60 fps. Nothing is
    // logged, because a scene need not have a timeline.
    if (!timeline.exists()) return data;
    const std::string where = "scene file \"" + file + "\", timeline";
    SceneFieldReader fields(timeline, where);
    if (!timeline.isObject()) {
        fields.warn("is not an object; the timeline is empty");
        return data;
    }
    // When the reader gives no number, the default rate stays.
    if (auto fps = fields.number("fps", 1, 1000)) data->fps_ = *fps;
    const JsonValue tracks = timeline["tracks"];
    if (tracks.isArray()) {
        for (std::size_t i = 0; i < tracks.size(); ++i) {
            // The track's place in the array goes into its log name, such as "track 2", counted
            // from 0 and including tracks that were left out.
            data->parseTrack(tracks[i], where + " track " + std::to_string(i));
        }
    } else if (tracks.exists()) {
        fields.warn("\"tracks\" should be an array; none are read");
    }
    // Without a duration the timeline ends on its last key.
    int lastKey = 0;
    // Taking the last key of each track needs no check for empty and gives its highest frame,
    // because parseTrack stores only sorted tracks with keys. With no tracks the result is 0.
    for (const Track& track : data->tracks_) lastKey = std::max(lastKey, track.keys.back().frame);
    data->duration_ = lastKey;
    // A given duration wins even when it is shorter than the keys. With the last key on frame 90
    // and a duration of 60, play ends at 60, part of the way to that key; with 120, the last value
    // is held for 30 more frames. Zero is accepted.
    if (auto duration = fields.integer("duration")) {
        if (*duration < 0)
            fields.warn("\"duration\" is negative; the last key's frame is used");
        else
            data->duration_ = *duration;
    }
    return data;
}

// Adds one track to tracks_, or logs why not and adds nothing. A bad key costs only itself, while
// a bad id or property costs the whole track.
void TimelineData::parseTrack(const JsonValue& element, const std::string& where) {
    SceneFieldReader track(element, where, "the track is left out");
    if (!element.isObject()) {
        track.warn("is not an object; left out");
        return;
    }
    std::optional<int> id = track.integer("id");
    std::optional<std::string> name = track.string("property");
    if (!id || !name) {
        // Speaks up only when a member is absent; one of the wrong kind has had its log line from
        // the reader.
        if (!track.has("id") || !track.has("property"))
            track.warn("needs an \"id\" and a \"property\"; left out");
        return;
    }
    const Property* property = std::find_if(std::begin(kProperties), std::end(kProperties),
                                            [&](Property p) { return *name == propertyName(p); });
    if (property == std::end(kProperties)) {
        track.warn("animates the unknown property \"" + *name + "\"; left out");
        return;
    }
    Track out{*id, *property, {}};
    const JsonValue keys = element["keys"];
    if (keys.exists() && !keys.isArray()) track.warn("\"keys\" should be an array");
    // The array test is part of the loop condition, so missing or malformed keys run no rounds and
    // end at the empty check below.
    for (std::size_t i = 0; keys.isArray() && i < keys.size(); ++i) {
        SceneFieldReader key(keys[i], where + " key " + std::to_string(i), "the key is left out");
        if (!keys[i].isObject()) {
            key.warn("is not an object; left out");
            continue;
        }
        Key parsed;
        std::optional<int> frame = key.integer("frame");
        // Negative frames are refused because play never goes below frame 0.
        if (!frame || *frame < 0) {
            // A frame of the wrong kind has been reported by the reader already.
            if (!key.has("frame"))
                key.warn("has no \"frame\"; left out");
            else if (frame)
                key.warn("has a negative frame; left out");
            continue;
        }
        parsed.frame = *frame;
        // readValue has already logged the reason, so the key is dropped without another line.
        if (!readValue(*property, key, parsed.value)) continue;
        // A bad ease does not cost the key: it keeps its frame and value, and its default ease is
        // linear.
        if (std::optional<std::string> easeName = key.string("ease")) {
            if (std::optional<TimelineEase> ease = TimelineEase::byName(*easeName)) {
                parsed.ease = *ease;
            } else {
                key.warn("unknown ease \"" + *easeName +
                         "\" (known: " + TimelineEase::knownNames() + "); linear is used");
            }
        }
        out.keys.push_back(std::move(parsed));
    }
    // Playback reads the first and last key without checking, so an empty track must not be
    // stored.
    if (out.keys.empty()) {
        track.warn("has no usable keys; left out");
        return;
    }
    // Files may list keys in any order, but playback searches them by frame. Keys on the same
    // frame keep their file order, which makes a jump possible: with A on 10 and B then C on 20,
    // the value moves from A towards B and becomes C at frame 20.
    std::stable_sort(out.keys.begin(), out.keys.end(),
                     [](const Key& a, const Key& b) { return a.frame < b.frame; });
    tracks_.push_back(std::move(out));
}

}  // namespace qe
