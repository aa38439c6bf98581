/*
 * Forks, lets the child measure and send its figures as text through a pipe, and parses them in
 * the parent. The child's exit status decides whether the text counts.
 */
#include "bench/table/ChildProcess.h"

#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace qe::bench {

std::optional<Figures> runInChildProcess(const char* what,
                                         const std::function<Figures()>& measure) {
    int fds[2];
    if (pipe(fds) != 0) return std::nullopt;
    // Output still buffered at the fork would be copied into the child and printed twice.
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0) return std::nullopt;
    if (child == 0) {
        close(fds[0]);
        const std::string text = measure().serialize();
        std::size_t written = 0;
        while (written < text.size()) {
            // A pipe may take only part of the text, so the loop goes on from what was written.
            const ssize_t n = write(fds[1], text.data() + written, text.size() - written);
            if (n <= 0) _exit(1);
            written += static_cast<std::size_t>(n);
        }
        close(fds[1]);
        std::fflush(nullptr);
        // Leaves without running the exit handlers and static destructors inherited from the
        // parent.
        _exit(0);
    }
    // While the parent held this end open, the read loop would never see the end of the data.
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<std::size_t>(n));
    close(fds[0]);
    int status = 0;
    // Waiting comes after reading: a child with more text than the pipe holds blocks until it is
    // read.
    waitpid(child, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        std::fprintf(stderr, "bench_table: the %s measurement failed\n", what);
        return std::nullopt;
    }
    return Figures::parse(text);
}

}  // namespace qe::bench
