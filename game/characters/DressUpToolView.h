#pragma once
// The garment tray of a dress-up screen: a tap on a tool opens the list of its kind. Its tools are
// never dragged: every press on one ends as a tap.

#include <string>

#include "engine/base/WeakRef.h"
#include "game/characters/DressUpListView.h"
#include "game/widgets/ToolView.h"

class DressUpToolView : public ToolView {
public:
    // The click sound, the tool put back and rocking, then its kind's list.
    void onToolClick(qe::Touch* touch) override;

    // The list the tools open, a sibling on the screen.
    void setListView(DressUpListView* list) { list_.reset(list); }

protected:
    // The tray's panel along the bottom of the window.
    void addTrayPanel(const std::string& file);

private:
    qe::WeakRef<DressUpListView> list_;
};
