/*
 * Plays the part of a phone's services on the desktop. Ads are placeholder layers on the running
 * scene, links and mail go to xdg-open, language and country come from a setting or the
 * environment's locale, and photos get numbered paths. Interstitials and the rewarded video share
 * one panel: openPanel stores it with its touch listener and closePanel drops both. A video that
 * runs out or is closed by its button goes through finishVideo, which reports to SDKManager;
 * closeRewardVideo closes it without a report. Calls from the game are counted by method name.
 */
#include "app/DesktopHost.h"

#include <spawn.h>
#include <sys/wait.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "engine/base/Log.h"
#include "engine/files/FileUtils.h"
#include "engine/input/EventDispatcher.h"
#include "engine/platform/Director.h"
#include "engine/render/Image.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/Layer.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/host/SDKManager.h"

// POSIX leaves it to the program to declare this; it hands the child our own environment.
extern char** environ;

namespace quillora {

namespace {

// Above everything the game adds to the scene (its layers and the banner backdrop).
constexpr int kTopZOrder = 100000;
constexpr float kFontSize = 22;
constexpr qe::Size kCloseSize{120, 44};
// Photos are numbered; this many are more than anyone keeps.
constexpr int kMaxPhotos = 100000;

// Starts a program without a shell, so each element arrives as exactly one argument. True means
// only that the process was started, not that it did its work.
bool spawnDetached(const std::vector<std::string>& argv) {
    if (argv.empty()) return false;
    std::vector<char*> args;
    // posix_spawnp wants pointers to non-const characters. They point into argv's strings, which
    // outlive the call, and the list must end in a null pointer.
    for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
    args.push_back(nullptr);
    pid_t pid = 0;
    // Looks the program up in PATH, and returns the error number itself instead of setting errno.
    const int error = posix_spawnp(&pid, args[0], nullptr, nullptr, args.data(), environ);
    if (error != 0) return false;
    // Reaped on the side, so the program leaves no zombie and the frame never waits for it.
    std::thread([pid] { waitpid(pid, nullptr, 0); }).detach();
    return true;
}

// A rectangle of one colour: a white pixel stretched, so it needs no image file.
qe::Sprite* solidRect(const qe::Size& size, qe::Color3B color, uint8_t opacity) {
    qe::Image* pixel = qe::Image::createBlank(1, 1);
    if (!pixel) return nullptr;
    pixel->setPixel(0, 0, {255, 255, 255, 255});
    qe::Sprite* rect = qe::Sprite::createWithTexture(qe::Texture::createWithImage(pixel));
    if (!rect) return nullptr;
    rect->setAnchorPoint({0, 0});
    // The texture is one pixel, so the scale is the size itself.
    rect->setScale(size.width, size.height);
    rect->setColor(color);
    rect->setOpacity(opacity);
    return rect;
}

// Draws at order 1, over the background rectangle of its parent. The position is in the parent's
// coordinates.
void addLabel(qe::Node* parent, const std::string& text, qe::Vec2 position) {
    if (qe::Label* label = qe::Label::create(text, "", kFontSize)) {
        label->setPosition(position);
        parent->addChild(label, 1);
    }
}

// Checks the half-open range from..to, which must lie within the text. An empty range counts as
// letters, so callers test the length themselves.
bool isLetters(const std::string& text, std::size_t from, std::size_t to) {
    for (std::size_t i = from; i < to; ++i) {
        // The cast matters: the character functions are undefined for negative values, which a
        // plain char can hold for bytes above 0x7F.
        if (!std::isalpha(static_cast<unsigned char>(text[i]))) return false;
    }
    return true;
}

// A language tag as a user would give it: "en", "pt-BR", "zh-Hant", "es_419".
bool isLanguageTag(const std::string& code) {
    if (code.empty() || code.size() > 35) return false;
    for (char c : code) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-' && c != '_') return false;
    }
    return true;
}

std::string lower(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

}  // namespace

// The usual host starts real programs; the other constructor takes any function in its place, so
// links and mail can be handled without starting anything.
DesktopHost::DesktopHost() : DesktopHost(spawnDetached) {}

DesktopHost::DesktopHost(Spawner spawner) : spawner_(std::move(spawner)) {}

DesktopHost::~DesktopHost() {
    // The panel's listener and countdown call back into this object, so they must be gone before
    // it is.
    closePanel();
}

// An empty code clears the setting, which makes getLanguage read the environment again. A
// malformed one leaves the setting as it was.
void DesktopHost::setLanguage(const std::string& code) {
    if (!code.empty() && !isLanguageTag(code)) {
        qe::logWarning("DesktopHost: \"" + code + "\" is no language code; using the locale's");
        return;
    }
    language_ = code;
}

void DesktopHost::setCountry(const std::string& code) {
    if (!code.empty() && !isLanguageTag(code)) {
        qe::logWarning("DesktopHost: \"" + code + "\" is no country code; using the locale's");
        return;
    }
    country_ = code;
}

// Accepts an http or https link whose host is made of letters, digits, dots and hyphens, with an
// optional numeric port. The path and query are checked for their characters only.
bool DesktopHost::isOpenableLink(const std::string& link) {
    for (char c : link) {
        const auto byte = static_cast<unsigned char>(c);
        // Leaves printable ASCII without spaces, quotes, backslashes or angle brackets; anything
        // else has to be percent-encoded by whoever makes the link.
        if (byte <= 0x20 || byte >= 0x7F || c == '"' || c == '\'' || c == '\\' || c == '`' ||
            c == '<' || c == '>') {
            return false;
        }
    }
    // Only for comparing the scheme in any case. Lowering keeps the length, so hostStart is valid
    // in link as well.
    const std::string lowered = lower(link);
    std::size_t hostStart = 0;
    if (lowered.starts_with("http://")) {
        hostStart = 7;
    } else if (lowered.starts_with("https://")) {
        hostStart = 8;
    } else {
        return false;
    }
    // With no path, query or fragment the search gives npos, and min turns that into the end of
    // the link.
    const std::size_t hostEnd = std::min(link.find_first_of("/?#", hostStart), link.size());
    const std::string authority = link.substr(hostStart, hostEnd - hostStart);
    // A host name with an optional port; user names ("http://a@b") only serve to mislead.
    const std::size_t colon = authority.find(':');
    // "localhost:8080" splits into "localhost" and "8080"; without a colon the whole authority is
    // the host. A user name fails either way: "a@b" on the @ in the host, "a:c@b" because "c@b" is
    // no port.
    const std::string host = authority.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-') return false;
    for (char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    if (colon != std::string::npos) {
        const std::string port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return false;
        for (char c : port) {
            if (!std::isdigit(static_cast<unsigned char>(c))) return false;
        }
    }
    return true;
}

// Takes what stands before the territory, charset or modifier: "pt_BR.UTF-8" gives "pt". Only two
// or three letters count as a language, so "C", "C.UTF-8" and "POSIX" give an empty string.
std::string DesktopHost::localeLanguage(const std::string& locale) {
    const std::size_t end = std::min(locale.find_first_of("_.@"), locale.size());
    if (end < 2 || end > 3 || !isLetters(locale, 0, end)) return "";
    return lower(locale.substr(0, end));
}

std::string DesktopHost::localeCountry(const std::string& locale) {
    if (localeLanguage(locale).empty()) return "";
    const std::size_t underscore = locale.find('_');
    // An underscore behind a dot or an at sign belongs to the charset or modifier and names no
    // country. If neither sign is there, find_first_of gives npos, and the comparison is false as
    // wanted.
    if (underscore == std::string::npos || underscore > locale.find_first_of(".@")) return "";
    const std::size_t start = underscore + 1;
    const std::size_t end = std::min(locale.find_first_of(".@", start), locale.size());
    // For "pt_BR.UTF-8", start is 3 and end is 5, which gives "BR". Two letters or three digits
    // are accepted, so "es_419" gives "419".
    const std::string region = locale.substr(start, end - start);
    const bool letters = region.size() == 2 && isLetters(region, 0, 2);
    const bool digits = region.size() == 3 && std::isdigit(static_cast<unsigned char>(region[0])) &&
                        std::isdigit(static_cast<unsigned char>(region[1])) &&
                        std::isdigit(static_cast<unsigned char>(region[2]));
    return letters || digits ? upper(region) : "";
}

std::string DesktopHost::environmentLocale() {
    // In order of precedence, as POSIX ranks them for messages; a variable set to an empty string
    // counts as unset.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value && *value) return value;
    }
    return "";
}

int DesktopHost::getCallCount(const std::string& method) const {
    const auto found = calls_.find(method);
    // find adds no entry for an unknown name, so asking changes nothing and a method not yet
    // called gives 0.
    return found == calls_.end() ? 0 : found->second;
}

void DesktopHost::closeRewardVideo() {
    // The name check leaves an open interstitial alone.
    if (isPanelOpen() && panel_->getName() == kVideoName) closePanel();
}

void DesktopHost::showBanner() {
    count("showBanner");
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    if (!scene) return;
    // The banner belongs to the scene it was added to. Looking it up by name each time reuses a
    // hidden one and builds a new one after a change of scene.
    qe::Node* banner = scene->getChildByName(kBannerName);
    if (!banner) {
        const qe::Size win = qe::Director::getInstance().getWinSize();
        banner = qe::Layer::create();
        if (!banner) return;
        banner->setContentSize({win.width, kBannerHeight});
        banner->setPosition(0, win.height - kBannerHeight);
        if (qe::Sprite* strip = solidRect({win.width, kBannerHeight}, {40, 40, 48}, 255)) {
            banner->addChild(strip);
        }
        addLabel(banner, "banner", {win.width / 2, kBannerHeight / 2.0f});
        scene->addChild(banner, kTopZOrder, kBannerName);
    }
    banner->setVisible(true);
    if (!bannerLoaded_) {
        // Set before the callback, so a showBanner made from inside it does not report again.
        // Success is reported once for the host's lifetime, not once per scene.
        bannerLoaded_ = true;
        SDKManager::onBannerSuccess();
    }
}

void DesktopHost::hideBanner() {
    count("hideBanner");
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    if (qe::Node* banner = scene ? scene->getChildByName(kBannerName) : nullptr) {
        // Hidden and not removed, so the next showBanner in this scene only has to make it
        // visible.
        banner->setVisible(false);
    }
}

std::string DesktopHost::getBannerHeight() {
    count("getBannerHeight");
    return std::to_string(kBannerHeight);
}

void DesktopHost::showChartBoostInterstitial() {
    count("showChartBoostInterstitial");
    // Both networks use the same name and the same panel, so a second request while one is open is
    // turned down.
    openPanel(kInterstitialName, "interstitial (first network)");
}

void DesktopHost::showAdmobInterstitial() {
    count("showAdmobInterstitial");
    openPanel(kInterstitialName, "interstitial (second network)");
}

void DesktopHost::addRewardVideo() {
    count("addRewardVideo");
    // There is nothing to load, so success is reported before this call returns.
    SDKManager::onRewardVideoSuccess();
}

void DesktopHost::showRewardVideo() {
    count("showRewardVideo");
    qe::Node* panel = openPanel(kVideoName, "");
    // When another panel is open the request ends here, without touching the seconds of a video
    // already running.
    if (!panel) return;
    videoSecondsLeft_ = kVideoSeconds;
    const qe::Size win = qe::Director::getInstance().getWinSize();
    qe::Label* countdown = qe::Label::create("", "", kFontSize);
    if (countdown) {
        countdown->setPosition(win.width / 2, win.height / 2);
        panel->addChild(countdown, 1);
    }
    // Held weakly because the label belongs to the panel. If it is gone or was never made, the
    // countdown still runs and reports.
    qe::WeakRef<qe::Label> label(countdown);
    const auto show = [this, label] {
        if (label) label->setString("rewarded video: " + std::to_string(videoSecondsLeft_) + " s");
    };
    show();
    panel->schedule(
        [this, show](float) {
            // Starting from 3 this shows 3, 2, 1 and finishes on the third tick.
            if (--videoSecondsLeft_ > 0) {
                show();
            } else {
                // Takes down the panel this callback is scheduled on, so nothing may use the panel
                // after it.
                finishVideo(true);
            }
        },
        1.0f, "countdown");
}

void DesktopHost::showCommon() {
    count("showCommon");
    qe::logInfo("DesktopHost: the common page is a phone's; nothing to show here");
}

void DesktopHost::onCommon() {
    count("onCommon");
    qe::logInfo("DesktopHost: there is no rating page on the desktop");
}

void DesktopHost::onYinSiZhengCe() {
    count("onYinSiZhengCe");
    qe::logInfo("DesktopHost: there is no privacy-policy page on the desktop");
}

void DesktopHost::onOpenOther(const std::string& link) {
    count("onOpenOther");
    if (!isOpenableLink(link)) {
        // Not echoed: a link from outside may hold anything, terminal escapes included.
        qe::logWarning("DesktopHost: refusing to open a link of " + std::to_string(link.size()) +
                       " bytes: only plain http(s) links open");
        return;
    }
    // The link goes as an argument of its own, with no shell to interpret it.
    if (!spawner_({"xdg-open", link})) qe::logWarning("DesktopHost: cannot start xdg-open");
}

std::string DesktopHost::getLanguage() {
    count("getLanguage");
    return language_.empty() ? localeLanguage(environmentLocale()) : language_;
}

std::string DesktopHost::getCountry() {
    count("getCountry");
    return country_.empty() ? localeCountry(environmentLocale()) : country_;
}

// Hands out the lowest free number without creating the file: with photo_1 and photo_3 present it
// gives photo_2, and the same path again until something is written there. The path is remembered
// for the save and mail calls.
std::string DesktopHost::getSDPictures() {
    count("getSDPictures");
    const std::string folder = qe::FileUtils::getInstance().getWritablePath() + "pictures/";
    if (!qe::FileUtils::createDirectories(folder)) {
        qe::logError("DesktopHost: cannot make the pictures folder " + folder);
        return "";
    }
    std::error_code error;
    for (int n = 1; n <= kMaxPhotos; ++n) {
        const std::string path = folder + "photo_" + std::to_string(n) + ".png";
        // symlink_status: a link at the name, even a dangling one, takes the name.
        if (std::filesystem::symlink_status(path, error).type() ==
            std::filesystem::file_type::not_found) {
            lastPhoto_ = path;
            return path;
        }
    }
    qe::logError("DesktopHost: no free photo name left in " + folder);
    return "";
}

bool DesktopHost::photoWritten() const {
    std::error_code error;
    // A path handed out is no proof that a photo was written, so the file itself is checked. With
    // an error code passed, a failure means false and not an exception.
    return !lastPhoto_.empty() && std::filesystem::is_regular_file(lastPhoto_, error);
}

void DesktopHost::savePrintScreen() {
    count("savePrintScreen");
    if (!photoWritten()) {
        qe::logWarning("DesktopHost: no photo was written to save");
        return;
    }
    qe::logInfo("DesktopHost: photo saved as " + lastPhoto_);
}

void DesktopHost::sendEmailPrintScreen() {
    count("sendEmailPrintScreen");
    if (!photoWritten()) {
        qe::logWarning("DesktopHost: no photo was written to send");
        return;
    }
    // A mailto link cannot carry a file; the mail program opens and the log says what to attach.
    qe::logInfo("DesktopHost: attach " + lastPhoto_ + " to the mail");
    if (!spawner_({"xdg-open", "mailto:?subject=Quillora%20photo"})) {
        qe::logWarning("DesktopHost: cannot start xdg-open for the mail");
    }
}

// Puts a full-window panel with a close button on the running scene. Returns null when one is open
// already or when there is no scene, so callers must check before adding to it. An empty title
// leaves the middle free for the video's countdown.
qe::Node* DesktopHost::openPanel(const std::string& name, const std::string& title) {
    if (isPanelOpen()) {
        qe::logInfo("DesktopHost: a placeholder is open already; " + name + " not shown");
        return nullptr;
    }
    closePanel();  // one taken off the scene by others still leaves its listener
    qe::Scene* scene = qe::Director::getInstance().getRunningScene();
    qe::Layer* panel = qe::Layer::create();
    if (!scene || !panel) return nullptr;
    const qe::Size win = qe::Director::getInstance().getWinSize();
    panel->setContentSize(win);
    if (qe::Sprite* shade = solidRect(win, {20, 20, 30}, 235)) panel->addChild(shade);
    if (!title.empty()) addLabel(panel, title, {win.width / 2, win.height / 2});
    qe::Layer* close = qe::Layer::create();
    if (close) {
        close->setContentSize(kCloseSize);
        close->setPosition(win.width - kCloseSize.width - 20, win.height - kCloseSize.height - 20);
        if (qe::Sprite* face = solidRect(kCloseSize, {200, 60, 60}, 255)) close->addChild(face);
        addLabel(close, "close", {kCloseSize.width / 2, kCloseSize.height / 2});
        panel->addChild(close, 2, kCloseName);
    }
    // One above the banner, so the panel covers it too.
    scene->addChild(panel, kTopZOrder + 1, name);
    panel_ = panel;

    qe::EventListenerTouchOneByOne* listener = qe::EventListenerTouchOneByOne::create();
    listener->setSwallowTouches(true);
    // Once the panel has left the scene, touches are no longer claimed and reach the game, even
    // though the listener is still registered.
    listener->onTouchBegan = [this](qe::Touch*, qe::Event*) { return isPanelOpen(); };
    listener->onTouchEnded = [this](qe::Touch* touch, qe::Event*) {
        qe::Node* button = isPanelOpen() ? panel_->getChildByName(kCloseName) : nullptr;
        if (!button) return;
        // The button's box is in the coordinates of its parent, the panel, so the touch must be
        // brought there first. It is tested on release, so sliding off the button before letting
        // go cancels the press.
        const qe::Vec2 local = panel_->convertToNodeSpace(touch->getLocation());
        if (!button->getBoundingBox().containsPoint(local)) return;
        if (panel_->getName() == kVideoName) {
            finishVideo(false);
        } else {
            closePanel();
        }
    };
    // A fixed priority ties the listener to no node, so removing the panel does not remove it;
    // closePanel has to do that.
    qe::Director::getInstance().getEventDispatcher().addEventListenerWithFixedPriority(
        listener, kTouchPriority);
    panelListener_ = listener;
    return panel;
}

bool DesktopHost::isPanelOpen() const {
    // A change of scene can stop the panel while panel_ still refers to it, so having a panel is
    // not enough.
    return panel_ && panel_->isRunning();
}

// Does nothing for a part that is already gone, so the destructor and openPanel can call it
// without asking first.
void DesktopHost::closePanel() {
    if (panelListener_) {
        qe::Director::getInstance().getEventDispatcher().removeEventListener(panelListener_);
        panelListener_.reset();
    }
    if (qe::Node* panel = panel_.get()) panel->removeFromParent();
    panel_.reset();
}

void DesktopHost::finishVideo(bool complete) {
    // Closed before the report, so the game can open another panel from within the callback
    // without being turned down.
    closePanel();
    SDKManager::onRewardVideoClose(complete);
}

}  // namespace quillora
