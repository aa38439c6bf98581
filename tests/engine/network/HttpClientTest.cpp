#include "engine/network/HttpClient.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <fstream>
#include <memory>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/Director.h"
#include "tests/engine/network/SelfSignedCertificate.h"
#include "tests/engine/network/ServerThread.h"
#include "tests/support/LogCapture.h"
#include "tests/support/TempFolder.h"

namespace qe {
namespace {

using namespace std::chrono_literals;

constexpr std::size_t kCap = 64 * 1024;

// A loopback socket that listens but never accepts: the kernel completes the handshake, takes
// the request and nobody ever answers. Closing it instead leaves a port that refuses.
class SilentSocket {
public:
    SilentSocket() {
        fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof(address);
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (::bind(fd_, generic, length) == 0 && ::listen(fd_, 4) == 0 &&
            ::getsockname(fd_, generic, &length) == 0) {
            port_ = ntohs(address.sin_port);
        }
    }
    ~SilentSocket() { close(); }
    SilentSocket(const SilentSocket&) = delete;
    SilentSocket& operator=(const SilentSocket&) = delete;

    int port() const { return port_; }
    // Whether a caller's connection is waiting to be accepted, within a generous bound.
    bool hasCaller() const {
        pollfd listening{fd_, POLLIN, 0};
        return ::poll(&listening, 1, 10000) == 1;
    }
    void close() {
        if (fd_ >= 0) ::close(fd_);
        fd_ = -1;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

// A real server on 127.0.0.1 with the routes the tests need: plain HTTP, or HTTPS with the
// given certificate.
class LocalServer {
public:
    explicit LocalServer(const test::SelfSignedCertificate* tls = nullptr)
        : server_(tls ? std::make_unique<httplib::SSLServer>(tls->certificatePath().c_str(),
                                                             tls->keyPath().c_str())
                      : std::make_unique<httplib::Server>()),
          scheme_(tls ? "https" : "http") {
        httplib::Server& server = *server_;
        server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("hello body", "text/plain");
        });
        server.Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.Get("/tag", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_param_value("n"), "text/plain");
        });
        server.Get(R"(/status/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.status = std::stoi(req.matches[1]);
            res.set_content("status page", "text/plain");
        });
        server.Get(R"(/big/length/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(std::string(std::stoul(req.matches[1]), 'x'), "text/plain");
        });
        // Chunked, so no length is declared up front and only the write side can stop it.
        server.Get(
            R"(/big/chunked/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
                const std::size_t total = std::stoul(req.matches[1]);
                res.set_chunked_content_provider("text/plain", [total](std::size_t offset,
                                                                       httplib::DataSink& sink) {
                    if (offset >= total) {
                        sink.done();
                        return true;
                    }
                    const std::string piece(std::min<std::size_t>(16 * 1024, total - offset), 'x');
                    return sink.write(piece.data(), piece.size());
                });
            });
        server.Get(R"(/hop/(\d+))", [this](const httplib::Request& req, httplib::Response& res) {
            ++hits_;
            const int left = std::stoi(req.matches[1]);
            if (left == 0) {
                res.set_content("landed", "text/plain");
            } else {
                res.set_redirect("/hop/" + std::to_string(left - 1));
            }
        });
        server.Get("/loop", [this](const httplib::Request&, httplib::Response& res) {
            ++hits_;
            res.set_redirect("/loop");
        });
        server.Get("/to-file", [](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("file:///etc/hostname");
        });
        server.Get("/to-ftp", [this](const httplib::Request&, httplib::Response& res) {
            res.set_redirect("ftp://127.0.0.1:" + std::to_string(thread_->port()) + "/");
        });
        thread_ = std::make_unique<test::ServerThread>(server);
    }
    LocalServer(const LocalServer&) = delete;
    LocalServer& operator=(const LocalServer&) = delete;

    std::string url(const std::string& path) const {
        return scheme_ + "://127.0.0.1:" + std::to_string(thread_->port()) + path;
    }
    int hits() const { return hits_; }

