/*
 * Starts the game with fork and execv, sends its output to the log and collects its wait status
 * once. The parent polls or kills through pid_, and ended_ records that the child was reaped,
 * after which status_ is final.
 */
#include "tests/e2e/QuilloraProcess.h"

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

#include "tests/support/Player.h"

namespace qe::test {

namespace {
constexpr auto kPoll = std::chrono::milliseconds(2);
}

QuilloraProcess::QuilloraProcess(const std::vector<std::string>& args, const std::string& log,
                                 Setup setup)
    : log_(log) {
    // Emptied before the child starts, so that what a child killed at once leaves is its own.
    const int out = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    pid_ = fork();
    if (pid_ != 0) {
        if (out >= 0) close(out);
        return;
    }
    // An ignored signal stays ignored across execv.
    std::signal(SIGINT, SIG_IGN);
    std::signal(SIGQUIT, SIG_IGN);
    if (out < 0) _exit(126);
    // The duplicates lack the close-on-exec flag that out carries, so they alone survive execv.
    dup2(out, STDOUT_FILENO);
    dup2(out, STDERR_FILENO);
    if (setup.window) setenv("SDL_VIDEODRIVER", "dummy", 1);
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    if (setup.asPlayer && !becomePlayer()) _exit(kCannotBecomePlayer);
    std::vector<std::string> all{QUILLORA_EXECUTABLE};
    all.insert(all.end(), args.begin(), args.end());
    std::vector<char*> argv;
    // The pointers lead into the strings of all, which must not change before execv.
    for (std::string& arg : all) argv.push_back(arg.data());
    argv.push_back(nullptr);
    execv(argv[0], argv.data());
    // Reached only when execv fails; _exit leaves the buffers copied from the parent unflushed.
    _exit(127);
}

QuilloraProcess::~QuilloraProcess() {
    if (pid_ > 0 && !ended_) killNow();
}

bool QuilloraProcess::hasEnded(int& status) {
    // Once reaped, the pid may go to another process, so it is not waited for again.
    if (!ended_ && pid_ > 0 && waitpid(pid_, &status_, WNOHANG) == pid_) ended_ = true;
    status = status_;
    return ended_;
}

bool QuilloraProcess::waitForEnd(int& status, std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (!hasEnded(status)) {
        if (std::chrono::steady_clock::now() >= deadline) return false;
        std::this_thread::sleep_for(kPoll);
    }
    return true;
}

int QuilloraProcess::killNow() {
    // After a failed fork pid_ is −1, and kill with −1 would signal every process this user may
    // signal.
    if (pid_ > 0 && !ended_) {
        kill(pid_, SIGKILL);
        if (waitpid(pid_, &status_, 0) == pid_) ended_ = true;
    }
    return status_;
}

std::string QuilloraProcess::output() const {
    std::ifstream in(log_);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace qe::test
