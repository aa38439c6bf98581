#include "bench/table/Playthrough.h"

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>

#include "app/automation/ScriptParser.h"
#include "app/automation/ScriptRunner.h"
#include "engine/storage/Preferences.h"
#include "game/frame/ScreenManager.h"
#include "game/frame/UiLayer.h"
#include "game/host/SDKManager.h"
#include "game/locks/LockManager.h"
#include "game/state/DataManager.h"
#include "game/state/LocalManager.h"
#include "game/trophies/TrophyManager.h"

namespace qe::bench {

namespace {

constexpr const char* kStageNames[] = {"cafe",     "makeup",       "girl_dressup",
                                       "carousel", "ferris_wheel", "boy_dressup"};

std::string readScript(const std::string& name) {
    const std::string path = std::string(QUILLORA_E2E_SCRIPTS_DIR) + "/" + name + ".script";
    std::ifstream file(path);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", path.c_str());
        std::abort();
    }
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

}  // namespace

Playthrough::Playthrough(test::GameHarness& game)
    : game_(game), host_([](const std::vector<std::string>&) { return true; }) {
    SDKManager::setHost(&host_);
    for (const char* name : kStageNames) stages_.push_back(parse(name, readScript(name)));
}

Playthrough::~Playthrough() {
    SDKManager::setHost(&game_.host());
}

Playthrough::Script Playthrough::parse(const std::string& name, const std::string& text) {
    Script script{name, {}};
    std::vector<quillora::ScriptCommand> commands;
    if (auto error = quillora::ScriptParser::parse(text, commands)) {
        std::fprintf(stderr, "%s: %s\n", name.c_str(), error->describe().c_str());
        std::abort();
    }
    for (quillora::ScriptCommand& command : commands) {
        using Kind = quillora::ScriptCommand::Kind;
        if (command.kind != Kind::Screenshot && command.kind != Kind::Dump)
            script.commands.push_back(std::move(command));
    }
    return script;
}

std::string Playthrough::play(const Script& script) {
    restartGame();
    // The silent engine records every sound for `expect sound`, which asks only about the script
    // under way: the record of the ones before would only grow from loop to loop.
    game_.audio().clear();
    std::map<std::string, int> before;
    for (const quillora::ScriptCommand& command : script.commands) {
        if (command.kind == quillora::ScriptCommand::Kind::ExpectHost)
            before[command.name] = host_.getCallCount(command.name);
    }
    quillora::ScriptRunner runner({&game_.app(),
                                   [this, &before](const std::string& method) {
                                       return host_.getCallCount(method) - before[method];
                                   },
                                   &game_.audio(), [this] { host_.closeRewardVideo(); }});
    for (const quillora::ScriptCommand& command : script.commands) {
        if (watcher_)
            watcher_(script.name + ":" + std::to_string(command.line) + " " + command.text);
        if (auto error = runner.run({command})) return script.name + ": " + error->describe();
    }
    return "";
}

void Playthrough::restartGame() {
    // A trophy won and not celebrated yet would keep the switcher from the logo, and a popup
    // would stay over it: a new start has neither.
    TrophyManager::getInstance()->setNewOpenTrophy(0);
    UiLayer::getInstance()->removeAllChildren();
    // The old scene leaves first (the make-up hands its faces on as it goes), then the state is
    // what the game reads at its start from a store that holds nothing yet. The logo reads none.
    ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
    Preferences::openShared(game_.data().path("progress" + std::to_string(++starts_) + ".sqlite"));
    DataManager::getInstance()->onNewRun();
    LockManager::getInstance()->onInitLock();
    LocalManager::getInstance()->onReadLocal();
}

}  // namespace qe::bench
