#include "app/StopSignal.h"

#include <csignal>

#include <SDL.h>

#include "engine/platform/Director.h"

namespace {

// Written only by the handler, read by the frame loop: the one kind of object a handler may set.
volatile std::sig_atomic_t receivedSignal = 0;

void onStopSignal(int signal) {
    receivedSignal = signal;
}

}  // namespace

void StopSignal::install() {
    // SDL would otherwise turn the signals into a quit event of its own, and only where nobody
    // ignores them, and take its handlers away again whenever a window closes.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    struct sigaction action {};
    action.sa_handler = onStopSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART | SA_RESETHAND;
    for (int signal : {SIGINT, SIGTERM}) sigaction(signal, &action, nullptr);
    qe::Director::getInstance().setEndRequest(&receivedSignal);
}

int StopSignal::received() {
    return receivedSignal;
}

int StopSignal::exitStatus() {
    return 128 + receivedSignal;
}
