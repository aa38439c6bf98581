/*
 * Runs the engine on SDL. launch opens the window and ties it and the event pump to the Director
 * before the delegate builds its first scene; run then times and paces frames until the Director
 * ends or a frame limit is reached, and shutdown undoes the ties. SDL events are turned into
 * touches, a back key and moves to and from the background, during which run waits for events and
 * makes no frames.
 */
#include "engine/platform/Application.h"

#include <SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerKeyboard.h"

namespace qe {

namespace {
constexpr int kMouseTouchId = 0;
}

Application::Application(AppDelegate& delegate, WindowConfig config)
    : delegate_(delegate), config_(std::move(config)) {}

Application::~Application() {
    shutdown();
}

bool Application::launch() {
#ifdef __GLIBC__
    // Decoded pictures are large and several threads decode them, but the frame thread frees
    // them: with a heap for each decoding thread, the freed blocks stay scattered over heaps that
    // the next decodes do not reuse, and the process grows scene after scene. One heap for all.
    mallopt(M_ARENA_MAX, 1);
#endif
    // The delegate's wishes must be in the config before the window opens with it.
    delegate_.initSurfaceAttributes(config_.surface);
    window_ = Window::open(config_);
    if (!window_) return false;
    Director& director = Director::getInstance();
    director.setWindow(window_.get());
    // The lambda holds this, so shutdown has to clear the pump before the application is gone.
    director.setEventPump([this] { pumpEvents(); });
    return delegate_.applicationDidFinishLaunching();
}

// A maxFrames of 0 means no limit. The count starts at this call, not at the Director's first
// frame.
int Application::run(unsigned long long maxFrames) {
    Director& director = Director::getInstance();
    const unsigned long long first = director.getTotalFrames();
    Uint64 last = SDL_GetPerformanceCounter();
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    while (!director.isEnded()) {
        if (maxFrames && director.getTotalFrames() - first >= maxFrames) break;
        if (!director.isAnimating()) {
            // In the background: no frames, just wait for the platform to bring us back.
            SDL_WaitEventTimeout(nullptr, 100);
            pumpEvents();
            // Restarts the clock, or the first frame back would get the whole time away as its dt.
            last = SDL_GetPerformanceCounter();
            continue;
        }
        Uint64 now = SDL_GetPerformanceCounter();
        float dt = static_cast<float>((now - last) / frequency);
        last = now;
        director.mainLoop(dt);
        if (director.getClock() == Director::Clock::Real) {
            double spent = (SDL_GetPerformanceCounter() - now) / frequency;
            double rest = director.getAnimationInterval() - spent;
            // With an interval of 1/60 s and 5 ms spent, 11.67 ms are left and the cast gives a
            // sleep of 11.
            if (rest > 0.001) SDL_Delay(static_cast<Uint32>(rest * 1000));
        }
    }
    return 0;
}

// Returns at once when no window is open, so the destructor may call it again. The Director lets
// go of the window before it is destroyed.
void Application::shutdown() {
    if (!window_) return;
    Director& director = Director::getInstance();
    director.reset();
    director.setEventPump(nullptr);
    director.setWindow(nullptr);
    window_.reset();
    AutoreleasePool::getInstance().drain();
}

void Application::enterBackground() {
    // Minimising and the platform's own event can both report the same change; the flag lets the
    // first one through.
    if (background_) return;
    background_ = true;
    Director& director = Director::getInstance();
    director.getEventDispatcher().cancelAllTouches();
    // The held touch was just cancelled, so the later button release must not end it again.
    mouseDown_ = false;
    delegate_.applicationDidEnterBackground();
    director.stopAnimation();
}

void Application::enterForeground() {
    if (!background_) return;
    background_ = false;
    Director::getInstance().startAnimation();
    delegate_.applicationWillEnterForeground();
}

Vec2 Application::toWorld(int x, int y) const {
    Size size = window_ ? window_->getSizeInPoints() : Director::getInstance().getWinSize();
    // SDL counts y down from the top, the world up from the bottom: 100 in a window 600 high
    // becomes 500.
    return {static_cast<float>(x), size.height - static_cast<float>(y)};
}

void Application::pumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handleEvent(event);
}

void Application::handleEvent(const SDL_Event& event) {
    EventDispatcher& dispatcher = Director::getInstance().getEventDispatcher();
    switch (event.type) {
        case SDL_QUIT:
            Director::getInstance().end();
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                enterBackground();
            else if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                enterForeground();
            break;
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button == SDL_BUTTON_LEFT && event.button.which != SDL_TOUCH_MOUSEID) {
                mouseDown_ = true;
                dispatcher.touchBegan(kMouseTouchId, toWorld(event.button.x, event.button.y));
            }
            break;
        case SDL_MOUSEMOTION:
            if (mouseDown_ && event.motion.which != SDL_TOUCH_MOUSEID) {
                dispatcher.touchMoved(kMouseTouchId, toWorld(event.motion.x, event.motion.y));
            }
            break;
        case SDL_MOUSEBUTTONUP:
            if (mouseDown_ && event.button.button == SDL_BUTTON_LEFT) {
                mouseDown_ = false;
                dispatcher.touchEnded(kMouseTouchId, toWorld(event.button.x, event.button.y));
            }
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            SDL_Keycode key = event.key.keysym.sym;
            if (key == SDLK_ESCAPE || key == SDLK_BACKSPACE || key == SDLK_AC_BACK) {
                if (event.type == SDL_KEYDOWN) {
                    // A held key keeps sending key-downs; the repeats are dropped so one press is
                    // reported once.
                    if (!event.key.repeat) dispatcher.keyPressed(EventListenerKeyboard::KEY_BACK);
                } else {
                    dispatcher.keyReleased(EventListenerKeyboard::KEY_BACK);
                }
            }
            break;
        }
        default:
            break;
    }
}

}  // namespace qe
