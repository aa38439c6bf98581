/*
 * Turns each host operation into one JNI call. The operation's name goes through callVoid or
 * callString to callStatic, which gets the thread's environment, looks up class and method, runs
 * the call and clears an exception it left; onOpenOther goes to callStatic directly because it
 * passes an argument. Classes and methods are not cached between calls. What an object keeps is
 * the VM, the class name and the set of problems already logged.
 */
#include "game/host/android/AndroidHost.h"

#include <type_traits>

#include "engine/base/Log.h"
#include "game/host/android/JniString.h"

namespace {

constexpr char kVoid[] = "()V";
constexpr char kString[] = "()Ljava/lang/String;";
constexpr char kStringToVoid[] = "(Ljava/lang/String;)V";

// Detaches a thread that this host attached, when that thread ends; a VM that is still
// attached at thread exit keeps the thread alive as far as Java knows.
struct ThreadAttachment {
    // Stays null on a thread the VM already knew, so the destructor detaches only threads that
    // environment() attached itself.
    JavaVM* vm = nullptr;
    ~ThreadAttachment() {
        if (vm) vm->DetachCurrentThread();
    }
};
thread_local ThreadAttachment attachment;

// Android's jni.h takes JNIEnv** here, the JDK's void**.
template <class VM>
jint attachCurrentThread(VM* vm, JNIEnv** env) {
    // Decided at compile time from the type jni.h declares. VM is a template parameter, so the
    // branch that does not fit is discarded and its mismatched pointer type causes no error.
    if constexpr (std::is_invocable_v<decltype(&VM::AttachCurrentThread), VM*, JNIEnv**, void*>) {
        return vm->AttachCurrentThread(env, nullptr);
    } else {
        return vm->AttachCurrentThread(reinterpret_cast<void**>(env), nullptr);
    }
}

}  // namespace

AndroidHost::AndroidHost(JavaVM* vm) : AndroidHost(vm, QUILLORA_HOST_PACKAGE) {}

// With the package "org/example/app" the class becomes "org/example/app/ADView", the slash form
// that FindClass expects.
AndroidHost::AndroidHost(JavaVM* vm, const std::string& package)
    : vm_(vm), viewClass_(package + "/ADView") {}

JNIEnv* AndroidHost::environment() {
    if (!vm_) return nullptr;
    JNIEnv* env = nullptr;
    const jint state = vm_->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_6);
    if (state == JNI_OK) return env;
    if (state == JNI_EDETACHED && attachCurrentThread(vm_, &env) == JNI_OK) {
        // Set only after a successful attach. Later calls on this thread get JNI_OK from GetEnv,
        // so a thread is attached once and detached once, at its end.
        attachment.vm = vm_;
        return env;
    }
    reportOnce("this thread cannot reach the Java VM");
    return nullptr;
}

template <class Call>
void AndroidHost::callStatic(const char* name, const char* signature, Call&& call) {
    JNIEnv* env = environment();
    if (!env) return;
    // The game calls from its frame thread, which on a device is a thread of the host app, so
    // the lookup sees the app's own classes.
    jclass view = env->FindClass(viewClass_.c_str());
    if (!view) {
        // A failed lookup leaves a Java exception pending, and most JNI functions may not be
        // called until it is cleared.
        env->ExceptionClear();
        reportOnce("the host has no class " + viewClass_);
        return;
    }
    jmethodID method = env->GetStaticMethodID(view, name, signature);
    if (!method) {
        env->ExceptionClear();
        env->DeleteLocalRef(view);
        reportOnce(std::string("the host has no method ") + name + signature);
        return;
    }
    call(env, view, method);
    if (env->ExceptionCheck()) {
        env->ExceptionClear();
        qe::logWarning(std::string("AndroidHost: the host's ") + name + " threw an exception");
    }
    // A native thread attached here does not return to Java between calls, so local references not
    // deleted by hand would pile up until it detaches.
    env->DeleteLocalRef(view);
}

void AndroidHost::callVoid(const char* name) {
    callStatic(name, kVoid, [](JNIEnv* env, jclass view, jmethodID method) {
        env->CallStaticVoidMethod(view, method);
    });
}

std::string AndroidHost::callString(const char* name) {
    std::string result;
    callStatic(name, kString, [&](JNIEnv* env, jclass view, jmethodID method) {
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(view, method));
        // After an exception the returned value means nothing and reading a string is not allowed,
        // so result stays empty; callStatic clears the exception afterwards.
        if (!env->ExceptionCheck()) result = JniString::toUtf8(env, text);
        if (text) env->DeleteLocalRef(text);
    });
    return result;
}

void AndroidHost::reportOnce(const std::string& problem) {
    // The text itself is the key: insert reports true only for a text not yet in the set, so a
    // repeated problem is logged once per host object.
    if (reported_.insert(problem).second) qe::logWarning("AndroidHost: " + problem + "; skipped");
}

void AndroidHost::showBanner() {
    callVoid("showBanner");
}
void AndroidHost::hideBanner() {
    callVoid("hideBanner");
}
std::string AndroidHost::getBannerHeight() {
    return callString("getBannerHeight");
}
void AndroidHost::showChartBoostInterstitial() {
    callVoid("showChartBoostInterstitial");
}
void AndroidHost::showAdmobInterstitial() {
    callVoid("showAdmobInterstitial");
}
void AndroidHost::addRewardVideo() {
    callVoid("addRewardVideo");
}
void AndroidHost::showRewardVideo() {
    callVoid("showRewardVideo");
}
void AndroidHost::showCommon() {
    callVoid("showCommon");
}
void AndroidHost::onCommon() {
    callVoid("onCommon");
}
void AndroidHost::onYinSiZhengCe() {
    callVoid("onYinSiZhengCe");
}
std::string AndroidHost::getLanguage() {
    return callString("getLanguage");
}
std::string AndroidHost::getCountry() {
    return callString("getCountry");
}
std::string AndroidHost::getSDPictures() {
    return callString("getSDPictures");
}
void AndroidHost::savePrintScreen() {
    callVoid("savePrintScreen");
}
void AndroidHost::sendEmailPrintScreen() {
    callVoid("sendEmailPrintScreen");
}

void AndroidHost::onOpenOther(const std::string& link) {
    callStatic("onOpenOther", kStringToVoid, [&](JNIEnv* env, jclass view, jmethodID method) {
        jstring text = JniString::toJava(env, link);
        // toJava has already cleared the exception and logged the failure, so the call is just
        // dropped.
        if (!text) return;
        env->CallStaticVoidMethod(view, method, text);
        env->DeleteLocalRef(text);
    });
}
