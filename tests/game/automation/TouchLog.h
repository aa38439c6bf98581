/*
 * A log subscribes a touch listener and a keyboard listener to the Director's dispatcher for
 * exactly its own lifetime, and the callbacks of both feed one list through the two add overloads.
 * Touches are not swallowed, so logging one does not keep it from the listeners behind. A test
 * creates the log before the input it wants to see, then reads the whole list or picks out one
 * phase.
 */
#pragma once
// Test helper: hears every touch and back-key event ahead of the game, noting the frame of each.

#include <limits>
#include <vector>

#include "engine/base/Geometry.h"
#include "engine/base/RefPtr.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/platform/Director.h"

namespace qe::test {

class TouchLog {
public:
    struct Entry {
        unsigned long long frame;  // frames since the log started
        char phase;  // 'b'egan, 'm'oved, 'e'nded, 'c'ancelled; 'P'ressed, 'R'eleased (back)
        Vec2 point;
        int finger = 0;  // the touch id; 0 for the back key
        bool operator==(const Entry&) const = default;
    };

    // Just behind the first place, so a recorder at the very first still comes before it.
    static constexpr int kPriority = std::numeric_limits<int>::min() + 1;

    TouchLog() : start_(Director::getInstance().getTotalFrames()) {
        touches_ = EventListenerTouchOneByOne::create();
        touches_->setSwallowTouches(false);
        // add returns true for every touch, so each finger is accepted here; a one-by-one listener
        // hears the later phases only of a touch it accepted at its beginning.
        touches_->onTouchBegan = [this](Touch* t, Event*) { return add('b', *t); };
        touches_->onTouchMoved = [this](Touch* t, Event*) { add('m', *t); };
        touches_->onTouchEnded = [this](Touch* t, Event*) { add('e', *t); };
        touches_->onTouchCancelled = [this](Touch* t, Event*) { add('c', *t); };
        keys_ = EventListenerKeyboard::create();
        // A key other than back is still logged, but as '?' for press and release alike, so the
        // two can't be told apart by phase.
        keys_->onKeyPressed = [this](int key, Event*) {
            add(key == EventListenerKeyboard::KEY_BACK ? 'P' : '?', {});
        };
        keys_->onKeyReleased = [this](int key, Event*) {
            add(key == EventListenerKeyboard::KEY_BACK ? 'R' : '?', {});
        };
        EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
        dispatcher.addEventListenerWithFixedPriority(touches_.get(), kPriority);
        dispatcher.addEventListenerWithFixedPriority(keys_.get(), kPriority);
    }
    // The callbacks hold this, so both listeners must leave the dispatcher before the log is gone.
    ~TouchLog() {
        EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
        dispatcher.removeEventListener(touches_.get());
        dispatcher.removeEventListener(keys_.get());
    }
    // A copy would share listeners whose callbacks still write to the first log.
    TouchLog(const TouchLog&) = delete;
    TouchLog& operator=(const TouchLog&) = delete;

    const std::vector<Entry>& entries() const { return entries_; }
    // Gives copies in order of arrival, which later events don't change, unlike the reference from
    // entries().
    std::vector<Entry> only(char phase) const {
        std::vector<Entry> found;
        for (const Entry& e : entries_) {
            if (e.phase == phase) found.push_back(e);
        }
        return found;
    }

private:
    bool add(char phase, const Touch& touch) {
        return add(phase, touch.getLocation(), touch.getId());
    }
    bool add(char phase, Vec2 point, int finger = 0) {
        // A log started at total frame 100 notes an event at frame 105 as 5; one in the starting
        // frame is 0.
        entries_.push_back(
            {Director::getInstance().getTotalFrames() - start_, phase, point, finger});
        return true;
    }

    unsigned long long start_;
    RefPtr<EventListenerTouchOneByOne> touches_;
    RefPtr<EventListenerKeyboard> keys_;
    std::vector<Entry> entries_;
};

}  // namespace qe::test
