// The real executable stopped by SIGINT (Ctrl+C) and SIGTERM: it ends, with the exit status a
// shell expects, its recording written and its preferences closed.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/e2e/QuilloraProcess.h"
#include "tests/support/TempFolder.h"

namespace {

using qe::test::QuilloraProcess;
using Clock = std::chrono::steady_clock;
// Generous: a run under the sanitizers starts slowly. Nothing here measures how fast it ends.
constexpr auto kPatience = std::chrono::seconds(60);
constexpr auto kPoll = std::chrono::milliseconds(20);

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// Waits until ready() holds, or the patience runs out.
bool waitUntil(const std::function<bool()>& ready) {
    const auto deadline = Clock::now() + kPatience;
    while (Clock::now() < deadline) {
        if (ready()) return true;
        std::this_thread::sleep_for(kPoll);
    }
    return false;
}

struct Case {
    const char* run;
    std::vector<std::string> args;  // after --data DIR
    bool window;
    int signal;
    const char* recording;  // the file the run must have written, or null
};

TEST(StopSignalTest, TheAppEndsCleanlyWithTheShellsStatus) {
    const std::string script = [] {
        std::string text;
        for (int i = 0; i < 30; ++i) text += "wait 3600\n";
        return text;
    }();
    const Case cases[] = {
        {"headless", {"--headless", "--software", "--seconds", "100000"}, false, SIGINT, nullptr},
        {"headless", {"--headless", "--software", "--seconds", "100000"}, false, SIGTERM, nullptr},
        {"a script",
         {"--headless", "--software", "--script", "long.script"},
         false,
         SIGINT,
         nullptr},
        {"the monkey", {"--headless", "--software", "--monkey", "100000"}, false, SIGTERM, nullptr},
        {"recording",
         {"--software", "--mute", "--record", "played.script"},
         true,
         SIGINT,
         "played.script"},
        {"recording",
         {"--software", "--mute", "--record", "played.script"},
         true,
         SIGTERM,
         "played.script"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.run) + ", signal " + std::to_string(c.signal));
        qe::test::TempFolder folder;
        folder.write("long.script", script);
        const std::string data = folder.path("data");
        std::vector<std::string> args{"--data", data};
        for (const std::string& arg : c.args) {
            const bool file = arg.ends_with(".script");
            args.push_back(file ? folder.path(arg) : arg);
        }
        const std::string log = folder.path("output.log");
        QuilloraProcess app(args, log, {.window = c.window});
        ASSERT_GT(app.pid(), 0);
        // Playing once the preferences are open: SQLite keeps its log beside them meanwhile.
        const std::string wal = data + "/preferences.sqlite-wal";
        ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(wal); })) << app.output();

        // A moment into its frames (nothing below depends on how long this is).
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(app.pid(), c.signal), 0);
        int status = 0;
        ASSERT_TRUE(app.waitForEnd(status, kPatience)) << "still running after the signal\n"
                                                       << app.output();
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << app.output();
        EXPECT_TRUE(std::filesystem::exists(data + "/preferences.sqlite"));
        EXPECT_FALSE(std::filesystem::exists(wal)) << "the preferences were not closed";
        if (c.recording) {
            const std::string recorded = readFile(folder.path(c.recording));
            EXPECT_NE(recorded.find("\nseed "), std::string::npos) << recorded;
        }
    }
}

}  // namespace
