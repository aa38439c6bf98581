// The performance table: for every scene from home to the trophy room, its build (after the
// loading cover's purge, as the game builds it), its busiest frames' frame-thread CPU and the
// process's peak resident memory while it shows; then the playthrough of every stage script in one
// running game: its speed in game seconds per wall second, with every frame drawn and without
// drawing, and the resident memory after 1, 3 and 20 loops of it; and the engine's drawing against
// raw SDL on the same work. Everything on the GLES2 path headless (Mesa on the CPU here), every
// drawn frame finished by reading a pixel back. Each part runs in a process of its own, so that
// no part's memory or caches weigh on another's figures. Each figure stands beside its target,
// and the busiest frames beside the empty frame measured in the same run.
//
// `bench_table --quick` runs each part fewer times, to try the program out.

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <string>
#include <vector>

#include "bench/support/Measure.h"
#include "bench/support/ProcessMemory.h"
#include "bench/support/SpriteField.h"
#include "bench/table/ChildProcess.h"
#include "bench/table/Figures.h"
#include "bench/table/FrameLog.h"
#include "bench/table/Playthrough.h"
#include "engine/base/Log.h"
#include "engine/platform/Director.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "tests/support/FinishFrame.h"
#include "tests/support/HeadlessApp.h"
#include "tests/support/game/GameHarness.h"

namespace {

using qe::bench::Figures;
using qe::bench::FrameLog;
using qe::bench::median;
using qe::bench::Playthrough;

constexpr double kFrameSeconds = 1.0 / 60;
// The busiest stretch of a scene is this many frames (a quarter of a second): its median frame is
// the scene's busiest frame, which a hitch of a frame or two does not move.
constexpr std::size_t kStretch = 15;
// The targets each figure is held against.
constexpr double kBuildTargetMs = 30;
constexpr double kFrameTargetMs = 1;
constexpr double kPeakTargetMb = 150;
constexpr double kSpeedTarget = 200;
constexpr double kGrowthTargetMb = 1;
constexpr double kDrawRatioTarget = 1.3;

struct Counts {
    int drawnPlays = 3;  // each drawn frame's CPU is its median over these plays
    int buildRounds = 9;
    int loops = 20;
    int ratioFrames = 300;
};

// The scenes of the table, in order; the map once for each role.
const std::vector<std::string> kScenes = {
    "2 home",         "3 role selection",  "4 map (boy)",       "4 map (girl)",
    "5 café",         "6 make-up",         "7 girl's dress-up", "8 carousel",
    "9 Ferris wheel", "10 boy's dress-up", "12 trophy room"};

// The screens no stage script stays on, played from the logo before the stages.
const char* const kTour = R"(wait 6
goto 3
wait 6
set state SelectRole 1
goto 4
wait 6
set state SelectRole 2
goto 4
wait 6
)";

// Every scene of the table built once through the scene switcher, each after the one before. The
// make-up opens its trophy on arrival, and a new trophy lets the switcher go only to the trophy
// room, so the make-up comes last but one.
const char* const kBuildRound = R"(wait 4
goto 3
wait 3.5
set state SelectRole 1
goto 4
wait 3.5
set state SelectRole 2
goto 4
wait 3.5
goto 5
wait 3.5
goto 7
wait 3.5
goto 8
wait 3.5
goto 9
wait 3.5
goto 10
wait 3.5
goto 6
wait 3.5
goto 12
wait 3.5
)";

// Only warnings and errors reach stderr: the game's info lines would bury the progress.
void quietLog() {
    qe::setLogSink([](qe::LogLevel level, const std::string& message) {
        if (level != qe::LogLevel::Info) std::fprintf(stderr, "[quillora] %s\n", message.c_str());
    });
}

void progress(const std::string& line) {
    std::fprintf(stderr, "bench_table: %s\n", line.c_str());
}

std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

void mustPlay(Playthrough& play, const Playthrough::Script& script) {
    const std::string failure = play.play(script);
    if (failure.empty()) return;
    progress("the playthrough went wrong: " + failure);
    std::fflush(nullptr);
    std::_Exit(1);
}

