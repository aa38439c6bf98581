// The module's shared library as the host application meets it: the Java stand-in of the activity
// loads it with System.load and starts it. This program holds no game of its own: it is linked
// against that same library, so the test looks at the very game the VM started. Under the
// sanitizers the VM runs inside this instrumented program, as in the host bridge's test, with the
// VM's own leaks suppressed (JvmTest.cpp).

#include <dlfcn.h>
#include <gtest/gtest.h>
#include <jni.h>

#include <string>

#include "engine/files/FileUtils.h"
#include "engine/platform/Application.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/GameAppDelegate.h"
#include "game/host/SDKManager.h"
#include "game/host/android/AndroidApp.h"
#include "tests/game/host/JvmTest.h"
#include "tests/support/LogCapture.h"
#include "tests/support/ScratchDataFolder.h"

namespace {

constexpr char kStartEntry[] = "main: starting the game module";
constexpr char kReplaced[] = "the application of the previous start is destroyed";

class AndroidEntryTest : public qe::test::JvmTest {
protected:
    // What the host's activity does when Android creates it.
    void createActivity() {
        jclass activity = findClass("QuilloraActivity");
        ASSERT_NE(activity, nullptr);
        jmethodID onCreate = env->GetStaticMethodID(activity, "onCreate", "(Ljava/lang/String;)V");
        ASSERT_NE(onCreate, nullptr);
        jstring library = env->NewStringUTF(QUILLORA_MODULE_LIBRARY);
        env->CallStaticVoidMethod(activity, onCreate, library);
        EXPECT_FALSE(env->ExceptionCheck()) << "QuilloraActivity.onCreate threw";
        env->ExceptionClear();
        env->DeleteLocalRef(library);
        env->DeleteLocalRef(activity);
    }
};

TEST_F(AndroidEntryTest, EachStartReplacesTheApplicationAndInstallsAHostOnTheJavaVm) {
    const int earlier = AndroidApp::getAppDelegate() ? 1 : 0;
    qe::test::LogCapture log;

    createActivity();
    EXPECT_NE(AndroidApp::getAppDelegate(), nullptr);
    EXPECT_EQ(log.count(kStartEntry), 1);
    EXPECT_EQ(log.count(kReplaced), earlier);

    createActivity();
    EXPECT_NE(AndroidApp::getAppDelegate(), nullptr);
    EXPECT_EQ(log.count(kStartEntry), 2);
    EXPECT_EQ(log.count(kReplaced), earlier + 1);

    // The installed host reaches the Java ADView over the VM that JNI_OnLoad kept.
    EXPECT_EQ(SDKManager::getLanguage(), "zh");
    SDKManager::showCBInterstial();
    EXPECT_EQ(takeCalls(), "getLanguage\nshowChartBoostInterstitial");
}

TEST_F(AndroidEntryTest, TheStartedApplicationLaunchesTheGameWhichAsksTheJavaHostForTheBanner) {
    createActivity();
    ASSERT_NE(AndroidApp::getAppDelegate(), nullptr);
    qe::test::ScratchDataFolder data;
    qe::FileUtils& files = qe::FileUtils::getInstance();
    files.setAssetsRoot(QUILLORA_BUILD_ASSETS_DIR);
    files.setWritablePath(data.root());
    qe::Director::getInstance().setClock(qe::Director::Clock::Simulated);
    qe::WindowConfig config;
    config.headless = true;
    config.softwareRenderer = true;
    qe::Application app(*AndroidApp::getAppDelegate(), config);

    ASSERT_TRUE(app.launch());
    // The launch asks for the device language (the promotion button's art), then for the banner;
    // the logo scene's own banner calls follow.
    const std::string calls = takeCalls();
    EXPECT_EQ(calls.substr(0, calls.find("\nhideBanner")), "getLanguage\ngetBannerHeight") << calls;
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->getChildByName("banner_bg"), nullptr);
    app.shutdown();
}

TEST_F(AndroidEntryTest, TheLibraryExportsTheEntryAndEveryCallBackUnderTheHostPackage) {
    void* library = dlopen(QUILLORA_MODULE_LIBRARY, RTLD_NOW | RTLD_NOLOAD);
    ASSERT_NE(library, nullptr) << dlerror();
    using OnLoad = jint (*)(JavaVM*, void*);
    auto onLoad = reinterpret_cast<OnLoad>(dlsym(library, "JNI_OnLoad"));
    ASSERT_NE(onLoad, nullptr);
    EXPECT_EQ(onLoad(vm(), nullptr), JNI_VERSION_1_6);
    const std::string prefix = std::string("Java_") + QUILLORA_HOST_PACKAGE_JNI_NAME + "_";
    for (const char* method :
         {"QuilloraActivity_nativeStart", "ADRewardVideoView_onRewardVideoClose",
          "ADRewardVideoView_onRewardVideoCloseComplete", "ADRewardVideoView_onRewardVideoSuccess",
          "ADBannerView_onBannerSuccess"}) {
        EXPECT_NE(dlsym(library, (prefix + method).c_str()), nullptr) << prefix + method;
    }
    dlclose(library);
}

}  // namespace
