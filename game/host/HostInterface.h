#pragma once
// What the game asks of the application around it: ads, store and privacy pages, the device's
// language and country, and handing photos to the gallery or e-mail.

#include <string>

// One method per host operation, named after the host's own method. Calls come from the frame
// thread. Getters answer "" when the host has nothing to say (or cannot be asked); the game
// applies its own fallbacks. Call-backs go the other way, through SDKManager's on* methods.
class HostInterface {
public:
    virtual ~HostInterface() = default;

    virtual void showBanner() = 0;
    virtual void hideBanner() = 0;
    // The banner's height in scene units, as a decimal string.
    virtual std::string getBannerHeight() = 0;

    // Full-screen interstitials of the first and the second ad network.
    virtual void showChartBoostInterstitial() = 0;
    virtual void showAdmobInterstitial() = 0;

    // Starts loading a rewarded video; the host reports it ready with onRewardVideoSuccess.
    virtual void addRewardVideo() = 0;
    // Plays the loaded video; the host reports onRewardVideoClose(complete) when it is closed.
    virtual void showRewardVideo() = 0;

    // The host's page behind the button layer's common button.
    virtual void showCommon() = 0;
    // The rating page.
    virtual void onCommon() = 0;
    // The privacy-policy page.
    virtual void onYinSiZhengCe() = 0;
    // Opens another app by link or store id.
    virtual void onOpenOther(const std::string& link) = 0;

    virtual std::string getLanguage() = 0;
    virtual std::string getCountry() = 0;

    // The file the game writes a photo into before handing it over.
    virtual std::string getSDPictures() = 0;
    // Puts the written photo into the gallery / offers it for sending by e-mail.
    virtual void savePrintScreen() = 0;
    virtual void sendEmailPrintScreen() = 0;
};