// The stages once: the game seconds they took and their speed.
std::pair<double, double> timedStages(Playthrough& play) {
    qe::Director& director = qe::Director::getInstance();
    const double gameStart = director.getGameTime();
    const auto start = qe::bench::WallClock::now();
    for (const Playthrough::Script& stage : play.stages()) mustPlay(play, stage);
    const double gameSeconds = director.getGameTime() - gameStart;
    return {gameSeconds, gameSeconds / (qe::bench::msSince(start) / 1e3)};
}

// The empty window cleared, drawn and read back: the floor under every drawn frame.
double emptyFrameCpuMs(int frames) {
    qe::Director& director = qe::Director::getInstance();
    director.reset();
    director.runWithScene(qe::Scene::create());
    std::vector<double> cpu;
    for (int i = 0; i < frames; ++i) {
        const double start = qe::bench::threadCpuMs();
        director.mainLoop(static_cast<float>(kFrameSeconds));
        qe::test::finishFrame(*director.getRenderer());
        cpu.push_back(qe::bench::threadCpuMs() - start);
    }
    return median(cpu);
}

// The command under way as the frame began, and the frame's time since the scene's build.
std::string where(const FrameLog& log, const FrameLog::Span& span, std::size_t frame) {
    return log.context(span.frameContext[frame]) +
           format(" (%.2f s after the build)", static_cast<double>(frame + 1) * kFrameSeconds);
}

// Keeps the larger of a scene's figure and value, with where it was found.
void keepMost(Figures& figures, const std::string& key, double value, const std::string& at) {
    if (value <= figures.get(key).value_or(-1)) return;
    figures.set(key, value);
    if (!at.empty()) figures.setText(key + ".at", at);
}

// Per scene over the plays, whose frames line up span by span and frame by frame (every play
// plays the same frames): each frame's CPU as its median over the plays; the median frame, the
// busiest stretch's median frame and the worst single frame; and the peak memory.
void sceneFrames(const FrameLog& log, const std::vector<std::vector<FrameLog::Span>>& plays,
                 Figures& figures) {
    const std::vector<FrameLog::Span>& first = plays.front();
    for (const auto& other : plays) {
        bool same = other.size() == first.size();
        for (std::size_t s = 0; same && s < first.size(); ++s)
            same = other[s].scene == first[s].scene;
        if (!same) {
            progress("the plays did not show the same scenes in the same order");
            std::fflush(nullptr);
            std::_Exit(1);
        }
    }
    std::map<std::string, std::vector<double>> everyFrame;
    for (std::size_t s = 0; s < first.size(); ++s) {
        const std::string& scene = first[s].scene;
        std::size_t frames = first[s].frameCpuMs.size();
        double peak = 0;
        for (const auto& other : plays) {
            frames = std::min(frames, other[s].frameCpuMs.size());
            peak = std::max(peak, other[s].peakMb);
        }
        keepMost(figures, scene + ".peak_mb", peak, "");
        keepMost(figures, scene + ".first_peak_mb", first[s].peakMb, "");
        std::vector<double> cpu;
        for (std::size_t f = 0; f < frames; ++f) {
            std::vector<double> samples;
            for (const auto& other : plays) samples.push_back(other[s].frameCpuMs[f]);
            cpu.push_back(median(samples));
            everyFrame[scene].push_back(cpu.back());
            keepMost(figures, scene + ".worst_cpu_ms", cpu.back(), where(log, first[s], f));
        }
        for (std::size_t f = 0; f + kStretch <= cpu.size(); ++f) {
            const auto from = cpu.begin() + static_cast<std::ptrdiff_t>(f);
            keepMost(figures, scene + ".busiest_cpu_ms",
                     median(std::vector<double>(from, from + kStretch)), where(log, first[s], f));
        }
    }
    for (const auto& [scene, cpu] : everyFrame) figures.set(scene + ".median_cpu_ms", median(cpu));
}