private:
    std::unique_ptr<httplib::Server> server_;
    std::string scheme_;
    std::atomic<int> hits_{0};
    // Last, so the server stops before the state its routes use goes away.
    std::unique_ptr<test::ServerThread> thread_;
};

HttpRequest get(std::string url, std::string tag = "t") {
    HttpRequest request;
    request.url = std::move(url);
    request.tag = std::move(tag);
    return request;
}

class HttpClientTest : public ::testing::Test {
protected:
    HttpClientTest() {
        client.setTimeouts(5s, 10s);
        client.setBodyCap(kCap);
    }

    // Polls as a frame loop would until nothing is pending, within a fixed bound.
    void pollUntilIdle() {
        for (int i = 0; i < 20000 && client.pendingCount() > 0; ++i) {
            client.poll();
            std::this_thread::sleep_for(1ms);
        }
        ASSERT_EQ(client.pendingCount(), 0u) << "replies still pending";
    }

    // Also checks that the reply comes on the thread that polls, as a frame's would.
    HttpResponse fetch(HttpRequest request) {
        std::vector<HttpResponse> replies;
        const std::thread::id frameThread = std::this_thread::get_id();
        client.send(std::move(request), [&](const HttpResponse& r) {
            EXPECT_EQ(std::this_thread::get_id(), frameThread);
            replies.push_back(r);
        });
        pollUntilIdle();
        EXPECT_EQ(replies.size(), 1u);
        return replies.empty() ? HttpResponse{} : replies.front();
    }

    // Also keeps the expected failure lines out of the test output.
    test::LogCapture log;
    LocalServer server;
    // Made by the HTTPS tests; before the client, so the client closes its connections first
    // and the server need not wait for them to time out.
    std::unique_ptr<LocalServer> tls;
    HttpClient client;
};

