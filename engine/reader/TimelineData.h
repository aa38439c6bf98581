#pragma once
// The parsed timeline of a scene file: keyed tracks of node properties, shared by its actions.

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/reader/TimelineEase.h"

namespace qe {

class JsonValue;

class TimelineData {
public:
    enum class Property { Position, Scale, Rotation, Opacity, Visible, Texture, Color };

    // The one field that matches the track's property is set.
    struct Value {
        Vec2 pair;         // position, scale
        float number = 0;  // rotation, opacity
        bool flag = true;  // visible
        Color3B color;
        std::string texture;
    };
    struct Key {
        int frame = 0;
        Value value;
        // Shapes the segment from this key to the next.
        TimelineEase ease;
    };
    struct Track {
        int id = 0;
        Property property = Property::Position;
        std::vector<Key> keys;  // at least one, by frame
        // Visible and texture jump from key to key; the rest interpolate.
        bool steps() const {
            return property == Property::Visible || property == Property::Texture;
        }
    };

    static constexpr float DEFAULT_FPS = 60;

    // The document's "timeline" member: missing gives an empty timeline; broken tracks and keys
    // are logged (naming file) and left out.
    static std::shared_ptr<const TimelineData> parse(const JsonValue& timeline,
                                                     const std::string& file);
    static const char* propertyName(Property property);

    float getFps() const { return fps_; }
    // In frames; the last frame is this one.
    int getDuration() const { return duration_; }
    const std::vector<Track>& getTracks() const { return tracks_; }

private:
    void parseTrack(const JsonValue& track, const std::string& where);

    float fps_ = DEFAULT_FPS;
    int duration_ = 0;
    std::vector<Track> tracks_;
};

}  // namespace qe
