// What the Java VM and the host application call in the module's library: JNI_OnLoad when the
// library is loaded, the start of the host's QuilloraActivity, and the call-backs of its
// ADRewardVideoView and ADBannerView classes. The names follow JNI's naming rule for the package
// this build was configured for. The host may call the call-backs on any of its threads, so each
// only hands its news to SDKManager, which queues the reaction for the frame thread.

#include <jni.h>

#include "game/host/SDKManager.h"
#include "game/host/android/AndroidApp.h"

#define QUILLORA_JNI_PASTE(prefix, package, rest) prefix##package##rest
#define QUILLORA_JNI_EXPAND(prefix, package, rest) QUILLORA_JNI_PASTE(prefix, package, rest)
#define QUILLORA_JNI_NAME(cls, method) \
    QUILLORA_JNI_EXPAND(Java_, QUILLORA_HOST_PACKAGE_JNI, _##cls##_##method)

extern "C" {

// The VM is kept for the host of every start. 1.6 is the newest JNI version Android has, and
// desktop VMs accept it too.
JNIEXPORT jint JNICALL JNI_OnLoad(JavaVM* vm, void*) {
    AndroidApp::setJavaVM(vm);
    return JNI_VERSION_1_6;
}

JNIEXPORT void JNICALL QUILLORA_JNI_NAME(QuilloraActivity, nativeStart)(JNIEnv*, jclass) {
    AndroidApp::start();
}

JNIEXPORT void JNICALL QUILLORA_JNI_NAME(ADRewardVideoView, onRewardVideoClose)(JNIEnv*, jclass) {
    SDKManager::onRewardVideoClose(false);
}

JNIEXPORT void JNICALL QUILLORA_JNI_NAME(ADRewardVideoView, onRewardVideoCloseComplete)(JNIEnv*,
                                                                                        jclass) {
    SDKManager::onRewardVideoClose(true);
}

JNIEXPORT void JNICALL QUILLORA_JNI_NAME(ADRewardVideoView, onRewardVideoSuccess)(JNIEnv*, jclass) {
    SDKManager::onRewardVideoSuccess();
}

JNIEXPORT void JNICALL QUILLORA_JNI_NAME(ADBannerView, onBannerSuccess)(JNIEnv*, jclass) {
    SDKManager::onBannerSuccess();
}

}  // extern "C"
