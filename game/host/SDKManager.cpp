/*
 * Stands between the game and the application around it. Requests go to the installed host and are
 * dropped when there is none, while getters then fall back to an empty string or, for the banner,
 * to the bare margin. The host's reports come back through the on* methods, which move to the
 * frame thread before touching game state. The banner's backdrop depends on two flags in
 * DataManager, and the rewarded video's readiness on one in LockManager.
 */
#include "game/host/SDKManager.h"

#include <cctype>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/fx/SoundManager.h"
#include "game/host/HostInterface.h"
#include "game/locks/LockManager.h"
#include "game/state/DataManager.h"

namespace {

// Room kept between the banner and the game's own top edge.
constexpr int kBannerMargin = 15;

// Null until setHost is called. The pointer is only borrowed: nothing here deletes it, so the host
// must outlive its use or be replaced with null.
HostInterface* installedHost = nullptr;

qe::Node* bannerBackdrop() {
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    return scene ? scene->getChildByName("banner_bg") : nullptr;
}

// The reply as it goes into a log line: a hostile host may send anything, of any length.
std::string quoted(const std::string& reply) {
    // A reply of 60 characters is logged as its first 40 followed by dots.
    constexpr std::size_t kShown = 40;
    std::string shown;
    for (char c : reply.substr(0, kShown)) {
        // The cast matters because isprint is undefined for negative char values; unprintable
        // bytes become question marks, so a reply cannot break the log line.
        shown += std::isprint(static_cast<unsigned char>(c)) ? c : '?';
    }
    return "\"" + shown + (reply.size() > kShown ? "...\"" : "\"");
}

// Reads a whole number from the host's text and yields 0 for anything unusable. For example, "
// +50px " loses its outer spaces and its plus sign, 50 is read, and the leftover "px" only causes
// a warning.
int parseBannerHeight(const std::string& reply) {
    std::size_t start = 0;
    while (start < reply.size() && std::isspace(static_cast<unsigned char>(reply[start]))) ++start;
    // from_chars does not accept a leading plus sign, so it is skipped by hand.
    if (start < reply.size() && reply[start] == '+') ++start;
    const char* first = reply.data() + start;
    const char* last = reply.data() + reply.size();
    while (last > first && std::isspace(static_cast<unsigned char>(last[-1]))) --last;
    long long height = 0;
    const auto [end, error] = std::from_chars(first, last, height);
    if (error == std::errc::invalid_argument) {
        qe::logWarning("SDKManager: banner height " + quoted(reply) + " has no digits; using 0");
        return 0;
    }
    const float windowHeight = qe::Director::getInstance().getWinSize().height;
    // On overflow from_chars leaves height at its initial 0, which would pass the range test, so
    // the error code is checked as well. In a window 640 high, a reply of 700 gives 0.
    if (error == std::errc::result_out_of_range || height < 0 || height > windowHeight) {
        qe::logWarning("SDKManager: banner height " + quoted(reply) +
                       " is outside the window; using 0");
        return 0;
    }
    if (end != last) {
        qe::logWarning("SDKManager: banner height " + quoted(reply) + " read as " +
                       std::to_string(height));
    }
    return static_cast<int>(height);
}

}  // namespace

void SDKManager::setHost(HostInterface* host) {
    installedHost = host;
}

void SDKManager::showBanner() {
    DataManager::getInstance()->setBannerVisible(true);
    // The wish to see the banner is recorded first, because changeBanner tests it. If no banner
    // has loaded yet, onBannerSuccess shows the backdrop later.
    if (DataManager::getInstance()->getBannerSuccess()) changeBanner();
    if (installedHost) installedHost->showBanner();
}

void SDKManager::changeBanner() {
    DataManager* data = DataManager::getInstance();
    // The backdrop appears only when a banner has loaded and the game wants it shown, whichever
    // happens first.
    if (!data->getBannerSuccess() || !data->getBannerVisible()) return;
    if (qe::Node* backdrop = bannerBackdrop()) backdrop->setVisible(true);
}

void SDKManager::hideBanner() {
    if (qe::Node* backdrop = bannerBackdrop()) backdrop->setVisible(false);
    DataManager::getInstance()->setBannerVisible(false);
    if (installedHost) installedHost->hideBanner();
}

int SDKManager::getBannerHeight() {
    if (!installedHost) return kBannerMargin;
    // A reply of "50" gives 65, and an unusable reply gives the margin of 15 alone.
    return parseBannerHeight(installedHost->getBannerHeight()) + kBannerMargin;
}

void SDKManager::showCBInterstial() {
    if (installedHost) installedHost->showChartBoostInterstitial();
}

void SDKManager::showAmobInterstial() {
    if (installedHost) installedHost->showAdmobInterstitial();
}

void SDKManager::addRewardVideo() {
    if (installedHost) installedHost->addRewardVideo();
}

void SDKManager::showRewardVideo() {
    SoundManager::getInstance()->onStopBgSoundAD();
    // The loaded video is used up by this showing, so isRewardVideoLoader answers false until the
    // host reports another one ready.
    LockManager::getInstance()->setRewardVideoSuccess(false);
    if (installedHost) installedHost->showRewardVideo();
}

bool SDKManager::isRewardVideoLoader() {
    return LockManager::getInstance()->getRewardVideoSuccess();
}

void SDKManager::showCommon() {
    if (installedHost) installedHost->showCommon();
}

void SDKManager::onCommon() {
    if (installedHost) installedHost->onCommon();
}

void SDKManager::onYinSiZhengCe() {
    if (installedHost) installedHost->onYinSiZhengCe();
}

void SDKManager::onOpenOther(const std::string& link) {
    if (installedHost) installedHost->onOpenOther(link);
}

std::string SDKManager::getLanguage() {
    return installedHost ? installedHost->getLanguage() : "";
}

std::string SDKManager::getCountry() {
    return installedHost ? installedHost->getCountry() : "";
}

std::string SDKManager::getSDPictures() {
    return installedHost ? installedHost->getSDPictures() : "";
}

void SDKManager::savePrintScreen() {
    if (installedHost) installedHost->savePrintScreen();
}

void SDKManager::sendEmailPrintScreen() {
    if (installedHost) installedHost->sendEmailPrintScreen();
}

void SDKManager::onRewardVideoClose(bool complete) {
    // The flag is captured by value because the lambda may run after this call has returned.
    qe::Director::getInstance().runOnFrameThread([complete] {
        qe::logInfo(complete ? "SDKManager: rewarded video watched to the end"
                             : "SDKManager: rewarded video closed early");
        SoundManager::getInstance()->onPlayBgSoundAD();
        LockManager::getInstance()->onRewardVideoClose(complete);
    });
}

void SDKManager::onRewardVideoSuccess() {
    qe::Director::getInstance().runOnFrameThread([] {
        qe::logInfo("SDKManager: a rewarded video is ready");
        LockManager::getInstance()->setRewardVideoSuccess(true);
        LockManager::getInstance()->changeLockIcon();
    });
}

void SDKManager::onBannerSuccess() {
    qe::Director::getInstance().runOnFrameThread([] {
        DataManager* data = DataManager::getInstance();
        // Repeated reports stop here, so the backdrop is handled only for the first banner loaded.
        if (data->getBannerSuccess()) return;
        data->setBannerSuccess(true);
        if (data->getBannerVisible()) changeBanner();
    });
}
