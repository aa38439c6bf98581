#pragma once
// The photo: a snapshot of the screen kept for the whole run, written once per photo as a PNG to
// the file the host names, and handed to the host's gallery or e-mail.

#include "engine/base/RefPtr.h"
#include "engine/scene/RenderTexture.h"

// What the host is asked to do with a written photo.
enum PRINTSCREEN_TYPE {
    PRINTSCREEN_SAVE = 1,
    PRINTSCREEN_EMAIL = 2,
};

class PrintScreenManager {
public:
    static PrintScreenManager* getInstance();

    // Draws the current screen (the main layer and the open popups, not the global buttons or the
    // effects) into the snapshot and returns it; the new photo has not been written yet.
    qe::RenderTexture* printScreen();
    // "photo" / "email" of the photo popup.
    void savePrintScreen();
    void sendEmailPrintScreen();
    // Writes the photo to the host's picture path unless it has been written already, and asks the
    // host 0.3 s later. Without a path, or when the file cannot be written, the host is not asked.
    void beginSavePrintScreen(PRINTSCREEN_TYPE request);
    // The host call for a written photo.
    void savePrintScreening(PRINTSCREEN_TYPE request);

    virtual qe::RenderTexture* getPrintScreen() const { return snapshot_.get(); }
    // The current photo has been written to a file.
    virtual bool getIsSave() const { return saved_; }

private:
    PrintScreenManager() = default;
    virtual ~PrintScreenManager() = default;
    // The snapshot, made anew when there is none yet, when its picture went with the renderer of
    // an earlier start, or when the window has another size now.
    qe::RenderTexture* snapshotForWindow();

    qe::RefPtr<qe::RenderTexture> snapshot_;
    bool saved_ = false;
};