// The tour and the stages played with every frame drawn and finished, several times over in one
// game: each scene's frames and memory, and the playthrough's speed drawn.
Figures measureDrawn(const Counts& counts) {
    quietLog();
    qe::test::GameHarness game(1, false);
    Playthrough play(game);
    const Playthrough::Script tour = Playthrough::parse("tour", kTour);
    qe::Director::getInstance().setDrawEveryFrame(true);
    Figures figures;
    {
        FrameLog log(game.app(), true);
        play.watch([&log](const std::string& command) { log.setContext(command); });
        std::vector<std::vector<FrameLog::Span>> plays;
        std::vector<double> speeds;
        std::size_t taken = 0;
        for (int i = 0; i < counts.drawnPlays; ++i) {
            mustPlay(play, tour);
            const auto [seconds, speed] = timedStages(play);
            log.close();
            figures.set("stages.game_seconds", seconds);
            speeds.push_back(speed);
            plays.emplace_back(log.spans().begin() + static_cast<std::ptrdiff_t>(taken),
                               log.spans().end());
            taken = log.spans().size();
            progress("drawn playthrough " + std::to_string(i + 1) + "/" +
                     std::to_string(counts.drawnPlays) + format(": %.1fx real time", speed));
        }
        figures.set("drawn.speed", median(speeds));
        sceneFrames(log, plays, figures);
        play.watch(nullptr);
    }
    figures.set("empty_frame_cpu_ms", emptyFrameCpuMs(120));
    return figures;
}

// Every scene built again and again through the scene switcher without drawing: the wall time of
// the frame that builds it (after the cover's purge, in the frame the game builds it in).
Figures measureBuilds(const Counts& counts) {
    quietLog();
    qe::test::GameHarness game(1, false);
    Playthrough play(game);
    const Playthrough::Script round = Playthrough::parse("builds", kBuildRound);
    FrameLog log(game.app(), false);
    for (int i = 0; i < counts.buildRounds; ++i) mustPlay(play, round);
    log.close();
    Figures figures;
    for (const std::string& scene : kScenes) {
        std::vector<double> builds;
        for (const FrameLog::Span& span : log.spans()) {
            if (span.scene == scene) builds.push_back(span.buildWallMs);
        }
        if (builds.empty()) continue;
        figures.set(scene + ".build_ms", median(builds));
        figures.set(scene + ".build_worst_ms", *std::max_element(builds.begin(), builds.end()));
    }
    progress("scene builds measured");
    return figures;
}

// The stages played over and over without drawing: their speed, and the resident memory after
// each loop.
Figures measureLoops(const Counts& counts) {
    quietLog();
    qe::test::GameHarness game(1, false);
    Playthrough play(game);
    std::vector<double> speeds;
    std::string resident;
    Figures figures;
    for (int i = 1; i <= counts.loops; ++i) {
        speeds.push_back(timedStages(play).second);
        const double mb = qe::bench::residentMb();
        figures.set("loops.rss_mb." + std::to_string(i), mb);
        resident += (resident.empty() ? "" : " ") + format("%.1f", mb);
    }
    figures.set("loops.count", counts.loops);
    figures.set("undrawn.speed", median(speeds));
    figures.setText("loops.rss_all", resident);
    progress(format("%.0f loops played", counts.loops));
    return figures;
}

// 200 sprites drawn by the engine and by raw SDL in turn on the GLES2 path, each frame finished.
Figures measureDrawRatio(const Counts& counts) {
    quietLog();
    qe::bench::SpriteField field(qe::test::freshScene(false));
    qe::Renderer& renderer = *qe::Director::getInstance().getRenderer();
    std::vector<double> engineCpu, rawCpu, engineWall, rawWall;
    for (int i = 0; i < counts.ratioFrames; ++i) {
        for (bool engine : {true, false}) {
            const double cpu = qe::bench::threadCpuMs();
            const auto wall = qe::bench::WallClock::now();
            if (engine) {
                field.drawWithEngine(renderer);
            } else {
                field.drawWithRawSdl(renderer);
            }
            qe::test::finishFrame(renderer);
            (engine ? engineCpu : rawCpu).push_back(qe::bench::threadCpuMs() - cpu);
            (engine ? engineWall : rawWall).push_back(qe::bench::msSince(wall));
        }
    }
    Figures figures;
    figures.setText("draw.backend", renderer.getBackendName());
    figures.set("draw.engine_cpu_ms", median(engineCpu));
    figures.set("draw.raw_cpu_ms", median(rawCpu));
    figures.set("draw.engine_wall_ms", median(engineWall));
    figures.set("draw.raw_wall_ms", median(rawWall));
    qe::Director::getInstance().reset();
    return figures;
}

