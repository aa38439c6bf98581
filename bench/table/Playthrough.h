#pragma once
// The stage scripts of the end-to-end suite played one after the other in one running game, as a
// player going through every stage: the playthrough the performance table measures.

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "app/DesktopHost.h"
#include "app/automation/ScriptCommand.h"
#include "tests/support/game/GameHarness.h"

namespace qe::bench {

class Playthrough {
public:
    struct Script {
        std::string name;
        std::vector<quillora::ScriptCommand> commands;
    };

    // The scripts' own interstitials and videos need the desktop host, which takes the harness's
    // place from here on (it never starts another program). Aborts when a script cannot be read.
    explicit Playthrough(test::GameHarness& game);
    ~Playthrough();
    Playthrough(const Playthrough&) = delete;
    Playthrough& operator=(const Playthrough&) = delete;

    // The stages in the order played, each without its screenshots and dumps: those write files
    // and observe the play, they are no part of it.
    const std::vector<Script>& stages() const { return stages_; }
    // Script text read the same way (for a short tour of the screens between the stages).
    static Script parse(const std::string& name, const std::string& text);

    // Plays one script as the end-to-end suite does, from the start of a game that has never
    // been played (see restartGame); "" when every line held, else the script's name and the
    // failing line. `expect host` counts the calls made since the script started.
    std::string play(const Script& script);
    // Told of each command as it starts, as "cafe:14 tap @main/xiangfa1".
    void watch(std::function<void(const std::string&)> watcher) { watcher_ = std::move(watcher); }

private:
    // The game started again as on a first launch, in the app that is running: the saved progress,
    // the play state and the locks as a new player has them, then the logo scene. The window, the
    // caches and whatever else the game keeps stay as they are, as in one long session.
    void restartGame();

    test::GameHarness& game_;
    quillora::DesktopHost host_;
    std::vector<Script> stages_;
    std::function<void(const std::string&)> watcher_;
    int starts_ = 0;
};

}  // namespace qe::bench
