/*
 * Plays parsed keyframe tracks on the nodes of a loaded tree. Starting the action binds the tracks
 * to nodes by id, and the goto methods and step then move one frame position and write the values
 * it gives into the bound nodes. The position and play state are kept apart from the bindings, so
 * a goto may come before or after the action starts; one that came first is shown as soon as the
 * nodes are bound. Writes are skipped while a track's value stands still, except after a goto or a
 * start, which force them.
 */
#include "engine/reader/Timeline.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/reader/SceneFileNode.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Sprite.h"

namespace qe {

namespace {

// Frames are counted as fps × dt per step; a float 1/60 s is a hair over 1/60, so sums land
// just beside whole frames. Within this of one, the position is that frame exactly.
constexpr double kFrameSnap = 1e-4;

// For example, 2.99995 becomes 3, while 2.9998 is too far off and stays. Without this, a key on
// frame 3 could show one step late.
double snapped(double frame) {
    const double whole = std::round(frame);
    return std::abs(frame - whole) < kFrameSnap ? whole : frame;
}

// The progress of an ease may leave 0 to 1, so the blend can leave the byte range: from 200 to 255
// at 1.2 gives 266, which is held at 255. Cast without the clamp, it would wrap round to 10.
uint8_t channel(float from, float to, float t) {
    return static_cast<uint8_t>(std::clamp(std::lround(std::lerp(from, to, t)), 0L, 255L));
}

}  // namespace

bool Timeline::init(std::shared_ptr<const TimelineData> data, const std::string& file) {
    // The other methods use data_ without a check, so a timeline without data must not come into
    // being.
    if (!data) return false;
    data_ = std::move(data);
    file_ = file;
    return true;
}

int Timeline::clampFrame(int frame, const char* what) const {
    const int clamped = std::clamp(frame, 0, data_->getDuration());
    if (clamped != frame) {
        logWarning("timeline of \"" + file_ + "\": " + what + " frame " + std::to_string(frame) +
                   " is outside 0 to " + std::to_string(data_->getDuration()) + "; using " +
                   std::to_string(clamped));
    }
    return clamped;
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    // The clamped start is kept as well as the position, because step comes back to it at the end
    // of each round.
    startFrame_ = clampFrame(startFrame, "start");
    frame_ = startFrame_;
    loop_ = loop;
    playing_ = true;
    positioned_ = true;
    // Forced, so that values game code has changed since the last write are put back even if the
    // frame is the same. Before the action starts there are no bindings and this does nothing.
    apply(true);
}

void Timeline::gotoFrameAndPause(int frame) {
    frame_ = clampFrame(frame, "pause");
    playing_ = false;
    positioned_ = true;
    apply(true);
}

int Timeline::getCurrentFrame() const {
    return static_cast<int>(std::floor(frame_));
}

void Timeline::startWithTarget(Node* target) {
    Action::startWithTarget(target);
    bind(target);
    // Shows the frame of a goto made before the start; without one the nodes keep the look they
    // were loaded with.
    if (positioned_) apply(true);
}

void Timeline::stop() {
    // Only the bindings go. The frame and the play state stay, so starting again shows that frame
    // and, if it was playing, carries on from there.
    bindings_.clear();
    Action::stop();
}

void Timeline::step(float dt) {
    if (!playing_) return;
    const double end = data_->getDuration();
    // At 60 fps, a step of 0.05 s moves the position on by 3 frames.
    frame_ = snapped(frame_ + static_cast<double>(dt) * data_->getFps());
    const bool reachedEnd = frame_ >= end;
    if (reachedEnd) {
        // A round needs a length above zero, or fmod would divide by zero; a loop started on the
        // last frame therefore ends like a single play. With start 10 and end 30, a position of 33
        // wraps to 10 + (23 mod 20) = 13, so time past the end is not lost. A step that spans
        // several rounds still makes one call-back.
        if (loop_ && end > startFrame_) {
            frame_ = snapped(startFrame_ + std::fmod(frame_ - startFrame_, end - startFrame_));
            // A remainder that snapped up to a whole round is the start of the next one.
            if (frame_ >= end) frame_ = startFrame_;
        } else {
            frame_ = end;
            playing_ = false;
        }
    }
    // The nodes are written before the call-back runs, so it sees them up to date; when looping,
    // they already show the wrapped frame.
    apply(false);
    if (reachedEnd && lastFrameCallback_) {
        // The call-back may stop this action or remove its node.
        RefPtr<Timeline> keep(this);
        // A copy is called, so the call-back may set another one in its place without destroying
        // the function that is running.
        std::function<void()> callback = lastFrameCallback_;
        callback();
    }
}

SceneFileNode* Timeline::findRoot(Node* target) const {
    // The first root loaded from this file at or below the target (run on an ancestor of it).
    std::vector<Node*> pending{target};
    // Walks depth first with its own stack. Children are pushed in reverse so that the first child
    // is taken first, which makes the result the first match in tree order.
    while (!pending.empty()) {
        Node* node = pending.back();
        pending.pop_back();
        auto* root = dynamic_cast<SceneFileNode*>(node);
        if (root && root->getSourceFile() == file_) return root;
        const auto& children = node->getChildren();
        pending.insert(pending.end(), children.rbegin(), children.rend());
    }
    // A file that holds only a timeline animates the loaded root it is run on by that root's ids.
    return dynamic_cast<SceneFileNode*>(target);
}

void Timeline::bind(Node* target) {
    bindings_.clear();
    const auto& tracks = data_->getTracks();
    // With no tracks there is nothing to look up, so a file without a timeline gives no warning
    // about its target.
    if (!target || tracks.empty()) return;
    const std::string what = "timeline of \"" + file_ + "\"";
    SceneFileNode* root = findRoot(target);
    if (!root) {
        logWarning(what + " runs on \"" + target->getName() +
                   "\", which holds no node loaded from that file; it animates nothing");
        return;
    }
    Renderer* renderer = Director::getInstance().getRenderer();
    for (const TimelineData::Track& track : tracks) {
        const std::string trackName = "track of id " + std::to_string(track.id) + " (" +
                                      TimelineData::propertyName(track.property) + ")";
        Node* node = root->getNodeById(track.id);
        if (!node) {
            logWarning(what + ": no node has id " + std::to_string(track.id) + "; its " +
                       trackName + " does nothing");
            continue;
        }
        // The binding points into the tracks of data_, which this timeline holds for its whole
        // life, so the pointer outlasts the binding.
        Binding binding{&track, node, {}};
        if (track.property == TimelineData::Property::Texture) {
            if (!dynamic_cast<Sprite*>(node) || !renderer) {
                logWarning(what + ": the " + trackName +
                           " needs a sprite on a screen; it does nothing");
                continue;
            }
            std::vector<std::string> names;
            for (const TimelineData::Key& key : track.keys) names.push_back(key.value.texture);
            // All the names go to the cache as one batch first; the loop below then picks up the
            // textures one by one.
            renderer->getTextureCache().addImages(names);
            for (const TimelineData::Key& key : track.keys) {
                Texture* texture = renderer->getTextureCache().addImage(key.value.texture);
                if (!texture) {
                    logWarning(what + ": texture \"" + key.value.texture + "\" of the " +
                               trackName + " cannot be loaded; that key changes nothing");
                }
                // Added even when null, because applyTrack uses the key's index to find its
                // texture. Leaving one out would shift all the later pictures.
                binding.textures.emplace_back(texture);
            }
        }
        bindings_.push_back(std::move(binding));
    }
}

void Timeline::apply(bool force) {
    for (Binding& binding : bindings_) applyTrack(binding, force);
}

void Timeline::applyTrack(Binding& binding, bool force) {
    Node* node = binding.node.get();
    // The node may have been destroyed since bind; its track then does nothing.
    if (!node) return;
    const TimelineData::Track& track = *binding.track;
    const auto& keys = track.keys;
    // The last key at or before the frame; before the first key, the first key holds.
    const auto after = std::upper_bound(
        keys.begin(), keys.end(), frame_,
        [](double frame, const TimelineData::Key& key) { return frame < key.frame; });
    // With keys on frames 0, 10 and 20, frame 5 gives index 0, frame 10 gives 1 and frame 25 gives
    // 2.
    const std::size_t index =
        after == keys.begin() ? 0 : static_cast<std::size_t>(after - keys.begin()) - 1;
    const TimelineData::Key& from = keys[index];

    if (track.steps()) {
        // Stepped values change only when another key takes over, so the key's index is enough to
        // tell whether to write. A key with a null texture still counts as applied and leaves the
        // former picture in place.
        if (!force && index == binding.appliedKey) return;
        binding.appliedKey = index;
        if (track.property == TimelineData::Property::Visible) {
            node->setVisible(from.value.flag);
        } else if (Texture* texture = binding.textures[index].get()) {
            // The cast relies on bind, which lets a texture track through only if its node is a
            // sprite.
            static_cast<Sprite*>(node)->setTexture(texture);
        }
        return;
    }

    // Outside the keys the frame is held at the first or last one. It then stops changing, so the
    // value is written once and left alone after that.
    const double frame = std::clamp<double>(frame_, keys.front().frame, keys.back().frame);
    if (!force && frame == binding.appliedFrame) return;
    binding.appliedFrame = frame;
    // Exactly on a key, or past the last, the key's own value is used with no blending. Otherwise
    // the next key lies strictly after the frame, so the division below cannot be by zero: keys on
    // 10 and 20 give a progress of 0.5 at frame 15, before the ease.
    const bool between = index + 1 < keys.size() && frame > from.frame;
    const TimelineData::Value& a = from.value;
    const TimelineData::Value& b = between ? keys[index + 1].value : a;
    const float t = between ? from.ease.apply(static_cast<float>(
                                  (frame - from.frame) / (keys[index + 1].frame - from.frame)))
                            : 0.0f;
    switch (track.property) {
        case TimelineData::Property::Position:
            node->setPosition(Vec2::lerp(a.pair, b.pair, t));
            break;
        case TimelineData::Property::Scale: {
            const Vec2 scale = Vec2::lerp(a.pair, b.pair, t);
            node->setScale(scale.x, scale.y);
            break;
        }
        case TimelineData::Property::Rotation:
            node->setRotation(std::lerp(a.number, b.number, t));
            break;
        case TimelineData::Property::Opacity:
            node->setOpacity(channel(a.number, b.number, t));
            break;
        case TimelineData::Property::Color:
            node->setColor({channel(a.color.r, b.color.r, t), channel(a.color.g, b.color.g, t),
                            channel(a.color.b, b.color.b, t)});
            break;
        // Stepped properties have returned above; they are listed only to complete the switch.
        case TimelineData::Property::Visible:
        case TimelineData::Property::Texture:
            break;
    }
}

}  // namespace qe
