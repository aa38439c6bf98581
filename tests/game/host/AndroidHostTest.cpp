#include "game/host/android/AndroidHost.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <cstdarg>
#include <cstdio>
#include <functional>
#include <mutex>
#include <sstream>
#include <thread>

#include "engine/platform/Director.h"
#include "game/host/SDKManager.h"
#include "game/host/android/JniString.h"
#include "game/state/DataManager.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

// The Java stand-ins load "quillora_host_test"; this program is that library, linked in
// statically, so the JVM looks the native call-backs up among the program's own symbols.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_quillora_host_test(JavaVM*, void*) {
    return JNI_VERSION_1_8;
}

// The JVM lives until the process ends and frees nothing on the way out; under LeakSanitizer
// that is what it reports, and nothing of ours.
extern "C" const char* __lsan_default_suppressions() { return "leak:libjvm.so\n"; }

namespace {

// What the JVM printed; -Xcheck:jni reports misuse of JNI there.
std::mutex jvmOutputMutex;
std::string jvmOutput;

jint collectJvmOutput(FILE*, const char* format, va_list args) {
    char line[2048];
    const int length = std::vsnprintf(line, sizeof line, format, args);
    std::lock_guard<std::mutex> lock(jvmOutputMutex);
    jvmOutput += line;
    return length;
}

std::string takeJvmOutput() {
    std::lock_guard<std::mutex> lock(jvmOutputMutex);
    return std::exchange(jvmOutput, "");
}

// One JVM for the whole program: a process can create only one.
JavaVM* javaVm() {
    static JavaVM* vm = [] {
        std::string classPath = std::string("-Djava.class.path=") + QUILLORA_HOST_TEST_CLASSPATH;
        JavaVMOption options[3] = {};
        options[0].optionString = classPath.data();
        options[1].optionString = const_cast<char*>("-Xcheck:jni");
        options[2].optionString = const_cast<char*>("vfprintf");
        options[2].extraInfo = reinterpret_cast<void*>(collectJvmOutput);
        JavaVMInitArgs args{};
        args.version = JNI_VERSION_1_8;
        args.nOptions = 3;
        args.options = options;
        args.ignoreUnrecognized = JNI_FALSE;
        JavaVM* created = nullptr;
        JNIEnv* env = nullptr;
        if (JNI_CreateJavaVM(&created, reinterpret_cast<void**>(&env), &args) != JNI_OK) {
            return static_cast<JavaVM*>(nullptr);
        }
        return created;
    }();
    return vm;
}

class AndroidHostTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(javaVm(), nullptr) << "the JVM did not start";
        ASSERT_EQ(javaVm()->GetEnv(reinterpret_cast<void**>(&env), JNI_VERSION_1_8), JNI_OK);
        qe::test::freshScene();
        DataManager::getInstance()->setBannerVisible(false);
        DataManager::getInstance()->setBannerSuccess(false);
        host = std::make_unique<AndroidHost>(javaVm());
        SDKManager::setHost(host.get());
        callJava(view, "useNormalReplies");
        takeCalls();
        takeJvmOutput();
    }
    void TearDown() override {
        SDKManager::setHost(nullptr);
        qe::Director::getInstance().reset();
        EXPECT_FALSE(env->ExceptionCheck());
        env->ExceptionClear();
        EXPECT_EQ(takeJvmOutput(), "") << "the JVM complained";
    }

    jclass findClass(const std::string& name) {
        jclass found = env->FindClass((std::string(QUILLORA_HOST_PACKAGE) + "/" + name).c_str());
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    // Calls a static void method of one of the Java stand-ins.
    void callJava(const std::string& cls, const char* method) {
        jclass found = findClass(cls);
        if (!found) return;
        jmethodID id = env->GetStaticMethodID(found, method, "()V");
        ASSERT_NE(id, nullptr) << method;
        env->CallStaticVoidMethod(found, id);
        EXPECT_FALSE(env->ExceptionCheck()) << method;
        env->DeleteLocalRef(found);
    }
    // The calls the Java ADView recorded since the last look, one a line.
    std::string takeCalls() {
        jclass found = findClass(view);
        jmethodID id = env->GetStaticMethodID(found, "takeCalls", "()Ljava/lang/String;");
        auto text = static_cast<jstring>(env->CallStaticObjectMethod(found, id));
        EXPECT_FALSE(env->ExceptionCheck());
        const char* chars = env->GetStringUTFChars(text, nullptr);
        std::string calls = chars;
        env->ReleaseStringUTFChars(text, chars);
        env->DeleteLocalRef(text);
        env->DeleteLocalRef(found);
        return calls;
    }
    static void nextFrame() { qe::Director::getInstance().advance(1 / 60.0f); }

    const std::string view = "ADView";
    JNIEnv* env = nullptr;
    std::unique_ptr<AndroidHost> host;
};

