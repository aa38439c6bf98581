#pragma once
// The make-up's colour list: the eraser and twelve colours of the kind a tool opened.

#include "game/widgets/ListView.h"

class NvMakeUpListView : public ListView {
public:
    static NvMakeUpListView* create() { return qe::createAutoreleased<NvMakeUpListView>(); }

    void onRun() override;
    // Shows the list of a kind (MAKEUP_LIST): slides the panel out, fills it with the eraser
    // (icon 0) and colours 1 … 12, slides it in and runs it past once. Nothing when it already
    // shows that kind.
    void onAddList(int kind);
    // The kind shown, 0 before the first list.
    int getListKind() const { return kind_; }

private:
    int kind_ = 0;
};
