// promo_server: a local promotion service on 127.0.0.1 for playing and testing the game's
// promotion kit; serves until stopped, or for as long as a program it starts runs.

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "tools/promo_server/PromoService.h"

// The process's environment, handed to posix_spawnp so that the started program inherits it.
extern char** environ;

namespace {

constexpr const char* kUsage =
    "usage: promo_server [--assets DIR] [--port N] [--package ID] [--log FILE]\n"
    "       promo_server [options] -- PROGRAM [ARGS...]\n"
    "\n"
    "Serves the promotion service's app list (six sample apps, their icons from the data set DIR\n"
    "and the app's own package ID, which the game leaves out) and accepts its three reports,\n"
    "on 127.0.0.1 only. Every request is written to stderr as a line, and to FILE when given.\n"
    "Without a PROGRAM it prints its base address and serves until stopped (port 0, the\n"
    "default, lets the system choose). With one, it starts PROGRAM with every @PROMO_URL@ in\n"
    "its arguments replaced by the base address, serves while it runs, and exits with its\n"
    "status.\n";

constexpr const char* kUrlWord = "@PROMO_URL@";

struct Options {
    std::string assets = QUILLORA_DEFAULT_ASSETS_DIR;
    std::string package = QUILLORA_PROMO_PACKAGE;
    std::string log;
    int port = 0;
    std::vector<std::string> program;
};

// Reads options as pairs of name and value, so a name with nothing after it fails, as does an
// unknown name. A bare "--" ends the options, and at least one word must follow it. For example,
// "--port 80 -- game -x" gives port 80 and the program {"game", "-x"}.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--") {
            o.program.assign(argv + i + 1, argv + argc);
            return !o.program.empty();
        }
        if (i + 1 >= argc) return false;
        const std::string v = argv[++i];
        if (a == "--assets") {
            o.assets = v;
        } else if (a == "--package") {
            o.package = v;
        } else if (a == "--log") {
            o.log = v;
        } else if (a == "--port") {
            // from_chars stops at the first character that does not fit a number, so end must
            // reach the end of the text: "80x" yields 80 but is refused.
            const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), o.port);
            if (ec != std::errc() || end != v.data() + v.size() || o.port < 0 || o.port > 65535)
                return false;
        } else {
            return false;
        }
    }
    return true;
}

// Starts the program without a shell; 0 when it could not be started.
pid_t start(std::vector<std::string> words, const std::string& base) {
    for (std::string& word : words) {
        // The search goes on behind the inserted address, so inserted text is not scanned again.
        // With base B, "a=@PROMO_URL@x" becomes "a=Bx".
        for (std::size_t at = word.find(kUrlWord); at != std::string::npos;
             at = word.find(kUrlWord, at + base.size())) {
            word.replace(at, std::string(kUrlWord).size(), base);
        }
    }
    // These pointers lead into the strings of words, so they are taken after the replacing, which
    // may move the text. The list must end with a null.
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv.data(), environ) != 0) return 0;
    return pid;
}

// Follows the shell's convention: an exit code passes through, and death by signal 9 gives 128 + 9
// = 137.
int exitStatusOf(int status) {
    if (WIFEXITED(status)) return WEXITSTATUS(status);
    if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
    return 1;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return 2;
    }
    std::ofstream logFile;
    if (!options.log.empty()) {
        logFile.open(options.log);
        if (!logFile) {
            std::fprintf(stderr, "promo_server: cannot write %s\n", options.log.c_str());
            return 1;
        }
    }
    quillora::PromoService service(options.assets, options.package);
    service.setLog([&logFile](const std::string& line) {
        std::fprintf(stderr, "promo_server: %s\n", line.c_str());
        if (logFile.is_open()) logFile << line << std::endl;
    });

    httplib::Server server;
    // Binds before any program starts, because the base address needs the port the system chose. A
    // fixed port that cannot be bound becomes -1 and fails the check below.
    const int port = options.port == 0
                         ? server.bind_to_any_port("127.0.0.1")
                         : (server.bind_to_port("127.0.0.1", options.port) ? options.port : -1);
    if (port <= 0) {
        std::fprintf(stderr, "promo_server: cannot listen on 127.0.0.1:%d\n", options.port);
        return 1;
    }
    const std::string base = "http://127.0.0.1:" + std::to_string(port) + "/";
    service.install(server);
    service.setBase(base);

    if (options.program.empty()) {
        std::printf("promo_server: serving %s\n", base.c_str());
        // The listen call below blocks, so without the flush a reader on a pipe would not see the
        // address while the server runs.
        std::fflush(stdout);
        return server.listen_after_bind() ? 0 : 1;
    }

    const pid_t child = start(options.program, base);
    if (child == 0) {
        std::fprintf(stderr, "promo_server: cannot start %s\n", options.program.front().c_str());
        return 1;
    }
    int status = 0;
    std::atomic<bool> listening{true};
    // The main thread is held in the listen call while the program runs, so a second thread waits
    // for the program and then stops the server.
    std::thread waiter([&] {
        waitpid(child, &status, 0);
        // stop() before the server's loop runs would be lost.
        while (listening && !server.is_running()) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        server.stop();
    });
    if (!server.listen_after_bind()) std::fputs("promo_server: the server stopped\n", stderr);
    // If the server never came to run, this ends the waiter's loop, which would otherwise keep the
    // join from returning.
    listening = false;
    // The waiter writes status, so it is read only after the join.
    waiter.join();
    return exitStatusOf(status);
}
