// What HTTPS traffic costs a frame: frames (the HTTP client's poll and a trivial frame's work)
// while ten requests to a local TLS server run, against the same frames with none in flight,
// interleaved in one run.

#include <benchmark/benchmark.h>
#include <httplib.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "engine/network/HttpClient.h"
#include "tests/engine/network/SelfSignedCertificate.h"
#include "tests/engine/network/ServerThread.h"
#include "tests/support/TempFolder.h"

using namespace qe;

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kRequests = 10;
constexpr int kIdleFrames = 60;
constexpr double kBudgetUs = 1e6 / 60;
// Frames are paced, as a real loop waits for the display, but closer than 1/60 s so a run
// stays short; only the frame's own work is timed.
constexpr auto kFramePause = std::chrono::milliseconds(1);
// Far more than the requests need; reached only when the server stops answering.
constexpr int kMostBusyFrames = 20000;

std::string readFile(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path, std::ios::binary).rdbuf();
    return text.str();
}

struct FrameTimes {
    double totalUs = 0;
    double worstUs = 0;
    int frames = 0;
    int overBudget = 0;

    void add(Clock::duration took) {
        const double us = std::chrono::duration<double, std::micro>(took).count();
        totalUs += us;
        worstUs = std::max(worstUs, us);
        ++frames;
        if (us > kBudgetUs) ++overBudget;
    }
    double meanUs() const { return frames ? totalUs / frames : 0; }
};

void BM_FramesWhileTenHttpsRequestsRun(benchmark::State& state) {
    const test::SelfSignedCertificate certificate;
    if (!certificate.made()) {
        state.SkipWithError("the openssl tool made no certificate");
        return;
    }
    httplib::SSLServer server(certificate.certificatePath().c_str(), certificate.keyPath().c_str());
    server.Get("/hello", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("hello", "text/plain");
    });
    const test::ServerThread serverThread(server);

    // The system's authorities and the local one, so the client loads as large a store as it
    // does for a real host.
    const test::TempFolder folder;
    HttpClient client;
    client.setCaFile(folder.write("trusted.pem", readFile("/etc/ssl/certs/ca-certificates.crt") +
                                                     readFile(certificate.certificatePath())));

    HttpRequest request;
    request.url = "https://127.0.0.1:" + std::to_string(serverThread.port()) + "/hello";
    // A new connection, and so a new handshake, for every request.
    request.headers = {"Connection: close"};

    std::vector<float> positions(512, 1.0f);
    FrameTimes idle;
    // The frame that sends the ten, and the frames while they run.
    FrameTimes sending;
    FrameTimes busy;
    auto frame = [&](FrameTimes& times, auto&& extraWork) {
        const Clock::time_point start = Clock::now();
        extraWork();
        client.poll();
        for (float& p : positions) p = p * 0.999f + 0.5f;
        benchmark::DoNotOptimize(positions.data());
        times.add(Clock::now() - start);
        std::this_thread::sleep_for(kFramePause);
    };

    int failed = 0;
    for (auto _ : state) {
        for (int i = 0; i < kIdleFrames; ++i) frame(idle, [] {});
        frame(sending, [&] {
            for (int i = 0; i < kRequests; ++i) {
                client.send(request, [&](const HttpResponse& reply) {
                    if (!reply.succeeded()) ++failed;
                });
            }
        });
        for (int i = 0; i < kMostBusyFrames && client.pendingCount() > 0; ++i) frame(busy, [] {});
    }
    if (failed > 0 || client.pendingCount() > 0) {
        state.SkipWithError("HTTPS requests to the local server failed");
        return;
    }
    state.counters["idle_mean_us"] = idle.meanUs();
    state.counters["busy_mean_us"] = busy.meanUs();
    state.counters["mean_ratio"] = busy.meanUs() / idle.meanUs();
    state.counters["idle_worst_us"] = idle.worstUs;
    state.counters["busy_worst_us"] = busy.worstUs;
    // Above 1, the worst frame alone missed the display.
    state.counters["worst_of_budget"] = busy.worstUs / kBudgetUs;
    state.counters["sending_mean_us"] = sending.meanUs();
    state.counters["busy_frames"] = busy.frames;
    state.counters["busy_over_budget"] = busy.overBudget;
    state.counters["idle_over_budget"] = idle.overBudget;
}
BENCHMARK(BM_FramesWhileTenHttpsRequestsRun)->Unit(benchmark::kMillisecond)->Iterations(10);

}  // namespace

BENCHMARK_MAIN();
