#pragma once
// The whole game against a promotion service on 127.0.0.1: the local service's own routes, or
// routes a test puts on the server; and the promotion widgets as a test finds them.

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Director.h"
#include "engine/scene/Scene.h"
#include "game/frame/MainLayer.h"
#include "game/frame/ScreenManager.h"
#include "game/promo/KVADManager.h"
#include "game/promo/KVAppBaseView.h"
#include "game/promo/KVAppManager.h"
#include "game/promo/KVHttpManager.h"
#include "tests/engine/network/ServerThread.h"
#include "tests/support/game/GameHarness.h"
#include "tools/promo_server/PromoService.h"

namespace promo_test {

// The first node of kind T at or below root, depth-first; null when there is none.
template <class T>
T* findKind(qe::Node* root) {
    if (!root) return nullptr;
    if (auto* found = dynamic_cast<T*>(root)) return found;
    for (qe::Node* child : root->getChildren()) {
        if (T* found = findKind<T>(child)) return found;
    }
    return nullptr;
}

class PromoFixture : public ::testing::Test {
protected:
    // One request a connection: the server stops without waiting for idle connections.
    PromoFixture() { server_.set_keep_alive_max_count(1); }
    ~PromoFixture() override {
        game_.reset();
        // The kit's singletons outlive the test: nothing of it may reach the next one.
        KVHttpManager::getInstance()->setBaseUrl("");
        KVAppManager::getInstance()->onNewRun();
        KVADManager::getInstance()->onNewRun();
        thread_.reset();
    }

    // The local service with its sample apps.
    void serveSamples() {
        service_ = std::make_unique<quillora::PromoService>(
            QUILLORA_BUILD_ASSETS_DIR, KVADManager::getInstance()->getPackageId());
        service_->install(server_);
        listen();
        service_->setBase(base());
    }
    // Starts the server with the routes the test has put on it.
    void listen() { thread_ = std::make_unique<qe::test::ServerThread>(server_); }
    std::string base() const { return "http://127.0.0.1:" + std::to_string(thread_->port()) + "/"; }

    // Starts the game with the kit pointed at url ("" leaves it idle).
    void startGame(const std::string& url) {
        KVHttpManager::getInstance()->setBaseUrl(url);
        game_ = std::make_unique<qe::test::GameHarness>();
    }
    void startGame() { startGame(base()); }
    qe::test::GameHarness& game() { return *game_; }

    // Plays frames, each followed by a millisecond of real time so that the service's replies
    // come in, until done() holds (true) or 10 s of real time have passed (false).
    bool playUntil(const std::function<bool()>& done) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done()) {
            if (std::chrono::steady_clock::now() > deadline) return false;
            frame();
        }
        return true;
    }
    // Plays seconds of game time the same way.
    void play(float seconds) {
        for (int i = static_cast<int>(seconds * 60 + 0.5f); i > 0; --i) frame();
    }
    void frame() {
        game_->advance(1.0f / 60);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    // Home, built at once (no cover in front).
    void goHome() {
        ASSERT_TRUE(game_);
        game_->advance(3.5f);
        ASSERT_EQ(ScreenManager::getInstance()->getCurrentScene(), SCENE_HOME);
    }

    // The slots of the widget's group that show an app.
    static std::vector<qe::Node*> shownSlots(const qe::Node* group) {
        std::vector<qe::Node*> shown;
        for (qe::Node* slot : KVAppBaseView::getSlots(group)) {
            if (slot->isVisible()) shown.push_back(slot);
        }
        return shown;
    }
    // The slot shows its app's downloaded icon.
    static bool hasIcon(const qe::Node* slot) {
        const qe::Node* icon = slot->getChildByName("icon");
        return slot->isVisible() && icon && icon->isVisible() &&
               !slot->getChildByName("loader_view");
    }
    static qe::Node* scene() { return qe::Director::getInstance().getRunningScene(); }

    httplib::Server server_;
    std::unique_ptr<quillora::PromoService> service_;
    std::unique_ptr<qe::test::ServerThread> thread_;

private:
    std::unique_ptr<qe::test::GameHarness> game_;
};

}  // namespace promo_test
