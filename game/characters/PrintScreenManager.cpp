/*
 * Draws the screen into one reused render texture and hands the photo on in two steps: the PNG is
 * written at once, and the host is called by a delayed action on the running scene. printScreen
 * has to come first. It clears saved_, and a successful write sets it, so saving and then mailing
 * one photo writes the file once.
 */
#include "game/characters/PrintScreenManager.h"

#include <string>

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/MainLayer.h"
#include "game/frame/UiLayer.h"
#include "game/host/SDKManager.h"

namespace {
constexpr float kHostCallDelay = 0.3f;
}

PrintScreenManager* PrintScreenManager::getInstance() {
    // Never deleted, so the delayed callback can hold this.
    static PrintScreenManager* const instance = new PrintScreenManager();
    return instance;
}

qe::RenderTexture* PrintScreenManager::snapshotForWindow() {
    const qe::Size win = qe::Director::getInstance().getWinSize();
    const int width = static_cast<int>(win.width), height = static_cast<int>(win.height);
    qe::Texture* picture = snapshot_ ? snapshot_->getTexture() : nullptr;
    if (picture && picture->getSDLTexture() && picture->getPixelsWide() == width &&
        picture->getPixelsHigh() == height) {
        return snapshot_.get();
    }
    // If this fails, the old snapshot is already gone, and a later save finds no photo.
    snapshot_ = qe::RenderTexture::create(width, height);
    if (!snapshot_) qe::logError("PrintScreenManager: cannot make the photo's picture");
    return snapshot_.get();
}

qe::RenderTexture* PrintScreenManager::printScreen() {
    // From here on, the file written earlier no longer counts as the current photo.
    saved_ = false;
    qe::RenderTexture* snapshot = snapshotForWindow();
    if (!snapshot) return nullptr;
    // A photo still shown by an open popup would be drawn into itself.
    if (snapshot->getParent()) {
        qe::logWarning("PrintScreenManager: a new photo replaces the one still open");
        snapshot->removeFromParent();
    }
    // Cleared to transparent, so nothing of the last photo stays. The popups' layer is drawn
    // second and covers the main one.
    snapshot->beginWithClear({0, 0, 0, 0});
    snapshot->drawNode(MainLayer::getInstance());
    snapshot->drawNode(UiLayer::getInstance());
    snapshot->end();
    return snapshot;
}

void PrintScreenManager::savePrintScreen() {
    beginSavePrintScreen(PRINTSCREEN_SAVE);
}

void PrintScreenManager::sendEmailPrintScreen() {
    beginSavePrintScreen(PRINTSCREEN_EMAIL);
}

void PrintScreenManager::beginSavePrintScreen(PRINTSCREEN_TYPE request) {
    if (!snapshot_) {
        qe::logWarning("PrintScreenManager: no photo has been taken");
        return;
    }
    if (!saved_) {
        const std::string path = SDKManager::getSDPictures();
        if (path.empty()) {
            qe::logInfo("PrintScreenManager: the host names no file for the photo; not saved");
            return;
        }
        // A failure leaves saved_ false, so the next request tries to write again.
        if (!snapshot_->saveToPNG(path)) {
            qe::logError("PrintScreenManager: the photo was not written to " + path +
                         "; the host is not told of it");
            return;
        }
        saved_ = true;
    }
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    // Without a scene to run the delay the host is not called, but the photo stays marked as
    // written.
    if (!scene) return;
    scene->runAction(qe::Sequence::create(
        qe::DelayTime::create(kHostCallDelay),
        qe::CallFunc::create([this, request] { savePrintScreening(request); })));
}

void PrintScreenManager::savePrintScreening(PRINTSCREEN_TYPE request) {
    if (request == PRINTSCREEN_SAVE)
        SDKManager::savePrintScreen();
    else if (request == PRINTSCREEN_EMAIL)
        SDKManager::sendEmailPrintScreen();
}
