/*
 * Holds one list of apps and fills it from HTTP replies and a poll after each frame. A list reply
 * replaces the whole list; an icon is downloaded, has its header checked, is decoded on a thread
 * and is then put into its app's record by the poll. Each clearing of the list raises generation_,
 * and an icon carries the number it was asked for under, so one that arrives late is recognised
 * and dropped.
 */
#include "game/promo/KVAppManager.h"

#include <array>
#include <charconv>
#include <string_view>
#include <utility>

#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "game/host/SDKManager.h"
#include "game/promo/KVADManager.h"
#include "game/promo/KVAppIconDecoder.h"
#include "game/promo/KVAppLink.h"
#include "game/promo/KVAppListReader.h"
#include "game/promo/KVHttpManager.h"

namespace {

// Languages by their first two characters; "IN" and "RU" are compared in upper case.
constexpr std::array<std::pair<std::string_view, std::string_view>, 17> kLanguages{{
    {"zh", "zh-CN"},
    {"en", "en-US"},
    {"ar", "ar-SA"},
    {"fa", "fa-IR"},
    {"fr", "fr-FR"},
    {"de", "de-DE"},
    {"it", "it-IT"},
    {"ja", "ja-JP"},
    {"ko", "ko-KR"},
    {"ro", "ro-RO"},
    {"es", "es-ES"},
    {"th", "th-TH"},
    {"tr", "tr-TR"},
    {"ur", "ur-PK"},
    {"vi", "vi-VN"},
    {"IN", "IN"},
    {"RU", "RU"},
}};

void warn(const std::string& message) {
    qe::logWarning("promotion: " + message);
}

}  // namespace

KVAppManager* KVAppManager::getInstance() {
    static KVAppManager* instance = new KVAppManager();
    return instance;
}

KVAppManager::KVAppManager() : iconDecode_(KVAppIconDecoder::decode) {
    // The poller keeps a bare this, which holds because getInstance() never deletes the instance.
    qe::Director::getInstance().addFramePoller([this] { pollIconJob(); });
}

void KVAppManager::setIconDecode(KVAppIconJob::Decode decode) {
    iconDecode_ = decode ? std::move(decode) : KVAppIconDecoder::decode;
}

// A running iconJob_ is left in place, so getIconBusy() stays true until pollIconJob() finds it
// done and drops it for its old generation. Resetting the pointer here would wait for the thread.
void KVAppManager::onNewRun() {
    KVHttpManager::getInstance()->cancelAll();
    clearAppList();
    ready_ = true;
    iconDownloading_ = false;
    languageCode_.clear();
}

void KVAppManager::onLoadAppHttp() {
    // Idle, the kit asks the host nothing either.
    if (KVHttpManager::getInstance()->isIdle()) return;
    const std::string body = "id=10&country=" + getCountry() + "&limit=1000";
    if (!KVHttpManager::getInstance()->post(
            "v1/api/appList", body, "http_loadApp",
            [this](const qe::HttpResponse& reply) { onAppListReply(reply); })) {
        return;
    }
    // Reached only when the request was accepted: after a refusal ready_ stays true, so a widget
    // that polls can ask again.
    ready_ = false;
}

void KVAppManager::onAppListReply(const qe::HttpResponse& reply) {
    ready_ = true;
    // The old list goes even when the reply turns out to be a failure, and icons still on their
    // way for it become stale.
    clearAppList();
    if (!reply.succeeded() || reply.status != 200) {
        // A reply that carries an error text is not logged here, only one with an unexpected
        // status.
        if (reply.error.empty())
            warn("the app list came back with status " + std::to_string(reply.status));
        return;
    }
    std::string why;
    std::optional<std::vector<KVAPP_TYPE>> apps =
        KVAppListReader::read(reply.body, KVADManager::getInstance()->getPackageId(), why);
    if (!apps) {
        warn("the app list is not JSON (" + why + "); no apps are shown");
        return;
    }
    apps_ = std::move(*apps);
}

// The failure counts go with the list because ids are positions in it: id 3 may be another app in
// the next list.
void KVAppManager::clearAppList() {
    apps_.clear();
    iconFailures_.clear();
    ++generation_;
}

KVAPP_TYPE KVAppManager::getApp(int id) const {
    for (const KVAPP_TYPE& app : apps_) {
        if (app.id == id) return app;
    }
    return {};
}

int KVAppManager::drawPosition(int count) {
    // A count of 0 would divide by zero, so callers check for an empty list first. The generator
    // is never seeded, so each process draws the same sequence.
    return static_cast<int>(random_() % static_cast<unsigned>(count));
}

bool KVAppManager::getIconRefused(int id) const {
    const auto found = iconFailures_.find(id);
    return found != iconFailures_.end() && found->second >= ICON_ATTEMPTS;
}

