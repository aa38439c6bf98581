// The real executable stopped by SIGINT (Ctrl+C) and SIGTERM: it ends, with the exit status a
// shell expects, its recording written and its preferences closed.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tests/support/TempFolder.h"

namespace {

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

class Quillora {
public:
    // Starts quillora with its output in log, as a shell starts a background job: with SIGINT
    // and SIGQUIT ignored. A window run gets SDL's dummy video driver, so no display is needed.
    Quillora(const std::vector<std::string>& args, const std::string& log, bool window) {
        pid_ = fork();
        if (pid_ != 0) return;
        std::signal(SIGINT, SIG_IGN);
        std::signal(SIGQUIT, SIG_IGN);
        const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        if (out < 0) _exit(126);
        dup2(out, STDOUT_FILENO);
        dup2(out, STDERR_FILENO);
        if (window) setenv("SDL_VIDEODRIVER", "dummy", 1);
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        std::vector<std::string> all{QUILLORA_EXECUTABLE};
        all.insert(all.end(), args.begin(), args.end());
        std::vector<char*> argv;
        for (std::string& arg : all) argv.push_back(arg.data());
        argv.push_back(nullptr);
        execv(argv[0], argv.data());
        _exit(127);
    }
    ~Quillora() {
        if (pid_ <= 0 || ended_) return;
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    Quillora(const Quillora&) = delete;
    Quillora& operator=(const Quillora&) = delete;

    pid_t pid() const { return pid_; }
    // Waits (up to kPatience) for the process to end; false if it is still running.
    bool waitForEnd(int& status);

private:
    pid_t pid_ = -1;
    bool ended_ = false;
};

bool Quillora::waitForEnd(int& status) {
    ended_ = waitUntil([&] { return waitpid(pid_, &status, WNOHANG) == pid_; });
    return ended_;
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
        Quillora app(args, log, c.window);
        ASSERT_GT(app.pid(), 0);
        // Playing once the preferences are open: SQLite keeps its log beside them meanwhile.
        const std::string wal = data + "/preferences.sqlite-wal";
        ASSERT_TRUE(waitUntil([&] { return std::filesystem::exists(wal); })) << readFile(log);

        // A moment into its frames (nothing below depends on how long this is).
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ASSERT_EQ(kill(app.pid(), c.signal), 0);
        int status = 0;
        ASSERT_TRUE(app.waitForEnd(status)) << "still running after the signal\n" << readFile(log);
        ASSERT_TRUE(WIFEXITED(status)) << "ended by signal " << WTERMSIG(status);
        EXPECT_EQ(WEXITSTATUS(status), 128 + c.signal) << readFile(log);
        EXPECT_TRUE(std::filesystem::exists(data + "/preferences.sqlite"));
        EXPECT_FALSE(std::filesystem::exists(wal)) << "the preferences were not closed";
        if (c.recording) {
            const std::string recorded = readFile(folder.path(c.recording));
            EXPECT_NE(recorded.find("\nseed "), std::string::npos) << recorded;
        }
    }
}

}  // namespace
