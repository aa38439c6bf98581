#pragma once
// Plays a scene file's timeline on the nodes of a tree loaded from that file, in game time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/actions/Action.h"
#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/reader/TimelineData.h"
#include "engine/render/Texture.h"

namespace qe {

class Node;
class SceneFileNode;

// Run it on the root that SceneReader::createNode made from the file (or on an ancestor of it);
// its tracks then animate that root's nodes by id. It does nothing until told to play or pause
// at a frame, and it is never done: it stays on its node, ready to play again, until stopped.
class Timeline : public Action {
public:
    static Timeline* create(std::shared_ptr<const TimelineData> data, const std::string& file) {
        return createAutoreleased<Timeline>(std::move(data), file);
    }
    bool init(std::shared_ptr<const TimelineData> data, const std::string& file);

    // Shows startFrame now and plays on: frame n is reached n / fps seconds of game time later.
    // Without loop it stops on the last frame; with loop it carries on from startFrame, so a
    // round lasts (last frame - startFrame) / fps seconds. A frame outside the timeline is clamped.
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Shows frame now and holds it.
    void gotoFrameAndPause(int frame);
    int getCurrentFrame() const;
    // The last frame (the timeline's duration in frames).
    int getEndFrame() const { return data_->getDuration(); }
    float getFps() const { return data_->getFps(); }
    bool isPlaying() const { return playing_; }
    // Called each time play reaches the last frame: once, or every round when looping.
    void setLastFrameCallFunc(std::function<void()> callback) {
        lastFrameCallback_ = std::move(callback);
    }

    void startWithTarget(Node* target) override;
    void step(float dt) override;
    bool isDone() const override { return false; }
    void stop() override;
    Timeline* clone() const override { return create(data_, file_); }

private:
    // A track and the node it animates.
    struct Binding {
        const TimelineData::Track* track;
        WeakRef<Node> node;
        // Texture tracks: each key's picture, null where it cannot be loaded.
        std::vector<RefPtr<Texture>> textures;
        // What was applied last, so values that do not change are not written again and game
        // code may move a node whose track has ended.
        double appliedFrame = -1;
        std::size_t appliedKey = SIZE_MAX;
    };

    void bind(Node* target);
    SceneFileNode* findRoot(Node* target) const;
    int clampFrame(int frame, const char* what) const;
    void apply(bool force);
    void applyTrack(Binding& binding, bool force);

    std::shared_ptr<const TimelineData> data_;
    std::string file_;
    std::vector<Binding> bindings_;
    std::function<void()> lastFrameCallback_;
    double frame_ = 0;
    int startFrame_ = 0;
    bool playing_ = false;
    bool loop_ = false;
    // A goto has set a frame to show.
    bool positioned_ = false;
};

}  // namespace qe
