#include "game/host/android/AndroidHost.h"

#include <gtest/gtest.h>
#include <jni.h>

#include <functional>
#include <thread>

#include "engine/platform/Director.h"
#include "game/host/SDKManager.h"
#include "game/host/android/JniString.h"
#include "game/state/DataManager.h"
#include "tests/game/host/JvmTest.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/LogCapture.h"

// The Java stand-ins load "quillora_host_test"; this program is that library, linked in
// statically, so the JVM looks the native call-backs up among the program's own symbols.
extern "C" JNIEXPORT jint JNICALL JNI_OnLoad_quillora_host_test(JavaVM*, void*) {
    // JNI asks a statically linked library for a load function with the library's name at its end,
    // and that function must return version 1.8 or later.
    return JNI_VERSION_1_8;
}

namespace {

// Installs an AndroidHost as the game's host for each test. SDKManager holds a plain pointer,
// while the fixture owns the object.
class AndroidHostTest : public qe::test::JvmTest {
protected:
    void SetUp() override {
        JvmTest::SetUp();
        // A fatal failure in the base SetUp returns from that function alone. Without this check
        // the lines below would go on without a working JVM.
        if (HasFatalFailure()) return;
        qe::test::freshScene();
        // These flags live in a singleton and would otherwise carry over from the test before.
        DataManager::getInstance()->setBannerVisible(false);
        DataManager::getInstance()->setBannerSuccess(false);
        host = std::make_unique<AndroidHost>(vm());
        SDKManager::setHost(host.get());
        callJava(view, "useNormalReplies");
    }
    void TearDown() override {
        // Cleared before the host is destroyed along with the fixture, so that SDKManager does not
        // keep a pointer to it.
        SDKManager::setHost(nullptr);
        qe::Director::getInstance().reset();
        JvmTest::TearDown();
    }

    // Call-backs from Java are held back until a frame runs, so a test calls this to let them
    // happen.
    static void nextFrame() { qe::Director::getInstance().advance(1 / 60.0f); }

    const std::string view = "ADView";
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
    // Taking the calls also empties the record, so each row is compared with its own call alone.
    // Text is recorded as the hex code of each character: "id=7" becomes 69 64 3d 37.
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
    // JNI's own string functions use a modified UTF-8, in which this character would take six
    // bytes; here the four bytes of standard UTF-8 are expected.
    EXPECT_EQ(SDKManager::getLanguage(), "zh-Hant-\xF0\x9F\x98\x80");  // U+1F600 as real UTF-8
    EXPECT_EQ(SDKManager::getCountry(), "C\xEF\xBF\xBDN");             // a lone surrogate: U+FFFD
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);                      // null
    takeCalls();
    // "ü", U+1F600, a stray byte, a NUL.
    SDKManager::onOpenOther(std::string("\xC3\xBC\xF0\x9F\x98\x80\xFF\0", 8));
    EXPECT_EQ(takeCalls(), "onOpenOther fc 1f600 fffd 0");
}

TEST_F(AndroidHostTest, MissingMethodsAreSkippedAndGettersFallBack) {
    AndroidHost partial(vm(), std::string(QUILLORA_HOST_PACKAGE) + "/partial");
    SDKManager::setHost(&partial);
    qe::test::LogCapture log;

    SDKManager::showBanner();
    jclass partialView = findClass("partial/ADView");
    jmethodID shown = env->GetStaticMethodID(partialView, "takeBannerShown", "()I");
    EXPECT_EQ(env->CallStaticIntMethod(partialView, shown), 1);
    // A failed method lookup leaves a Java exception pending, and most JNI calls are not allowed
    // until it is cleared.
    EXPECT_FALSE(env->ExceptionCheck());
    env->DeleteLocalRef(partialView);

    SDKManager::hideBanner();
    SDKManager::hideBanner();
    EXPECT_EQ(log.count("no method hideBanner()V"), 1);  // told once
    // JNI finds a method by its name and full signature, return type included, so a
    // getBannerHeight that returns an int does not match. The height then falls back to 15.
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
    AndroidHost absent(vm(), "org/nowhere");
    SDKManager::setHost(&absent);
    qe::test::LogCapture log;
    SDKManager::showBanner();
    SDKManager::onOpenOther("https://example.org");
    EXPECT_EQ(SDKManager::getBannerHeight(), 15);
    EXPECT_EQ(SDKManager::getLanguage(), "");
    // Four calls were made, but the missing class is reported once.
    EXPECT_EQ(log.count("no class org/nowhere/ADView"), 1);
    EXPECT_TRUE(DataManager::getInstance()->getBannerVisible());
}

