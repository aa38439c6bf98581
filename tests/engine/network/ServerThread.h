#pragma once
// Runs a cpp-httplib server, plain or TLS, on 127.0.0.1 in a thread of its own while it lives.

#include <httplib.h>

#include <thread>

namespace qe::test {

class ServerThread {
public:
    // The server's routes must all be in place: they are read from the server's own threads.
    explicit ServerThread(httplib::Server& server);
    ~ServerThread();
    ServerThread(const ServerThread&) = delete;
    ServerThread& operator=(const ServerThread&) = delete;

    int port() const { return port_; }

private:
    httplib::Server& server_;
    int port_ = 0;
    std::thread thread_;
};

}  // namespace qe::test
