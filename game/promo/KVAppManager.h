#pragma once
// The maker's other apps from the promotion service: the list, their icons one download at a
// time, opening one through the host, and the app-wall report.

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "engine/network/HttpResponse.h"
#include "game/promo/KVAPP_TYPE.h"
#include "game/promo/KVAppIconJob.h"

// Everything is fire-and-forget: no reply blocks a screen, and a missing list or icon leaves
// the widgets empty or asking again as they poll. A reply is outside input: a list over the
// body cap, not JSON or not 200 reads as no list; an icon that is no small picture is dropped
// with a log line, and after ICON_ATTEMPTS failed downloads its app's icon is asked for no more.
// An icon is decoded on a thread of its own (KVAppIconJob), which the manager asks after every
// frame; the picture reaches its app on the frame thread, and the next download waits for it.
class KVAppManager {
public:
    static constexpr int ICON_ATTEMPTS = 3;

    // Created on first use; kept for the process.
    static KVAppManager* getInstance();
    KVAppManager(const KVAppManager&) = delete;
    KVAppManager& operator=(const KVAppManager&) = delete;

    // A new run: no list, nothing outstanding, the language code asked again; the kit's
    // requests still in flight are dropped, and so is the icon being decoded once it is done.
    void onNewRun();

    // Asks the service for the list; it is ready again when the reply (of any kind) arrives.
    void onLoadAppHttp();
    // Drops every app, their icons with them.
    void clearAppList();
    // A copy of the app with that id; an all-empty record with id 0 when none has it.
    KVAPP_TYPE getApp(int id) const;
    // Starts the icon download of app id, unless one is outstanding or being decoded (the caller
    // polls again) or the icon has failed too often.
    void onDownAppHttp(int id);
    // Asks the host to open app id's link, when it is one the host may open (KVAppLink).
    void clickApp(int id);
    // The app-wall-opened report.
    void onClickAppHttp();

    // The device language as the service names it, asked from the host once and then kept
    // (the widgets pick their Chinese or English art by it); a language change sets it.
    std::string getCountry();
    void setCountry(const std::string& code) { languageCode_ = code; }
    // The service's language code for a host language string: "en-US" unless a rule matches.
    static std::string languageCodeFor(const std::string& hostLanguage);

    const std::vector<KVAPP_TYPE>& getAppList() const { return apps_; }
    // No list request is outstanding.
    bool getReady() const { return ready_; }
    // An icon download is outstanding, or the icon it brought is being decoded.
    bool getIconBusy() const { return iconDownloading_ || iconJob_; }
    // App id's icon has failed ICON_ATTEMPTS times and is not asked for again.
    bool getIconRefused(int id) const;
    // A position from 0 to count - 1 (count > 0), for the widgets' random choices among the apps.
    // The kit draws from a generator of its own, not from std::rand: when the list arrives
    // depends on the service, and its draws must not shift the game's own choices, so a run
    // reseeded with `seed N` plays the same with or without a service.
    int drawPosition(int count);
    // What decodes an icon's bytes on the job's thread: KVAppIconDecoder::decode, or one a test
    // puts in to hold a decode; empty puts the first back.
    void setIconDecode(KVAppIconJob::Decode decode);

private:
    KVAppManager();
    void onAppListReply(const qe::HttpResponse& reply);
    void onIconReply(const qe::HttpResponse& reply, unsigned generation);
    // Each frame: a finished icon goes to its apps, unless their list has been cleared since.
    void pollIconJob();
    void onIconFailed(int id);

    std::vector<KVAPP_TYPE> apps_;
    bool ready_ = true;
    bool iconDownloading_ = false;
    // The icon being decoded; null when none is.
    std::unique_ptr<KVAppIconJob> iconJob_;
    KVAppIconJob::Decode iconDecode_;
    std::string languageCode_;
    // Failed icon downloads by app id, for the list they belong to.
    std::map<int, int> iconFailures_;
    // Counts the lists: an icon that arrives for an earlier list is not put on this one.
    unsigned generation_ = 0;
    std::minstd_rand random_;
};
