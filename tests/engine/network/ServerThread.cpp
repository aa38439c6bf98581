#include "tests/engine/network/ServerThread.h"

#include <chrono>

namespace qe::test {

ServerThread::ServerThread(httplib::Server& server) : server_(server) {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    // stop() before the loop runs would be lost and leave the thread blocked in accept.
    for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

ServerThread::~ServerThread() {
    server_.stop();
    thread_.join();
}

}  // namespace qe::test