TEST_F(AndroidHostTest, AThreadTheJvmHasNotSeenIsAttachedForItsCall) {
    // A JNIEnv belongs to one thread, so the host cannot reuse the one of the test's thread and
    // must attach the new thread to the JVM. The join ensures the call has been recorded before it
    // is read.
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
    // Nothing may have changed yet: the three call-backs are waiting, and the single frame below
    // runs them together. A close without a completion counts as closed early.
    EXPECT_FALSE(DataManager::getInstance()->getBannerSuccess());
    EXPECT_TRUE(log.lines().empty());

    nextFrame();
    EXPECT_TRUE(DataManager::getInstance()->getBannerSuccess());
    EXPECT_EQ(log.count("rewarded video is ready"), 1);
    EXPECT_EQ(log.count("closed early"), 1);
    EXPECT_EQ(log.count("watched to the end"), 0);
}

TEST_F(AndroidHostTest, ACallBackFromAJavaThreadRunsOnTheFrameThread) {
    // A default thread id stands for no thread, so it marks that the line has not been logged yet.
    std::thread::id ranOn;
    const qe::LogSink previous = qe::setLogSink([&](qe::LogLevel, const std::string& line) {
        if (line.find("watched to the end") != std::string::npos) {
            ranOn = std::this_thread::get_id();
        }
    });
    callJava("ADRewardVideoView", "completeFromOwnThread");
    EXPECT_EQ(ranOn, std::thread::id());
    nextFrame();
    // The sink refers to a local variable, so the old one must return before the test ends.
    qe::setLogSink(previous);
    EXPECT_EQ(ranOn, std::this_thread::get_id());
}

TEST(JniString, ConvertsBetweenUtf8AndUtf16) {
    struct Case {
        std::string utf8;
        std::u16string utf16;
        std::string back;  // what the UTF-16 turns into
    };
    // Texts with a NUL carry their length, and literals are split after a hex escape because a
    // following "b" would be read as another hex digit.
    const Case cases[] = {
        {"", u"", ""},
        {"abc", u"abc", "abc"},
        {"\xC3\xBC\xE4\xB8\xAD", u"\u00FC\u4E2D", "\xC3\xBC\xE4\xB8\xAD"},
        {"\xF0\x9F\x98\x80", u"\U0001F600", "\xF0\x9F\x98\x80"},
        {std::string("a\0b", 3), std::u16string(u"a\0b", 3), std::string("a\0b", 3)},
        // Malformed UTF-8: each bad byte is one U+FFFD, the rest still decodes.
        {"a\xFF"
         "b",
         u"a\uFFFDb",
         "a\xEF\xBF\xBD"
         "b"},
        {"\xC3", u"\uFFFD", "\xEF\xBF\xBD"},
        // An over-long "/", an encoded surrogate.
        {"\xC0\xAF", u"\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD", "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},
        {"\xF4\x90\x80\x80z", u"\uFFFD\uFFFD\uFFFD\uFFFDz",
         "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDz"},  // above U+10FFFF
    };
    // The way back starts from the table's UTF-16 and not from the first result, so each direction
    // is tested by itself.
    for (const Case& c : cases) {
        EXPECT_EQ(JniString::utf8ToUtf16(c.utf8), c.utf16) << c.utf8;
        EXPECT_EQ(JniString::utf16ToUtf8(c.utf16), c.back) << c.utf8;
    }
    // Lone surrogates on the Java side.
    EXPECT_EQ(JniString::utf16ToUtf8(std::u16string(1, u'\xD800') + u"x"), "\xEF\xBF\xBDx");
    // The lone surrogate is built from a single code unit, as C++ does not allow one to be written
    // as a universal character name.
    EXPECT_EQ(JniString::utf16ToUtf8(u"x" + std::u16string(1, u'\xDC00')), "x\xEF\xBF\xBD");
}

}  // namespace