TEST_F(AndroidHostTest, EveryCallReachesItsJavaMethod) {
    struct Case {
        std::function<void()> operation;
        const char* recorded;
    };
    const Case cases[] = {
        {SDKManager::showBanner, "showBanner"},
        {SDKManager::hideBanner, "hideBanner"},
        {SDKManager::showCBInterstial, "showChartBoostInterstitial"},
        {SDKManager::showAmobInterstial, "showAdmobInterstitial"},
        {SDKManager::addRewardVideo, "addRewardVideo"},
        {SDKManager::showRewardVideo, "showRewardVideo"},
        {SDKManager::showCommon, "showCommon"},
        {SDKManager::onCommon, "onCommon"},
        {SDKManager::onYinSiZhengCe, "onYinSiZhengCe"},
        {[] { SDKManager::onOpenOther("id=7"); }, "onOpenOther 69 64 3d 37"},
        {SDKManager::savePrintScreen, "savePrintScreen"},
        {SDKManager::sendEmailPrintScreen, "sendEmailPrintScreen"},
    };
    for (const Case& c : cases) {
        c.operation();
        EXPECT_EQ(takeCalls(), c.recorded);
    }
}

TEST_F(AndroidHostTest, GettersReturnTheJavaValues) {
    EXPECT_EQ(SDKManager::getBannerHeight(), 65);
    EXPECT_EQ(SDKManager::getLanguage(), "zh");
    EXPECT_EQ(SDKManager::getCountry(), "CN");
    EXPECT_EQ(SDKManager::getSDPictures(), "/sdcard/quillora/photo.png");
    EXPECT_EQ(takeCalls(), "getBannerHeight\ngetLanguage\ngetCountry\ngetSDPictures");
}

TEST_F(AndroidHostTest, TextCrossesAsRealUnicodeBothWays) {
    callJava(view, "useAwkwardReplies");
    EXPECT_EQ(SDKManager::getLanguage(), "zh-Hant-\xF0\x9F\x98\x80");  // U+1F600 as real UTF-8
    EXPECT_EQ(SDKManager::getCountry(), "C\xEF\xBF\xBDN");             // a lone surrogate: U+FFFD
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);                      // null
    takeCalls();
    // "ü", U+1F600, a stray byte, a NUL.
    SDKManager::onOpenOther(std::string("\xC3\xBC\xF0\x9F\x98\x80\xFF\0", 8));
    EXPECT_EQ(takeCalls(), "onOpenOther fc 1f600 fffd 0");
}

TEST_F(AndroidHostTest, MissingMethodsAreSkippedAndGettersFallBack) {
    AndroidHost partial(javaVm(), std::string(QUILLORA_HOST_PACKAGE) + "/partial");
    SDKManager::setHost(&partial);
    qe::test::LogCapture log;

    SDKManager::showBanner();
    jclass partialView = findClass("partial/ADView");
    jmethodID shown = env->GetStaticMethodID(partialView, "takeBannerShown", "()I");
    EXPECT_EQ(env->CallStaticIntMethod(partialView, shown), 1);
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(partialView);

    SDKManager::hideBanner();
    SDKManager::hideBanner();
    EXPECT_EQ(log.count("no method hideBanner()V"), 1);  // told once
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);        // there, but returning an int
    EXPECT_EQ(log.count("no method getBannerHeight()Ljava/lang/String;"), 1);
    SDKManager::showCommon();
    EXPECT_EQ(log.count("showCommon threw"), 1);
    EXPECT_EQ(SDKManager::getLanguage(), "");
    EXPECT_EQ(log.count("getLanguage threw"), 1);
    EXPECT_EQ(SDKManager::getCountry(), "");
    // The bridge is still sound after all that.
    SDKManager::setHost(host.get());
    SDKManager::showBanner();
    EXPECT_EQ(takeCalls(), "showBanner");
}

