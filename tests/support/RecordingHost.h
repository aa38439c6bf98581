/*
 * Turns each overridden host call into an entry in one ordered list. Actions go straight to
 * record, while getters go through answer, which records the call and then returns the reply set
 * beforehand. A test sets the replies, lets the game run, then compares the entries or counts them
 * by name; clear empties the list but leaves the replies as they were.
 */
#pragma once
// A host for tests: remembers every call the game makes, and answers the getters as told.

#include <string>
#include <vector>

#include "game/host/HostInterface.h"

namespace qe::test {

// Calls are recorded by the host method's own name ("showBanner", "onOpenOther"), with their
// arguments, in the order made. Getters answer "" until a reply is set.
class RecordingHost : public HostInterface {
public:
    struct Call {
        std::string method;
        std::vector<std::string> args;
        // Compares the name and all arguments in order, so onOpenOther with {"a"} differs from
        // onOpenOther with {"b"}, though count treats both alike.
        bool operator==(const Call&) const = default;
    };

    // Refers to the live list: later calls add to it and clear empties it, so copy it to keep a
    // snapshot.
    const std::vector<Call>& calls() const { return calls_; }
    int count(const std::string& method) const;
    void clear() { calls_.clear(); }

    void setBannerHeight(std::string reply) { bannerHeight_ = std::move(reply); }
    void setLanguage(std::string reply) { language_ = std::move(reply); }
    void setCountry(std::string reply) { country_ = std::move(reply); }
    void setSDPictures(std::string reply) { pictures_ = std::move(reply); }

    void showBanner() override { record("showBanner"); }
    void hideBanner() override { record("hideBanner"); }
    std::string getBannerHeight() override { return answer("getBannerHeight", bannerHeight_); }
    void showChartBoostInterstitial() override { record("showChartBoostInterstitial"); }
    void showAdmobInterstitial() override { record("showAdmobInterstitial"); }
    void addRewardVideo() override { record("addRewardVideo"); }
    void showRewardVideo() override { record("showRewardVideo"); }
    void showCommon() override { record("showCommon"); }
    void onCommon() override { record("onCommon"); }
    void onYinSiZhengCe() override { record("onYinSiZhengCe"); }
    // The link becomes args[0]; the other host calls here are recorded with empty args.
    void onOpenOther(const std::string& link) override { record("onOpenOther", {link}); }
    std::string getLanguage() override { return answer("getLanguage", language_); }
    std::string getCountry() override { return answer("getCountry", country_); }
    std::string getSDPictures() override { return answer("getSDPictures", pictures_); }
    void savePrintScreen() override { record("savePrintScreen"); }
    void sendEmailPrintScreen() override { record("sendEmailPrintScreen"); }

private:
    void record(const std::string& method, std::vector<std::string> args = {});
    std::string answer(const std::string& method, const std::string& reply);

    std::vector<Call> calls_;
    std::string bannerHeight_, language_, country_, pictures_;
};

}  // namespace qe::test