// The least-squares slope of y over x; 0 for fewer than two points.
double slope(const std::vector<double>& x, const std::vector<double>& y) {
    const double n = static_cast<double>(x.size());
    if (x.size() < 2) return 0;
    double sx = 0, sy = 0, sxx = 0, sxy = 0;
    for (std::size_t i = 0; i < x.size(); ++i) {
        sx += x[i];
        sy += y[i];
        sxx += x[i] * x[i];
        sxy += x[i] * y[i];
    }
    const double d = n * sxx - sx * sx;
    return d == 0 ? 0 : (n * sxy - sx * sy) / d;
}

// "12.3" or "—" when the figure is missing; "!" after one over its target.
std::string cell(const Figures& figures, const std::string& key, const char* pattern,
                 double target = 0, bool atMost = true) {
    const auto value = figures.get(key);
    if (!value) return "—";
    const bool missed = target > 0 && (atMost ? *value > target : *value < target);
    return format(pattern, *value) + (missed ? " !" : "");
}

void printTable(const Figures& figures, const Counts& counts) {
    std::printf(
        "\nQuillora performance: release build, GLES2 headless (%s), 1024 x 680, each drawn frame "
        "finished by a pixel read back\n\n",
        figures.text("draw.backend").empty() ? "Mesa" : figures.text("draw.backend").c_str());
    std::printf(
        "| scene | build ms, median of %d (worst) | frame CPU ms: median | busiest | worst | peak "
        "RSS MB: first play | all plays |\n|---|---|---|---|---|---|---|\n",
        counts.buildRounds);
    for (const std::string& scene : kScenes) {
        std::printf("| %s | %s (%s) | %s | %s | %s | %s | %s |\n", scene.c_str(),
                    cell(figures, scene + ".build_ms", "%.1f", kBuildTargetMs).c_str(),
                    cell(figures, scene + ".build_worst_ms", "%.1f", kBuildTargetMs).c_str(),
                    cell(figures, scene + ".median_cpu_ms", "%.2f", kFrameTargetMs).c_str(),
                    cell(figures, scene + ".busiest_cpu_ms", "%.2f", kFrameTargetMs).c_str(),
                    cell(figures, scene + ".worst_cpu_ms", "%.2f").c_str(),
                    cell(figures, scene + ".first_peak_mb", "%.1f", kPeakTargetMb).c_str(),
                    cell(figures, scene + ".peak_mb", "%.1f", kPeakTargetMb).c_str());
    }
    std::printf(
        "\nTargets: build <= %.0f ms; busiest frame <= %.0f ms of frame-thread CPU; peak RSS <= "
        "%.0f MB; \"!\" marks a miss. Each frame's CPU is its median over %d drawn plays; "
        "busiest: the median frame of the scene's busiest quarter second (%zu frames); worst: "
        "its costliest single frame. The empty frame (the floor under every drawn frame): %s ms. "
        "Peak RSS: the process's peak while the scene shows, in the first play (a fresh process; "
        "the scenes before weigh on it too) and anywhere in the plays.\n\n",
        kBuildTargetMs, kFrameTargetMs, kPeakTargetMb, counts.drawnPlays, kStretch,
        cell(figures, "empty_frame_cpu_ms", "%.3f").c_str());
    std::printf("| scene | busiest quarter second from | worst frame |\n|---|---|---|\n");
    for (const std::string& scene : kScenes) {
        std::printf("| %s | %s | %s |\n", scene.c_str(),
                    figures.text(scene + ".busiest_cpu_ms.at").c_str(),
                    figures.text(scene + ".worst_cpu_ms.at").c_str());
    }
    std::printf("\n");

    const auto rss = [&](int loop) { return figures.get("loops.rss_mb." + std::to_string(loop)); };
    std::string growth = "—";
    if (rss(3) && rss(counts.loops)) {
        growth = format("%+.1f MB", *rss(counts.loops) - *rss(3));
        if (*rss(counts.loops) - *rss(3) > kGrowthTargetMb) growth += " !";
        // The memory after a loop moves by a few megabytes either way with what the allocator
        // happens to keep; the straight line through loops 3 to the last says where it heads.
        std::vector<double> loops, mb;
        for (int loop = 3; loop <= counts.loops; ++loop) {
            if (!rss(loop)) continue;
            loops.push_back(loop);
            mb.push_back(*rss(loop));
        }
        growth += format(" (the trend over loops 3-%.0f: ", counts.loops) +
                  format("%+.1f MB)", slope(loops, mb) * (counts.loops - 3));
    }
    const auto engineCpu = figures.get("draw.engine_cpu_ms");
    const auto rawCpu = figures.get("draw.raw_cpu_ms");
    const auto engineWall = figures.get("draw.engine_wall_ms");
    const auto rawWall = figures.get("draw.raw_wall_ms");
    std::string ratio = "—";
    if (engineCpu && rawCpu && engineWall && rawWall && *rawCpu > 0 && *rawWall > 0) {
        ratio = format("%.2f", *engineCpu / *rawCpu) +
                (*engineCpu / *rawCpu > kDrawRatioTarget ? " !" : "") + " (frame-thread CPU " +
                format("%.3f", *engineCpu) + " / " + format("%.3f ms)", *rawCpu) + ", " +
                format("%.2f", *engineWall / *rawWall) + " (wall " + format("%.3f", *engineWall) +
                " / " + format("%.3f ms)", *rawWall);
    }
    std::printf("| playthrough: the %d stage scripts, %s s of game time | figure | target |\n", 6,
                cell(figures, "stages.game_seconds", "%.0f").c_str());
    std::printf("|---|---|---|\n");
    std::printf("| speed, frames not drawn (median of %d loops) | %sx real time | >= %.0fx |\n",
                counts.loops, cell(figures, "undrawn.speed", "%.0f", kSpeedTarget, false).c_str(),
                kSpeedTarget);
    std::printf("| speed, every frame drawn and finished (median of %d) | %sx real time | — |\n",
                counts.drawnPlays, cell(figures, "drawn.speed", "%.1f").c_str());
    std::printf("| RSS after loop 1 / 3 / %d | %s / %s / %s MB | — |\n", counts.loops,
                cell(figures, "loops.rss_mb.1", "%.1f").c_str(),
                cell(figures, "loops.rss_mb.3", "%.1f").c_str(),
                cell(figures, "loops.rss_mb." + std::to_string(counts.loops), "%.1f").c_str());
    std::printf("| RSS growth, loop 3 to loop %d | %s | <= %.0f MB |\n", counts.loops,
                growth.c_str(), kGrowthTargetMb);
    std::printf("| engine / raw SDL, 200 sprites, GLES2 | %s | <= %.1f |\n", ratio.c_str(),
                kDrawRatioTarget);
    std::printf("\nRSS after each loop (MB): %s\n", figures.text("loops.rss_all").c_str());
}

}  // namespace

int main(int argc, char** argv) {
    Counts counts;
    if (argc > 1 && std::strcmp(argv[1], "--quick") == 0) counts = {1, 3, 4, 100};
    Figures figures;
    const std::pair<const char*, Figures (*)(const Counts&)> parts[] = {
        {"drawn playthrough", measureDrawn},
        {"scene build", measureBuilds},
        {"loop", measureLoops},
        {"draw ratio", measureDrawRatio}};
    for (const auto& [name, measure] : parts) {
        if (auto part = qe::bench::runInChildProcess(name, [&] { return measure(counts); }))
            figures.merge(*part);
    }
    printTable(figures, counts);
    return 0;
}
