// The saved progress through the real executable. Killed at random moments while it wins
// trophies, moves them in the trophy room and switches the sound, the game has kept every value
// it reported saved when it starts again, and finds each change wholly made or not at all. A
// data folder it cannot use starts it from defaults with a clear log line, and it still plays.

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <random>
#include <regex>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/QuilloraProcess.h"
#include "tests/support/TempFolder.h"

namespace {

namespace fs = std::filesystem;
using qe::test::QuilloraProcess;
using qe::test::TempFolder;
using Clock = std::chrono::steady_clock;
using Seconds = std::chrono::duration<double>;

constexpr int kTrophies = 4;
// Fresh data folders, each killed this many times in a row and then played once to the end.
constexpr int kChains = 8;
constexpr int kKillsPerChain = 5;
// A kill comes at a random moment up to this share of a whole run's time, so some runs end first.
constexpr double kLatestKill = 1.1;
// Generous: a run under the sanitizers is slow. Nothing here measures how fast the game is.
constexpr auto kPatience = std::chrono::seconds(120);

// The trophy room on the design window (1024 x 680, drawn at scale 1), in window points. The
// places its scene file gives the trophies, saved on their first visit; where the test puts
// them down: clear of the global buttons (left), the Next button and the banner (top); and how
// far apart their centres stay, so that no two of their pictures (150 x 124) overlap and a
// touch on a trophy's centre takes that trophy.
constexpr std::array<std::array<int, 2>, kTrophies> kShelf = {
    {{230, 392}, {420, 392}, {610, 392}, {800, 392}}};
constexpr int kMinX = 200, kMaxX = 880, kMinY = 100, kMaxY = 500;
constexpr int kApartX = 160, kApartY = 134;

const char* const kStoreName = "preferences.sqlite";

struct Trophy {
    int x = 0;
    int y = 0;
    bool open = false;
    bool operator==(const Trophy&) const = default;
};

// The store's rows, key -> "kind value", as SQLite gives them.
using Rows = std::map<std::string, std::string>;

// What the store holds of the progress: nothing before a launch has saved the sound switch,
// and all four trophies from the first change of any.
struct Progress {
    std::optional<bool> sound;
    std::optional<std::array<Trophy, kTrophies>> trophies;
    bool operator==(const Progress&) const = default;

    Trophy trophy(int id) const { return trophies ? (*trophies)[id - 1] : Trophy{}; }
    void setTrophy(int id, const Trophy& trophy) {
        if (!trophies) trophies.emplace();
        (*trophies)[id - 1] = trophy;
    }

    Rows rows() const {
        Rows rows;
        if (sound) rows["sound_flag"] = *sound ? "bool 1" : "bool 0";
        for (int id = 1; trophies && id <= kTrophies; ++id) {
            const std::string key = "trophy" + std::to_string(id);
            rows[key + "_x"] = "int " + std::to_string(trophy(id).x);
            rows[key + "_y"] = "int " + std::to_string(trophy(id).y);
            rows[key + "_open"] = trophy(id).open ? "bool 1" : "bool 0";
        }
        return rows;
    }
};

std::string describe(const Rows& rows) {
    std::string text;
    for (const auto& [key, value] : rows) text += (text.empty() ? "" : ", ") + key + " " + value;
    return text.empty() ? "nothing" : text;
}

std::string describe(const Progress& progress) {
    return describe(progress.rows());
}

std::string readText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The café from its start to the trophy room, as cafe.script plays it after its seed and the
// wait for the home screen, without its pictures: trophy 1 won for real.
std::string cafeScript() {
    std::istringstream lines(readText(QUILLORA_E2E_DIR "/cafe.script"));
    std::string script;
    bool started = false;
    for (std::string line; std::getline(lines, line);) {
        started = started || line.rfind("goto 5", 0) == 0;
        if (started && line.rfind("screenshot ", 0) != 0) script += line + "\n";
    }
    return script;
}

// One run of the game: the script it plays and, in order, the states of the progress it passes
// through, from the one it starts from. A save that changes nothing adds no state.
class Session {
public:
    // Plays from start: checks that the game found start, changes the progress (the café and
    // the make-up won in play, trophies 3 and 4 with the fixture, the sound switched, trophies
    // moved in the room, as random chooses) and checks the progress it ends with.
    Session(const Progress& start, std::mt19937& random, const std::string& cafe);

