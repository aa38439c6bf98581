// The native methods the host application's ADRewardVideoView and ADBannerView classes call.
// Their names follow JNI's naming rule for the package this build was configured for. The host
// may call them on any of its threads, so each only hands its news to SDKManager, which queues
// the reaction for the frame thread.

#include <jni.h>

#include "game/host/SDKManager.h"

#define QUILLORA_JNI_PASTE(prefix, package, rest) prefix##package##rest
#define QUILLORA_JNI_EXPAND(prefix, package, rest) QUILLORA_JNI_PASTE(prefix, package, rest)
#define QUILLORA_JNI_NAME(cls, method) \
    QUILLORA_JNI_EXPAND(Java_, QUILLORA_HOST_PACKAGE_JNI, _##cls##_##method)

extern "C" {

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