void KVAppManager::onDownAppHttp(int id) {
    if (getIconBusy() || getIconRefused(id)) return;
    const KVAPP_TYPE app = getApp(id);
    if (app.id == 0) return;
    // Captured by value at the time of asking, so the reply can be compared with whatever list is
    // current when it arrives.
    const unsigned generation = generation_;
    if (KVHttpManager::getInstance()->get(app.imageUrl, std::to_string(id),
                                          [this, generation](const qe::HttpResponse& reply) {
                                              onIconReply(reply, generation);
                                          })) {
        // Set only when the download has started; otherwise no reply would come to clear it and no
        // icon would be asked for again.
        iconDownloading_ = true;
    }
}

void KVAppManager::onIconReply(const qe::HttpResponse& reply, unsigned generation) {
    // Cleared before any check, so that a stale or failed reply also lets the next download start.
    iconDownloading_ = false;
    int id = 0;
    const char* end = reply.tag.data() + reply.tag.size();
    // The tag must be a number to its very end: "12x" stops at the x and is dropped.
    if (std::from_chars(reply.tag.data(), end, id).ptr != end || generation != generation_) return;
    if (!reply.succeeded() || reply.status != 200) {
        if (reply.error.empty()) {
            warn("the icon of app " + std::to_string(id) + " came back with status " +
                 std::to_string(reply.status));
        }
        onIconFailed(id);
        return;
    }
    // The header is read here, so a refused icon costs no thread; the decoding itself would
    // hold up a frame.
    if (const std::string refusal = KVAppIconDecoder::getRefusal(reply.body); !refusal.empty()) {
        warn("the icon of app " + std::to_string(id) + " " + refusal + "; it is dropped");
        onIconFailed(id);
        return;
    }
    // No older job can be replaced here, which would block the frame until its thread ended:
    // onDownAppHttp() starts no download while iconJob_ is set.
    iconJob_ = std::make_unique<KVAppIconJob>(id, generation, reply.body, iconDecode_);
}

void KVAppManager::pollIconJob() {
    if (!iconJob_ || !iconJob_->isDone()) return;
    // Moving the job out empties iconJob_, so each return below leaves the manager free for the
    // next icon.
    const std::unique_ptr<KVAppIconJob> job = std::move(iconJob_);
    std::string why;
    qe::RefPtr<qe::Image> image = job->take(why);
    // The list the icon was downloaded for is gone: so is the icon.
    if (job->getGeneration() != generation_) return;
    const int id = job->getId();
    if (!image) {
        warn("the icon of app " + std::to_string(id) + " " + why + "; it is dropped");
        onIconFailed(id);
        return;
    }
    for (KVAPP_TYPE& app : apps_) {
        if (app.id == id) app.image = image;
    }
}

void KVAppManager::onIconFailed(int id) {
    // A missing entry starts at 0. Testing for equality logs the message once, on the third
    // failure. Download errors, refused headers and failed decodes all count alike.
    if (++iconFailures_[id] == ICON_ATTEMPTS) {
        warn("the icon of app " + std::to_string(id) + " failed " + std::to_string(ICON_ATTEMPTS) +
             " times; it is not asked for again");
    }
}

void KVAppManager::clickApp(int id) {
    // An unknown id gives an empty record, whose missing link is then refused like that of any
    // other app.
    const KVAPP_TYPE app = getApp(id);
    std::string why;
    if (!KVAppLink::isOpenable(app.url, why)) {
        warn("app " + std::to_string(id) + " is not opened: " + why);
        return;
    }
    SDKManager::onOpenOther(app.url);
}

void KVAppManager::onClickAppHttp() {
    KVADManager::getInstance()->onReportHttp("v1/api/moreClick", "http_ClickApp");
}

std::string KVAppManager::getCountry() {
    // An empty code means not asked yet, so setCountry("") makes the next call ask the host again.
    if (languageCode_.empty()) languageCode_ = languageCodeFor(SDKManager::getLanguage());
    return languageCode_;
}

// The two-letter table runs first and the longer rules override it: "zh-Hant-TW" becomes "zh-CN"
// and then "zh-TW". Plain "pt" matches no rule and stays "en-US", while "pt-BR" keeps its own five
// characters.
std::string KVAppManager::languageCodeFor(const std::string& hostLanguage) {
    std::string code = "en-US";
    const std::string_view text = hostLanguage;
    if (text.size() > 1) {
        for (const auto& [prefix, value] : kLanguages) {
            if (text.substr(0, 2) == prefix) code = value;
        }
    }
    if (text.size() > 4 && (text.substr(0, 5) == "pt-BR" || text.substr(0, 5) == "pt-PT")) {
        code = text.substr(0, 5);
    }
    if (text.size() > 6 && text.substr(0, 7) == "zh-Hant") code = "zh-TW";
    return code;
}
