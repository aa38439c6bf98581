#pragma once
// What a scroll view tells the object that follows it: the content moved.

namespace qe {

class ScrollView;

class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    // Called after every change of the content offset (drag, inertia, bounce, animation, reload).
    virtual void scrollViewDidScroll(ScrollView* /*view*/) {}
};

}  // namespace qe