    const std::string& script() const { return script_; }
    const std::vector<Progress>& states() const { return states_; }

private:
    void saved(const Progress& next) {
        now_ = next;
        if (!(next == states_.back())) states_.push_back(next);
    }
    void expectProgress();
    void win(int id);
    void placeInRoom();
    void switchSound(int times);
    void moveTrophy(int id, std::mt19937& random);

    std::string script_;
    std::vector<Progress> states_;
    Progress now_;
};

Session::Session(const Progress& start, std::mt19937& random, const std::string& cafe)
    : states_{start}, now_(start) {
    // The global buttons save the sound switch as they find it when the game starts.
    Progress launched = now_;
    launched.sound = now_.sound.value_or(true);
    saved(launched);
    script_ += "seed 5\nwait 4\nexpect scene 2\n";
    expectProgress();
    if (!now_.trophy(1).open) {
        // The café ends in the trophy room, after the trophy's celebration.
        script_ += cafe;
        win(1);
        placeInRoom();
    }
    script_ += "set state SelectRole 2\ngoto 4\nwait 3\nexpect scene 4\n";
    switchSound(1 + static_cast<int>(random() % 3));
    if (!now_.trophy(2).open) {
        // Won on entering the make-up from the girl's map; its arrival shows an interstitial.
        script_ +=
            "tap @main/step#2\nwait 4\nexpect scene 6\ntap desktop_interstitial/close\n"
            "expect trophy 2 open\n";
        win(2);
    }
    for (int id : {3, 4}) {
        if (now_.trophy(id).open) continue;
        script_ += "set trophy " + std::to_string(id) + " open\n";
        win(id);
    }
    script_ += "goto 12\nwait 3.5\nexpect scene 12\n";
    placeInRoom();
    const int actions = 4 + static_cast<int>(random() % 4);
    for (int i = 0; i < actions; ++i) {
        if (random() % 4 == 0) {
            switchSound(1);
        } else {
            moveTrophy(1 + static_cast<int>(random() % kTrophies), random);
        }
    }
    expectProgress();
}

void Session::expectProgress() {
    for (int id = 1; id <= kTrophies; ++id) {
        script_ += "expect trophy " + std::to_string(id) +
                   (now_.trophy(id).open ? " open\n" : " closed\n");
    }
    for (const auto& [key, row] : now_.rows()) {
        const std::string value = row.substr(row.find(' ') + 1);
        const bool isBool = row.rfind("bool ", 0) == 0;
        script_ += "expect pref " + key + " " +
                   (isBool ? (value == "1" ? "true" : "false") : value) + "\n";
    }
}

void Session::win(int id) {
    Progress next = now_;
    Trophy trophy = now_.trophy(id);
    trophy.open = true;
    // The game saves all four trophies at every change: the others as they are, by default.
    next.setTrophy(id, trophy);
    saved(next);
}

// The room saves the scene file's place of every won trophy that has none yet, one by one.
void Session::placeInRoom() {
    for (int id = 1; id <= kTrophies; ++id) {
        const Trophy trophy = now_.trophy(id);
        if (!trophy.open || trophy.x != 0 || trophy.y != 0) continue;
        Progress next = now_;
        next.setTrophy(id, {kShelf[id - 1][0], kShelf[id - 1][1], true});
        saved(next);
    }
}

void Session::switchSound(int times) {
    auto button = [this] {
        return std::string("@buttons/mainbtn_music_") + (*now_.sound ? "on" : "off");
    };
    script_ += "tap @buttons/mainbtn_set_on\nwait 0.5\n";
    for (int i = 0; i < times; ++i) {
        script_ += "expect visible " + button() + "\ntap " + button() + "\nwait 0.3\n";
        Progress next = now_;
        next.sound = !*now_.sound;
        saved(next);
    }
    // The open column takes every touch: closed again, so the next touch reaches the screen.
    script_ += "expect visible " + button() + "\ntap @buttons/mainbtn_set_off\nwait 0.5\n";
}

// Touches in whole window points, so the trophy ends exactly where the finger is lifted.
void Session::moveTrophy(int id, std::mt19937& random) {
    const Trophy from = now_.trophy(id);
    std::uniform_int_distribution<int> xs(kMinX, kMaxX);
    std::uniform_int_distribution<int> ys(kMinY, kMaxY);
    int x = 0;
    int y = 0;
    for (bool clear = false; !clear;) {
        x = xs(random);
        y = ys(random);
        // Both coordinates change, so that a place half saved is no place the run passes.
        clear = x != from.x && y != from.y;
        for (int other = 1; other <= kTrophies && clear; ++other) {
            const Trophy o = now_.trophy(other);
            clear = other == id || std::abs(o.x - x) >= kApartX || std::abs(o.y - y) >= kApartY;
        }
    }
    auto point = [](int px, int py) { return std::to_string(px) + " " + std::to_string(py); };
    script_ += "down " + point(from.x, from.y) + "\nwait 0.05\n";
    for (int step = 1; step <= 3; ++step) {
        script_ += "move " +
                   point(from.x + (x - from.x) * step / 3, from.y + (y - from.y) * step / 3) +
                   "\nwait 0.05\n";
    }
    script_ += "up " + point(x, y) + "\nwait 0.2\n";
    Progress next = now_;
    next.setTrophy(id, {x, y, true});
    saved(next);
}

// The progress each "saved progress" line of a log promises, in order, each on the one before,
// from the progress the run started with. Only whole lines count.
std::vector<Progress> promises(const std::string& log, Progress progress) {
    static const std::regex sound(R"(saved progress: sound (on|off)$)");
    static const std::regex trophies(R"(saved progress: trophies (.*)$)");
    static const std::regex trophy(R"((\d+) (won|not won) at \((-?\d+), (-?\d+)\))");
    std::vector<Progress> promised;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line) && !lines.eof();) {
        std::smatch match;
        if (std::regex_search(line, match, sound)) {
            progress.sound = match[1] == "on";
        } else if (std::regex_search(line, match, trophies)) {
            const std::string list = match[1];
            for (std::sregex_iterator it(list.begin(), list.end(), trophy), end; it != end; ++it) {
                progress.setTrophy(std::stoi((*it)[1]),
                                   {std::stoi((*it)[3]), std::stoi((*it)[4]), (*it)[2] == "won"});
            }
        } else {
            continue;
        }
        promised.push_back(progress);
    }
    return promised;
}

