#pragma once
// One icon of an item list: an optional background, the item's picture, its name and number for
// the lock manager, and the grey highlight of the chosen icon.

#include <string>

#include "engine/base/Geometry.h"
#include "engine/base/WeakRef.h"
#include "game/frame/BaseView.h"

// Children: "icon_bg" (the background, when there is one) and the picture, named "icon" when it
// is the icon's first part; a locked icon also carries the lock manager's badge "lock_ad_buy".
// The node itself is named "list_icon" and tagged with its item number, so a script finds item N
// of a list as list_icon#N (while its cell is in view). A subclass applies the item in onClick.
class ListIconView : public BaseView {
public:
    bool init() override;

    // The player chose the item: tapped it (location: where the finger lifted) or dropped it
    // there after dragging it out of the list. The list calls both, in this order.
    virtual void onClick(qe::Vec2 /*location*/) {}
    virtual void onClick() {}

    // The item's number; a negative number keeps the icon from being dragged out of the list.
    virtual int getIconNum() const { return iconNum_; }
    virtual void setIconNum(int num);
    // The item's kind; what it means is the subclass's affair.
    virtual int getIconStyle() const { return iconStyle_; }
    virtual void setIconStyle(int style) { iconStyle_ = style; }
    // The list that shows the icon (not owned), or null.
    virtual qe::Node* getListView() const { return listView_.get(); }
    virtual void setListView(qe::Node* list) { listView_.reset(list); }
    // The icon takes part in the highlight of the chosen icon.
    virtual bool getIsClickEffect() const { return isClickEffect_; }
    virtual void setIsClickEffect(bool effect) { isClickEffect_ = effect; }
    // The item's picture file, also the picture of the floating copy when it is dragged.
    virtual const std::string& getFileName() const { return fileName_; }
    virtual void setFileName(const std::string& file) { fileName_ = file; }
    // The item's name by which the lock manager recognises it, with its number.
    virtual const std::string& getIconName() const { return iconName_; }
    virtual void setIconName(const std::string& name) { iconName_ = name; }

    // The background: the icon takes its size and centres it.
    void addBgFile(const std::string& file);
    // The picture at scale, centred; the first part of an icon sizes it (1.28 × the scaled
    // picture). Call it after the icon's name and number are set: it badges a locked item.
    void addFile(const std::string& file, float scale);
    // Greys the background and the picture "icon" while selected; icons without the click
    // effect stay as they are.
    void onClickEffect(bool selected);

private:
    int iconNum_ = 0;
    int iconStyle_ = 0;
    qe::WeakRef<qe::Node> listView_;
    bool isClickEffect_ = false;
    std::string fileName_;
    std::string iconName_;
};