TEST_F(HttpClientTest, DeliversStatusBodyAndTag) {
    struct Case {
        const char* name;
        HttpRequest::Method method;
        std::string path;
        std::string body;
        std::vector<std::string> headers;
        long status;
        std::string expectedBody;
    };
    const std::vector<Case> cases = {
        {"get", HttpRequest::Method::Get, "/hello", "", {}, 200, "hello body"},
        {"post echoes body and header",
         HttpRequest::Method::Post,
         "/echo",
         R"({"a":1})",
         {"Content-Type: application/json"},
         200,
         R"(application/json|{"a":1})"},
        {"post empty body",
         HttpRequest::Method::Post,
         "/echo",
         "",
         {"Content-Type: x/y"},
         200,
         "x/y|"},
        {"404 is a reply", HttpRequest::Method::Get, "/status/404", "", {}, 404, "status page"},
        {"500 is a reply", HttpRequest::Method::Get, "/status/500", "", {}, 500, "status page"},
        {"body exactly at the cap",
         HttpRequest::Method::Get,
         "/big/chunked/" + std::to_string(kCap),
         "",
         {},
         200,
         std::string(kCap, 'x')},
        {"three redirects are followed", HttpRequest::Method::Get, "/hop/3", "", {}, 200, "landed"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        HttpRequest request = get(server.url(c.path), c.name);
        request.method = c.method;
        request.body = c.body;
        request.headers = c.headers;
        const HttpResponse reply = fetch(std::move(request));
        EXPECT_EQ(reply.tag, c.name);
        EXPECT_EQ(reply.error, "");
        EXPECT_EQ(reply.status, c.status);
        EXPECT_EQ(reply.body, c.expectedBody);
        EXPECT_EQ(reply.succeeded(), c.status == 200);
    }
}

TEST_F(HttpClientTest, TransportFailuresComeBackAsErrors) {
    SilentSocket silent;
    SilentSocket closed;
    closed.close();
    struct Case {
        const char* name;
        std::string url;
        std::string errorPart;
        std::chrono::milliseconds total = 10s;
    };
    const std::vector<Case> cases = {
        {"declared body over the cap", server.url("/big/length/" + std::to_string(kCap + 1)),
         "cap of 65536 bytes"},
        {"chunked body over the cap", server.url("/big/chunked/" + std::to_string(8 * kCap)),
         "cap of 65536 bytes"},
        {"redirect to file", server.url("/to-file"), "Unsupported protocol"},
        {"redirect to ftp", server.url("/to-ftp"), "Unsupported protocol"},
        {"closed port", "http://127.0.0.1:" + std::to_string(closed.port()) + "/", "connect"},
        {"server never answers", "http://127.0.0.1:" + std::to_string(silent.port()) + "/",
         "Timeout", 200ms},
        {"TLS handshake never answered", "https://127.0.0.1:" + std::to_string(silent.port()) + "/",
         "Timeout", 200ms},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.setTimeouts(5s, c.total);
        const HttpResponse reply = fetch(get(c.url, c.name));
        EXPECT_EQ(reply.tag, c.name);
        EXPECT_NE(reply.error.find(c.errorPart), std::string::npos) << reply.error;
        EXPECT_EQ(reply.body, "");
        EXPECT_FALSE(reply.succeeded());
        EXPECT_EQ(log.count(std::string("'") + c.name + "'"), 1);
    }
}

TEST_F(HttpClientTest, RedirectLoopStopsAfterThreeHops) {
    const HttpResponse reply = fetch(get(server.url("/loop")));
    EXPECT_NE(reply.error.find("redirects"), std::string::npos) << reply.error;
    EXPECT_FALSE(reply.succeeded());
    EXPECT_EQ(server.hits(), 1 + 3);
}

TEST_F(HttpClientTest, OtherSchemesAreRefusedOnTheNextPollNotInsideSend) {
    const std::vector<std::string> urls = {
        "file:///etc/hostname",
        "ftp://127.0.0.1/",
        "gopher://127.0.0.1/",
        "127.0.0.1/no-scheme",
        "",
        "ht tp://space",
        "javascript:alert(1)",
        "data:text/plain,hi",
    };
    std::vector<HttpResponse> replies;
    for (const std::string& url : urls) {
        client.send(get(url, url), [&](const HttpResponse& r) { replies.push_back(r); });
    }
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(client.pendingCount(), urls.size());
    client.poll();
    ASSERT_EQ(replies.size(), urls.size());
    for (std::size_t i = 0; i < urls.size(); ++i) {
        SCOPED_TRACE(urls[i]);
        EXPECT_EQ(replies[i].tag, urls[i]);
        EXPECT_EQ(replies[i].status, 0);
        EXPECT_NE(replies[i].error, "");
    }
    EXPECT_EQ(client.pendingCount(), 0u);
}

TEST_F(HttpClientTest, LogLinesShowSchemeAndHostOnlyWithControlBytesEscaped) {
    SilentSocket closed;
    closed.close();
    const std::string port = std::to_string(closed.port());
    struct Case {
        const char* name;
        std::string url;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"failed", "http://user:secret@127.0.0.1:" + port + "/secret?secret=1#secret",
         "to 'http://127.0.0.1' failed"},
        {"refused scheme", "ftp://user:secret@127.0.0.1/secret", "to 'ftp://127.0.0.1' refused"},
        {"escape in path", "http://user:secret@127.0.0.1:" + port + "/\x1b]0;secret\x07",
         "to a malformed URL refused"},
        {"escape in host", "https://user:secret@evil\x1b[2J.example/",
         "to a malformed URL refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::size_t before = log.lines().size();
        EXPECT_FALSE(fetch(get(c.url, std::string(c.name) + "\x1b[1m")).succeeded());
        ASSERT_EQ(log.lines().size(), before + 1);
        const std::string& line = log.lines().back();
        EXPECT_NE(line.find(c.shown), std::string::npos) << line;
        EXPECT_NE(line.find(std::string(c.name) + "\\x1b[1m"), std::string::npos) << line;
        EXPECT_EQ(line.find("secret"), std::string::npos) << line;
        EXPECT_EQ(line.find("user"), std::string::npos) << line;
        EXPECT_TRUE(std::all_of(line.begin(), line.end(), [](char ch) {
            return static_cast<unsigned char>(ch) >= 0x20 && static_cast<unsigned char>(ch) < 0x7f;
        })) << line;
    }
}

TEST_F(HttpClientTest, ManyRequestsAtOnceEachGetTheirOwnReply) {
    constexpr int kRequests = 50;
    std::vector<HttpResponse> replies;
    for (int i = 0; i < kRequests; ++i) {
        const std::string n = std::to_string(i);
        client.send(get(server.url("/tag?n=" + n), n),
                    [&](const HttpResponse& r) { replies.push_back(r); });
    }
    EXPECT_EQ(client.pendingCount(), std::size_t{kRequests});
    pollUntilIdle();
    ASSERT_EQ(replies.size(), std::size_t{kRequests});
    std::vector<bool> seen(kRequests, false);
    for (const HttpResponse& reply : replies) {
        EXPECT_TRUE(reply.succeeded()) << reply.tag << ": " << reply.error;
        EXPECT_EQ(reply.body, reply.tag);
        const int n = std::stoi(reply.tag);
        EXPECT_FALSE(seen[n]) << "tag " << n << " answered twice";
        seen[n] = true;
    }
}

TEST_F(HttpClientTest, CallbackMaySendTheNextRequest) {
    std::vector<std::string> order;
    std::function<void(const HttpResponse&)> onReply = [&](const HttpResponse& r) {
        order.push_back(r.tag + ":" + r.body);
        if (order.size() < 3) {
            client.send(get(server.url("/tag?n=" + std::to_string(order.size())), r.tag + "+"),
                        onReply);
        }
    };
    client.send(get(server.url("/tag?n=0"), "a"), onReply);
    pollUntilIdle();
    EXPECT_EQ(order, (std::vector<std::string>{"a:0", "a+:1", "a++:2"}));
}

TEST_F(HttpClientTest, ThrowingCallbackIsLoggedAndLaterRepliesStillArrive) {
    int delivered = 0;
    client.send(get("file:///a", "std"),
                [](const HttpResponse&) { throw std::runtime_error("handler broke"); });
    client.send(get("file:///b", "other"), [](const HttpResponse&) { throw 7; });
    client.send(get("file:///c", "fine"), [&](const HttpResponse&) { ++delivered; });
    client.poll();
    EXPECT_EQ(delivered, 1);
    EXPECT_EQ(log.count("handler broke"), 1);
    EXPECT_EQ(log.count("handler for 'other' threw"), 1);
}

TEST_F(HttpClientTest, CancelAllFromCallbackDropsEverythingElse) {
    SilentSocket silent;
    int calls = 0;
    auto count = [&](const HttpResponse&) { ++calls; };
    client.send(get("http://127.0.0.1:" + std::to_string(silent.port()) + "/", "in flight"), count);
    client.send(get("file:///a", "cancels"), [&](const HttpResponse&) {
        ++calls;
        client.cancelAll();
    });
    client.send(get("file:///b", "dropped"), count);
    client.poll();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(client.pendingCount(), 0u);

    // The client is still usable afterwards.
    EXPECT_TRUE(fetch(get(server.url("/hello"))).succeeded());
    EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, DestroyingClientWithTransfersInFlightCallsNobody) {
    SilentSocket silent;
    int calls = 0;
    {
        HttpClient doomed;
        doomed.send(get("http://127.0.0.1:" + std::to_string(silent.port()) + "/"),
                    [&](const HttpResponse&) { ++calls; });
        doomed.send(get("http://127.0.0.1:" + std::to_string(silent.port()) + "/other"),
                    [&](const HttpResponse&) { ++calls; });
        // Connected and waiting, so the destructor has live sockets to tear down.
        ASSERT_TRUE(silent.hasCaller());
        for (int i = 0; i < 10; ++i) doomed.poll();
        EXPECT_EQ(doomed.pendingCount(), 2u);
    }
    EXPECT_EQ(calls, 0);
}

// Made once for the whole program: it runs the openssl tool.
const test::SelfSignedCertificate& certificate() {
    static const test::SelfSignedCertificate made;
    return made;
}

class HttpsClientTest : public HttpClientTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(certificate().made()) << "the openssl tool made no certificate";
        tls = std::make_unique<LocalServer>(&certificate());
        client.setCaFile(certificate().certificatePath());
    }
};