// What the store in the data folder holds, read with SQLite from a copy of its file and log:
// what the next start of the game finds, while the folder stays as the run left it.
Rows readStore(const std::string& data, const std::string& scratch, std::string& problem) {
    fs::remove_all(scratch);
    fs::create_directories(scratch);
    const std::string copy = scratch + "/" + kStoreName;
    for (const std::string suffix : {"", "-wal"}) {
        const fs::path file = fs::path(data) / (kStoreName + suffix);
        if (fs::exists(file)) fs::copy_file(file, copy + suffix);
    }
    Rows rows;
    if (!fs::exists(copy)) return rows;
    sqlite3* raw = nullptr;
    const int opened = sqlite3_open_v2(copy.c_str(), &raw, SQLITE_OPEN_READWRITE, nullptr);
    std::unique_ptr<sqlite3, decltype(&sqlite3_close)> db(raw, &sqlite3_close);
    auto each = [&](const char* sql, const std::function<void(sqlite3_stmt*)>& row) {
        sqlite3_stmt* statement = nullptr;
        if (sqlite3_prepare_v2(raw, sql, -1, &statement, nullptr) != SQLITE_OK) {
            problem = std::string(sql) + ": " + sqlite3_errmsg(raw);
            return;
        }
        int rc = SQLITE_ROW;
        while ((rc = sqlite3_step(statement)) == SQLITE_ROW) row(statement);
        if (rc != SQLITE_DONE) problem = std::string(sql) + ": " + sqlite3_errmsg(raw);
        sqlite3_finalize(statement);
    };
    auto text = [](sqlite3_stmt* statement, int column) {
        const unsigned char* value = sqlite3_column_text(statement, column);
        return value ? std::string(reinterpret_cast<const char*>(value)) : std::string("NULL");
    };
    if (opened != SQLITE_OK) {
        problem = std::string("cannot open it: ") + sqlite3_errstr(opened);
        return rows;
    }
    each("PRAGMA quick_check", [&](sqlite3_stmt* row) {
        if (text(row, 0) != "ok") problem += "damaged: " + text(row, 0) + "; ";
    });
    bool hasTable = false;
    each("SELECT 1 FROM sqlite_master WHERE name = 'preferences'",
         [&](sqlite3_stmt*) { hasTable = true; });
    // A store killed while it was being created holds no table yet.
    if (!hasTable) return rows;
    each("SELECT key, kind, value FROM preferences",
         [&](sqlite3_stmt* row) { rows[text(row, 0)] = text(row, 1) + " " + text(row, 2); });
    return rows;
}

