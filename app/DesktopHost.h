#pragma once
// The host on the desktop: placeholder ads drawn over the game, photos kept in the data folder,
// links opened in the user's browser.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/RefPtr.h"
#include "engine/base/WeakRef.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/scene/Node.h"
#include "game/host/HostInterface.h"

namespace quillora {

// The placeholders live on the running scene above everything the game draws, and an open
// interstitial or video takes every touch before any game popup does. Host call-backs go
// through SDKManager, as a device's would: the banner reports itself loaded when first shown,
// a requested video is ready at once, and a video watched to the end of its countdown completes
// while one closed early does not.
class DesktopHost : public HostInterface {
public:
    // Starts a program (argv[0], looked up in PATH) with its arguments, without a shell and
    // without waiting for it; false when it could not be started.
    using Spawner = std::function<bool(const std::vector<std::string>& argv)>;

    static constexpr int kBannerHeight = 50;
    static constexpr int kVideoSeconds = 5;
    // Above every popup of the game, which all use priorities closer to 0.
    static constexpr int kTouchPriority = -5000;
    // Names of the placeholder nodes on the running scene, and of their close buttons.
    static constexpr const char* kBannerName = "desktop_banner";
    static constexpr const char* kInterstitialName = "desktop_interstitial";
    static constexpr const char* kVideoName = "desktop_reward_video";
    static constexpr const char* kCloseName = "close";

    DesktopHost();
    explicit DesktopHost(Spawner spawner);
    ~DesktopHost() override;
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    // --language and --country: override the locale's; "" goes back to the locale. A code that
    // is no language tag is refused with a log line.
    void setLanguage(const std::string& code);
    void setCountry(const std::string& code);

    // Only an http or https link with a host name, in printable ASCII without spaces, quotes or
    // backslashes, goes to the browser.
    static bool isOpenableLink(const std::string& link);
    // The language ("pt") and region ("BR") of a locale name such as "pt_BR.UTF-8@euro"; ""
    // for "C", "POSIX" or anything that is no locale name.
    static std::string localeLanguage(const std::string& locale);
    static std::string localeCountry(const std::string& locale);

    // How often the game made a host call, by the host method's name ("showBanner").
    int getCallCount(const std::string& method) const;
    // Takes the placeholder video away without reporting anything: for a script that delivers
    // the video's close itself.
    void closeRewardVideo();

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
    // A new file "photo_<n>.png" in the data folder's "pictures/".
    std::string getSDPictures() override;
    void savePrintScreen() override;
    void sendEmailPrintScreen() override;

private:
    void count(const std::string& method) { ++calls_[method]; }
    // The locale the environment names for messages.
    static std::string environmentLocale();
    // Opens a full-window panel with a title and a close button, unless one is open already.
    qe::Node* openPanel(const std::string& name, const std::string& title);
    // Open: on the running scene (the game may have cleared it away).
    bool isPanelOpen() const;
    void closePanel();
    void finishVideo(bool complete);
    // The photo last handed out, if it has been written.
    bool photoWritten() const;

    Spawner spawner_;
    std::string language_, country_;
    std::map<std::string, int> calls_;
    bool bannerLoaded_ = false;
    qe::WeakRef<qe::Node> panel_;
    qe::RefPtr<qe::EventListenerTouchOneByOne> panelListener_;
    int videoSecondsLeft_ = 0;
    std::string lastPhoto_;
};

}  // namespace quillora
