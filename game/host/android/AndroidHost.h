#pragma once
// The host on Android: each host operation is a static method of the host application's Java
// class ADView, called over JNI.

#include <jni.h>

#include <set>
#include <string>

#include "game/host/HostInterface.h"

// Methods are looked up by name and signature on every call, so a host application that lacks
// one (an older version, a build without that ad network) only loses that operation: the call
// is skipped with one log line per method and getters answer "". A Java exception thrown by
// the host is cleared and logged. The calling thread is attached to the VM when it is not yet,
// and detached again when it ends.
class AndroidHost : public HostInterface {
public:
    // The host classes in the package this build was configured for.
    explicit AndroidHost(JavaVM* vm);
    // The host classes in package, written as "org/example/app".
    AndroidHost(JavaVM* vm, const std::string& package);

    void showBanner() override;
    void hideBanner() override;
    std::string getBannerHeight() override;
    void showChartBoostInterstitial() override;
    void showAdmobInterstitial() override;
    void addRewardVideo() override;
    void showRewardVideo() override;
    void showCommon() override;
    void onCommon() override;
    void onYinSiZhengCe() override;
    void onOpenOther(const std::string& link) override;
    std::string getLanguage() override;
    std::string getCountry() override;
    std::string getSDPictures() override;
    void savePrintScreen() override;
    void sendEmailPrintScreen() override;

private:
    // The current thread's JNI environment, attaching the thread if needed; null on failure.
    JNIEnv* environment();
    // Finds ADView's static method and hands it to call; skipped when it is missing.
    template <class Call>
    void callStatic(const char* name, const char* signature, Call&& call);
    void callVoid(const char* name);
    std::string callString(const char* name);
    void reportOnce(const std::string& problem);

    JavaVM* vm_;
    std::string viewClass_;
    std::set<std::string> reported_;
};
