#pragma once
// Counts the popups opened since the last scene change; the count ranks their touch listeners.

class SUIManager {
public:
    static SUIManager* getInstance();

    virtual int getSUIView_index() const { return index_; }
    virtual void setSUIView_index(int index) { index_ = index; }

private:
    SUIManager() = default;
    virtual ~SUIManager() = default;
    int index_ = 0;
};