// Lines where the game reports trouble with its saved progress.
std::string storeProblems(const std::string& log) {
    std::istringstream lines(log);
    std::string problems;
    for (std::string line; std::getline(lines, line);) {
        const bool trouble =
            line.find("[quillora warning]") == 0 || line.find("[quillora error]") == 0;
        if (trouble && (line.find("preferences") != std::string::npos ||
                        line.find("saved progress") != std::string::npos)) {
            problems += line + "\n";
        }
    }
    return problems;
}

class SavedProgressTest : public ::testing::Test {
protected:
    struct Played {
        std::string output;
        int status = 0;
        Seconds took{};
    };

    // Plays a script on the data folder (as the player when asked) to its end, or kills it
    // after killAfter, or once its output says what killOnceSaid looks for.
    Played play(const std::string& data, const std::string& script,
                std::optional<Seconds> killAfter, bool asPlayer = false,
                const std::function<bool(const std::string&)>& killOnceSaid = nullptr) {
        const std::string scriptPath = folder_.write("session.script", script);
        chmod(scriptPath.c_str(), 0644);
        const std::string log = folder_.path("session.log");
        Played played;
        const auto start = Clock::now();
        QuilloraProcess game(
            {"--headless", "--software", "--mute", "--data", data, "--script", scriptPath}, log,
            {.asPlayer = asPlayer});
        if (killAfter) {
            std::this_thread::sleep_until(start +
                                          std::chrono::duration_cast<Clock::duration>(*killAfter));
            played.status = game.killNow();
        } else if (killOnceSaid) {
            while (!killOnceSaid(game.output()) && !game.hasEnded(played.status) &&
                   Clock::now() - start < kPatience) {
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
            played.status = game.killNow();
        } else if (!game.waitForEnd(played.status, kPatience)) {
            ADD_FAILURE() << "the game still runs after " << kPatience.count() << " s";
            played.status = game.killNow();
        }
        played.took = Clock::now() - start;
        played.output = game.output();
        return played;
    }

    // Plays a session on the data folder, killed after killAfter unless it is empty, and checks
    // the store the run left against the states the session passes through and what the game
    // reported saved. Gives the state found, which the next session starts from.
    Progress playSession(const std::string& data, const Session& session,
                         std::optional<Seconds> killAfter, Seconds* took = nullptr) {
        const std::vector<Progress>& states = session.states();
        const Played played = play(data, session.script(), killAfter);
        if (took) *took = played.took;
        const bool killed = WIFSIGNALED(played.status) && WTERMSIG(played.status) == SIGKILL;
        const std::string context =
            "\n--- its output:\n" + played.output + "--- its script:\n" + session.script();
        if (!killed) {
            EXPECT_TRUE(WIFEXITED(played.status) && WEXITSTATUS(played.status) == 0)
                << "the run failed, status " << played.status << context;
        }
        // A script line that failed before the kill ends the run at once, with this on stderr.
        EXPECT_EQ(played.output.find("quillora: line"), std::string::npos) << context;
        EXPECT_EQ(storeProblems(played.output), "") << context;
        std::error_code unmade;  // a run killed at once has not made the folder yet
        for (const auto& entry : fs::directory_iterator(data, unmade)) {
            EXPECT_EQ(entry.path().filename().string().find(".broken-"), std::string::npos)
                << "a store the game left was taken for a damaged one" << context;
        }

        // Each line is written after its commit, so the state the last line promises is in the
        // store, or else the next one, when the kill came between a commit and its line; never
        // an older state (a save lost) nor a mixture of two (a change half made).
        std::size_t promised = 0;
        for (const Progress& promise : promises(played.output, states.front())) {
            if (promise == states[promised]) continue;
            if (promised + 1 < states.size() && promise == states[promised + 1]) {
                ++promised;
                continue;
            }
            ADD_FAILURE() << "the game reported saving " << describe(promise)
                          << ", which its run does not pass after " << describe(states[promised])
                          << context;
            return states.front();
        }
        std::string problem;
        const Rows stored = readStore(data, folder_.path("copy"), problem);
        EXPECT_EQ(problem, "") << context;
        std::size_t found = promised;
        if (promised + 1 < states.size() && stored == states[promised + 1].rows()) {
            found = promised + 1;
            ++caughtBeforeTheirLine_;
        }
        EXPECT_EQ(stored, states[found].rows())
            << "the store holds " << describe(stored) << ";\nthe game last reported saving "
            << describe(states[promised])
            << (promised + 1 < states.size()
                    ? ";\nthe run's next state is " + describe(states[promised + 1])
                    : std::string())
            << context;
        if (!killed) {
            EXPECT_EQ(found + 1, states.size())
                << "a whole run saved less than it played" << context;
        }
        if (killed) ++killed_;
        if (killAfter && !killed) ++endedFirst_;
        return states[found];
    }

    TempFolder folder_;
    int killed_ = 0;
    int endedFirst_ = 0;  // of the runs to be killed
    int caughtBeforeTheirLine_ = 0;
};

unsigned chooseSeed() {
    if (const char* given = std::getenv("QUILLORA_SEED")) {
        return static_cast<unsigned>(std::strtoul(given, nullptr, 10));
    }
    return std::random_device()();
}

TEST_F(SavedProgressTest, KilledAtAnyMomentItKeepsWhatItSavedAndNoChangeHalfMade) {
    const unsigned seed = chooseSeed();
    std::printf("seed %u (QUILLORA_SEED=%u makes the same choices again)\n", seed, seed);
    RecordProperty("seed", std::to_string(seed));
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const std::string cafe = cafeScript();

    // Played whole first, on a fresh folder and then on what that left, to learn how long a
    // run takes here with the café and without it: the kills fall within that time.
    Seconds first{};
    Seconds again{};
    {
        const std::string data = folder_.path("whole");
        Progress progress;
        progress = playSession(data, Session(progress, random, cafe), std::nullopt, &first);
        playSession(data, Session(progress, random, cafe), std::nullopt, &again);
        ASSERT_FALSE(HasFailure());
    }
    std::uniform_real_distribution<double> share(0, kLatestKill);
    for (int chain = 0; chain < kChains; ++chain) {
        const std::string data = folder_.path("chain" + std::to_string(chain));
        Progress progress;
        for (int kill = 0; kill < kKillsPerChain; ++kill) {
            SCOPED_TRACE("folder " + std::to_string(chain) + ", kill " + std::to_string(kill));
            const Session session(progress, random, cafe);
            const Seconds whole = progress.trophy(1).open ? again : first;
            progress = playSession(data, session, whole * share(random));
            ASSERT_FALSE(HasFailure());
        }
        // The last kill's progress found by a run that then plays to its end.
        SCOPED_TRACE("folder " + std::to_string(chain) + ", played to the end");
        playSession(data, Session(progress, random, cafe), std::nullopt);
        ASSERT_FALSE(HasFailure());
    }
    std::printf(
        "%d runs killed (%d between a save and its log line), %d ended first; a whole run "
        "took %.2f s with the café, %.2f s without\n",
        killed_, caughtBeforeTheirLine_, endedFirst_, first.count(), again.count());
}

// What a data folder holds: every entry with its size, so an untouched folder can be told.
std::map<std::string, std::uintmax_t> contents(const std::string& folder) {
    std::map<std::string, std::uintmax_t> entries;
    std::error_code ec;
    for (const auto& entry : fs::recursive_directory_iterator(folder, ec)) {
        entries[entry.path().string()] = entry.is_regular_file() ? entry.file_size() : 0;
    }
    return entries;
}

TEST_F(SavedProgressTest, ADataFolderItCannotUseStartsTheGameFromDefaultsAndItStillPlays) {
    struct Damage {
        const char* name;
        // Makes the data folder at path, spoilt; gives what the game is started with as --data.
        std::function<std::string(const std::string& path)> spoil;
        bool asPlayer;       // needs a player's rights: root may write whatever the modes say
        const char* report;  // the log line that says what happened, a regular expression
        bool savesBeside;    // the damaged store is moved aside and a fresh one saves again
    };
    const std::string garbage = "\x01\x02 these bytes are no preferences store \xfe\xff";
    const std::vector<Damage> cases = {
        {"a garbage preferences file",
         [&](const std::string& path) {
             folder_.write(fs::path(path).filename().string() + "/" + kStoreName, garbage);
             return path;
         },
         false, "not a database; moved it to \"[^\"]*\\.broken-1\" and starting from defaults",
         true},
        {"a folder in the preferences file's place",
         [&](const std::string& path) {
             folder_.write(fs::path(path).filename().string() + "/" + kStoreName + "/note", "x");
             return path;
         },
         false, "not a regular file; moved it to \"[^\"]*\\.broken-1\" and starting from defaults",
         true},
        {"a data folder under a file, so it cannot be made",
         [&](const std::string& path) {
             folder_.write(fs::path(path).filename().string(), "a file, not a folder");
             return path + "/data";
         },
         false, "cannot create the folder of \"[^\"]*\"; keeping preferences in memory", false},
        {"a data folder the player may not write",
         [&](const std::string& path) {
             fs::create_directories(path);
             chmod(path.c_str(), 0555);
             return path;
         },
         true, "cannot use \"[^\"]*\" \\(.*\\); keeping preferences in memory", false},
        {"a garbage preferences file in a data folder the player may not write",
         [&](const std::string& path) {
             folder_.write(fs::path(path).filename().string() + "/" + kStoreName, garbage);
             chmod(path.c_str(), 0555);
             return path;
         },
         true,
         "not a database, and it cannot be moved to \"[^\"]*\\.broken-1\": [^;]*; keeping "
         "preferences in memory for this run",
         false},
    };
    // Everything the player runs reads its script from here.
    chmod(folder_.root().c_str(), 0755);
    std::mt19937 random(1);
    const std::string cafe = cafeScript();
    for (const Damage& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = folder_.path(std::string("case") + std::to_string(&c - &cases[0]));
        const std::string data = c.spoil(path);
        if (c.asPlayer && geteuid() != 0 && access(data.c_str(), W_OK) == 0) {
            std::printf("skipped \"%s\": this user may write the folder all the same\n", c.name);
            continue;
        }
        const auto before = contents(path);
        const Session session(Progress{}, random, cafe);
        const Played played = play(data, session.script(), std::nullopt, c.asPlayer);
        if (WIFEXITED(played.status) &&
            WEXITSTATUS(played.status) == QuilloraProcess::kCannotBecomePlayer) {
            std::printf("skipped \"%s\": cannot leave the root user here\n", c.name);
            continue;
        }
        const std::string context = "\n--- its output:\n" + played.output;
        EXPECT_TRUE(WIFEXITED(played.status) && WEXITSTATUS(played.status) == 0)
            << "the game does not play, status " << played.status << context;
        EXPECT_TRUE(std::regex_search(played.output, std::regex(c.report))) << context;
        const std::vector<Progress> promised = promises(played.output, Progress{});
        if (!c.savesBeside) {
            EXPECT_TRUE(promised.empty()) << "it claims to have saved" << context;
            EXPECT_EQ(contents(path), before) << "it changed the folder it cannot use";
            continue;
        }
        ASSERT_FALSE(promised.empty()) << context;
        EXPECT_EQ(promised.back(), session.states().back()) << context;
        std::string problem;
        EXPECT_EQ(readStore(data, folder_.path("copy"), problem), session.states().back().rows());
        EXPECT_EQ(problem, "");
        const std::string broken = data + "/" + kStoreName + ".broken-1";
        EXPECT_TRUE(fs::is_directory(broken) ? fs::exists(broken + "/note")
                                             : readText(broken) == garbage)
            << "the damaged store is not kept as it was";
    }
}

TEST_F(SavedProgressTest, AStoreThePlayerMayNotWriteIsReadWholeAndTheGamePlaysWithoutSaving) {
    chmod(folder_.root().c_str(), 0755);
    std::mt19937 random(2);
    const std::string cafe = cafeScript();
    const std::string data = folder_.path("data");
    // Progress saved, the newest of it only in the log beside the store, as a kill leaves it.
    const Session earlier(Progress{}, random, cafe);
    const Progress saved = earlier.states().back();
    std::string script = earlier.script();
    for (int i = 0; i < 30; ++i) script += "wait 3600\n";
    const Played killed = play(data, script, std::nullopt, false, [&](const std::string& output) {
        const std::vector<Progress> promised = promises(output, Progress{});
        return !promised.empty() && promised.back() == saved;
    });
    ASSERT_TRUE(WIFSIGNALED(killed.status)) << killed.output;
    ASSERT_TRUE(fs::exists(data + "/" + kStoreName + "-wal"));
    for (const auto& entry : fs::directory_iterator(data)) chmod(entry.path().c_str(), 0444);
    chmod(data.c_str(), 0555);
    const auto before = contents(data);

    // The session checks first that the game found every value saved, then plays on.
    const Session session(saved, random, cafe);
    const Played played = play(data, session.script(), std::nullopt, true);
    chmod(data.c_str(), 0755);
    if (WIFEXITED(played.status) &&
        WEXITSTATUS(played.status) == QuilloraProcess::kCannotBecomePlayer) {
        GTEST_SKIP() << "cannot leave the root user here";
    }
    EXPECT_TRUE(WIFEXITED(played.status) && WEXITSTATUS(played.status) == 0) << played.output;
    EXPECT_TRUE(std::regex_search(
        played.output, std::regex("\"[^\"]*\" cannot be written; using the values it holds, and "
                                  "changes are kept in memory")))
        << played.output;
    EXPECT_TRUE(promises(played.output, saved).empty()) << "it claims to have saved";
    EXPECT_EQ(contents(data), before) << "it changed the store it may not write";
}

}  // namespace
