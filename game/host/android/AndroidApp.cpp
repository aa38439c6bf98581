#include "game/host/android/AndroidApp.h"

#include <memory>

#ifdef __ANDROID__
#include <android/log.h>
#endif

#include "engine/base/Log.h"
#include "game/frame/GameAppDelegate.h"
#include "game/host/SDKManager.h"
#include "game/host/android/AndroidHost.h"

namespace {

constexpr char kStartTag[] = "main";
constexpr char kStartText[] = "starting the game module";

JavaVM* javaVm = nullptr;
std::unique_ptr<GameAppDelegate> appDelegate;
std::unique_ptr<AndroidHost> host;

void writeStartEntry() {
#ifdef __ANDROID__
    __android_log_write(ANDROID_LOG_DEBUG, kStartTag, kStartText);
#else
    // Away from a device the engine's log stands in for the system log.
    qe::logInfo(std::string(kStartTag) + ": " + kStartText);
#endif
}

}  // namespace

void AndroidApp::setJavaVM(JavaVM* vm) {
    javaVm = vm;
}

void AndroidApp::start() {
    writeStartEntry();
    if (appDelegate) {
        appDelegate.reset();
        qe::logInfo("AndroidApp: the application of the previous start is destroyed");
    }
    appDelegate = std::make_unique<GameAppDelegate>();
    // The new host is installed before the old one goes, so SDKManager never holds a dead one.
    auto next = std::make_unique<AndroidHost>(javaVm);
    SDKManager::setHost(next.get());
    host = std::move(next);
}

GameAppDelegate* AndroidApp::getAppDelegate() {
    return appDelegate.get();
}
