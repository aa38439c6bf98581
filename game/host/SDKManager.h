#pragma once
// The game's only way to the host application: every call out, and every call-back in.

#include <string>

class HostInterface;

// Static methods only. Without an installed host every call is skipped and the getters give
// their fallbacks (a banner height of 15, empty strings), as a host lacking that method would.
class SDKManager {
public:
    SDKManager() = delete;

    // The host every call goes to, or null. Not owned: it must stay alive while installed.
    static void setHost(HostInterface* host);

    // The scene's "banner_bg" backdrop shows only once the host has loaded a banner and while
    // the game wants one.
    static void showBanner();
    static void changeBanner();
    static void hideBanner();
    // The host's banner height plus a margin of 15, in scene units. Only the reply's leading
    // digits count ("50px" is 50); a reply without digits, negative or taller than the window
    // counts as 0, with a log line.
    static int getBannerHeight();

    static void showCBInterstial();
    static void showAmobInterstial();
    static void addRewardVideo();
    // Silences the music for the ad and takes the ready video (LockManager's flag), then asks
    // the host to play it.
    static void showRewardVideo();
    // A rewarded video is loaded and ready, as the host last reported; asks the host nothing.
    static bool isRewardVideoLoader();
    static void showCommon();
    static void onCommon();
    static void onYinSiZhengCe();
    static void onOpenOther(const std::string& link);
    static std::string getLanguage();
    static std::string getCountry();
    static std::string getSDPictures();
    static void savePrintScreen();
    static void sendEmailPrintScreen();

    // Host call-backs. Safe to call from any thread: each reaction is queued and runs on the
    // frame thread with the queued calls of the coming frame (after its timers and actions), so
    // the game's state is never touched from outside that thread.
    // The video closed: the music comes back, and the lock manager removes its prompt and, when
    // the video was watched to the end, unlocks the item it was for.
    static void onRewardVideoClose(bool complete);
    // A video is ready: the lock manager knows it and redraws its badges.
    static void onRewardVideoSuccess();
    static void onBannerSuccess();
};