TEST_F(HttpsClientTest, TrustedServerAnswers) {
    const HttpResponse reply = fetch(get(tls->url("/hello"), "secure"));
    EXPECT_EQ(reply.tag, "secure");
    EXPECT_TRUE(reply.succeeded()) << reply.error;
    EXPECT_EQ(reply.body, "hello body");
}

TEST_F(HttpsClientTest, CertificateNotSignedByATrustedAuthorityFails) {
    const test::SelfSignedCertificate other;
    ASSERT_TRUE(other.made());
    struct Case {
        const char* name;
        std::string caFile;
    };
    const std::vector<Case> cases = {
        {"system store", ""},
        {"another authority", other.certificatePath()},
        {"missing CA file", other.keyPath() + ".absent"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        client.setCaFile(c.caFile);
        const HttpResponse reply = fetch(get(tls->url("/hello"), c.name));
        EXPECT_NE(reply.error.find("certificate"), std::string::npos) << reply.error;
        EXPECT_EQ(reply.status, 0);
        EXPECT_EQ(reply.body, "");
    }
}

TEST_F(HttpsClientTest, FramesGoOnWhileTheTlsSetUpIsHeld) {
    // The trusted authorities come through a pipe: whichever thread sets up the TLS session is
    // held inside libcurl, reading it, until the test writes them.
    const test::TempFolder folder;
    const std::string pipe = folder.path("authorities.pem");
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    client.setCaFile(pipe);
    std::vector<HttpResponse> replies;
    std::vector<std::thread::id> replyThreads;
    client.send(get(tls->url("/hello"), "held"), [&](const HttpResponse& r) {
        replies.push_back(r);
        replyThreads.push_back(std::this_thread::get_id());
    });

    // No poll until the pipe has a reader: the transfer must get there on another thread. A
    // writer can open the pipe without blocking only once someone reads it.
    int writer = -1;
    for (int i = 0; i < 20000 && writer < 0; ++i) {
        writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);
        if (writer < 0) std::this_thread::sleep_for(1ms);
    }
    ASSERT_GE(writer, 0) << "the request made no progress while no frame polled";

    // The TLS set-up is stuck in its read; frames are not.
    for (int i = 0; i < 100; ++i) client.poll();
    EXPECT_TRUE(replies.empty());
    EXPECT_EQ(client.pendingCount(), 1u);

    std::ostringstream authorities;
    authorities << std::ifstream(certificate().certificatePath()).rdbuf();
    const std::string text = authorities.str();
    EXPECT_EQ(::write(writer, text.data(), text.size()), static_cast<ssize_t>(text.size()));
    ::close(writer);
    pollUntilIdle();
    ASSERT_EQ(replies.size(), 1u);
    EXPECT_TRUE(replies[0].succeeded()) << replies[0].error;
    EXPECT_EQ(replies[0].body, "hello body");
    EXPECT_EQ(replyThreads[0], std::this_thread::get_id());
}

TEST(HttpClientSharedTest, SharedClientIsPolledByTheFrameLoop) {
    test::LogCapture log;
    Director& director = Director::getInstance();
    director.setClock(Director::Clock::Simulated);
    bool delivered = false;
    HttpClient::getInstance().send(get("file:///refused", "shared"),
                                   [&](const HttpResponse& r) { delivered = r.tag == "shared"; });
    EXPECT_FALSE(delivered);
    director.advance(director.getAnimationInterval());
    EXPECT_TRUE(delivered);
}

}  // namespace
}  // namespace qe