TEST_F(AndroidHostTest, AHostWithoutTheClassSkipsEverything) {
    AndroidHost absent(javaVm(), "org/nowhere");
    SDKManager::setHost(&absent);
    qe::test::LogCapture log;
    SDKManager::showBanner();
    SDKManager::onOpenOther("https://example.org");
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);
    EXPECT_EQ(SDKManager::getLanguage(), "");
    EXPECT_EQ(log.count("no class org/nowhere/ADView"), 1);
    EXPECT_TRUE(DataManager::getInstance()->getBannerVisible());
}

TEST_F(AndroidHostTest, AThreadTheJvmHasNotSeenIsAttachedForItsCall) {
    std::thread game([&] { host->showAdmobInterstitial(); });
    game.join();
    EXPECT_EQ(takeCalls(), "showAdmobInterstitial");
}

TEST_F(AndroidHostTest, NativeCallBacksAreFoundByTheJvmAndRunAtTheNextFrame) {
    SDKManager::showBanner();
    qe::test::LogCapture log;
    callJava("ADBannerView", "onBannerSuccess");
    callJava("ADRewardVideoView", "onRewardVideoSuccess");
    callJava("ADRewardVideoView", "onRewardVideoClose");
    EXPECT_FALSE(DataManager::getInstance()->getBannerSuccess());
    EXPECT_TRUE(log.lines().empty());

    nextFrame();
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
    EXPECT_EQ(log.count("rewarded video is ready"), 1);
    EXPECT_EQ(log.count("closed early"), 1);
    EXPECT_EQ(log.count("watched to the end"), 0);
}

TEST_F(AndroidHostTest, ACallBackFromAJavaThreadRunsOnTheFrameThread) {
    std::thread::id ranOn;
    const qe::LogSink previous = qe::setLogSink([&](qe::LogLevel, const std::string& line) {
        if (line.find("watched to the end") != std::string::npos) {
            ranOn = std::this_thread::get_id();
        }
    });
    callJava("ADRewardVideoView", "completeFromOwnThread");
    EXPECT_EQ(ranOn, std::thread::id());
    nextFrame();
    qe::setLogSink(previous);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(JniString, ConvertsBetweenUtf8AndUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what the UTF-16 turns into
    };
    const Case cases[] = {
        {"", u"", ""},
        {"abc", u"abc", "abc"},
        {"\xC3\xBC\xE4\xB8\xAD", u"\u00FC\u4E2D", "\xC3\xBC\xE4\xB8\xAD"},
        {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        // Malformed UTF-8: each bad byte is one U+FFFD, the rest still decodes.
        {"a\xFF" "b", u"a\uFFFDb", "a\xEF\xBF\xBD" "b"},
        {"\xC3", u"\uFFFD", "\xEF\xBF\xBD"},
        // An over-long "/", an encoded surrogate.
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x90\x80\x80z", u"\uFFFD\uFFFD\uFFFD\uFFFDz",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},  // above U+10FFFF
    };
    for (const Case& c : cases) {
        EXPECT_EQ(JniString::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(JniString::utf16ToUtf8(c.utf16), c.back) << c.utf8;
    }
    // Lone surrogates on the Java side.
    EXPECT_EQ(JniString::utf16ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
    EXPECT_EQ(JniString::utf16ToUtf8(u"x" + std::u16string(1, u'\xDC00')), "x\xEF\xBF\xBD");
}

}  // namespace
