#pragma once
// The real quillora executable run as a child of a test, its output in a log file.

#include <sys/types.h>

#include <chrono>
#include <string>
#include <vector>

namespace qe::test {

class QuilloraProcess {
public:
    struct Setup {
        bool window = false;    // a window run: SDL's dummy video driver, so no display is needed
        bool asPlayer = false;  // with a player's rights rather than root's (Player.h)
    };
    // Its exit status when it was to run as the player and could not leave the root user.
    static constexpr int kCannotBecomePlayer = 125;

    // Starts quillora with args (after the executable), its standard output and error in log, as
    // a shell starts a background job: with SIGINT and SIGQUIT ignored. Always with SDL's dummy
    // audio driver.
    QuilloraProcess(const std::vector<std::string>& args, const std::string& log, Setup setup);
    ~QuilloraProcess();  // kills it if it still runs
    QuilloraProcess(const QuilloraProcess&) = delete;
    QuilloraProcess& operator=(const QuilloraProcess&) = delete;

    pid_t pid() const { return pid_; }
    // Whether it has ended, with its wait status when it has; does not wait.
    bool hasEnded(int& status);
    // Waits up to patience for it to end; false if it still runs.
    bool waitForEnd(int& status, std::chrono::milliseconds patience);
    // Ends it with SIGKILL at once and gives its wait status, which says whether the kill ended
    // it or it had ended by itself just before.
    int killNow();
    // What it has written so far.
    std::string output() const;

private:
    pid_t pid_ = -1;
    bool ended_ = false;
    int status_ = 0;
    std::string log_;
};

}  // namespace qe::test
