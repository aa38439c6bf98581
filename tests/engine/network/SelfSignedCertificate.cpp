#include "tests/engine/network/SelfSignedCertificate.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>

#include <filesystem>
#include <vector>

extern char** environ;

namespace qe::test {

SelfSignedCertificate::SelfSignedCertificate() {
    const std::string key = keyPath();
    const std::string certificate = certificatePath();
    // P-256 keeps the server's side of each handshake cheap; the IP name is what the client
    // checks the host against.
    std::vector<std::string> words = {"openssl",
                                      "req",
                                      "-x509",
                                      "-newkey",
                                      "ec",
                                      "-pkeyopt",
                                      "ec_paramgen_curve:prime256v1",
                                      "-nodes",
                                      "-days",
                                      "2",
                                      "-subj",
                                      "/CN=127.0.0.1",
                                      "-addext",
                                      "subjectAltName=IP:127.0.0.1",
                                      "-keyout",
                                      key,
                                      "-out",
                                      certificate};
    std::vector<char*> argv;
    for (std::string& word : words) argv.push_back(word.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    int status = 0;
    const bool ran = posix_spawnp(&child, "openssl", &quiet, nullptr, argv.data(), environ) == 0 &&
                     waitpid(child, &status, 0) == child;
    posix_spawn_file_actions_destroy(&quiet);
    made_ = ran && WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(key) &&
            std::filesystem::exists(certificate);
}

}  // namespace qe::test
