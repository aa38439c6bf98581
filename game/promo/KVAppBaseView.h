#pragma once
// Base of the promotion widgets: fills a group of slots with apps from the list, shows their
// icons as they arrive, opens the app behind a tapped slot, and slides the full-screen ones.

#include "game/frame/SUIADView.h"

// A slot group is a node named "app" whose slots each hold a text "name" and a sprite "icon"
// (its other children, a frame picture say, are left as they are); a filled slot carries its
// app's id as its tag. The retries and polls run on the group and the slots, so they stop with
// the widget; each replaces the one it follows, so refilling never piles them up.
class KVAppBaseView : public SUIADView {
public:
    // Hides the group's slots and shows apps in them: n random distinct apps (random), or the
    // apps from list position start on. Without a list it asks for one (when none is
    // outstanding) and tries again, random from 0, a second later.
    void addApp(qe::Node* group, bool random, int start);
    // Shows app id's icon in the slot, or a spinning loader while it asks for the icon again
    // every 0.1 s (until it arrives, or the app's icon has failed too often).
    void addAppPng(qe::Node* slot, int id);

    // The full-screen widgets slide in from the left, taking no touch until they are in
    // (opacity 254 until then), and out again, removing themselves.
    virtual void addComeAction();
    virtual void addExitAction();

    // Full-screen: the banner is hidden while the widget is open and comes back when it
    // closes, if it was showing.
    void onEnter() override;
    void onExit() override;
    // A cancelled touch opens nothing.
    void onTouchCancelled(qe::Touch* touch, qe::Event* event) override;

    // The children of a group that are slots.
    static std::vector<qe::Node*> getSlots(const qe::Node* group);

protected:
    // The visible slot of group under the world point, or null.
    qe::Node* getClickSlot(const qe::Node* group, const qe::Vec2& point) const;
    // The click sound, and the host asked to open the slot's app.
    void clickSlot(const qe::Node* slot);
    // A new app wall over everything on the running scene.
    static void openAppWall();

private:
    bool bannerWasVisible_ = false;
};
