/*
 * Opens an SDL window with its renderer and reports its size and pixel density. open goes through
 * driver hints, video subsystem, GL attributes, window and renderer in that order; a failure
 * closes the window and video again and returns null. A Window object is built only once all of
 * that has worked, and its destructor releases the renderer, the window and video in turn. Sizes
 * are in points, and getPixelScale relates them to the renderer's pixels.
 */
#include "engine/platform/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/base/Log.h"

namespace qe {

namespace {

// SDL reads these when it creates a GL window, so they must be set before SDL_CreateWindow; later
// changes do not affect an open window.
void applySurfaceAttributes(const SurfaceAttributes& s) {
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, s.redBits);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, s.greenBits);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, s.blueBits);
    SDL_GL_SetAttribute(SDL_GL_ALPHA_SIZE, s.alphaBits);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, s.depthBits);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, s.stencilBits);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, s.multisampleBuffers);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, s.multisampleSamples);
}

SDL_Renderer* createRenderer(SDL_Window* window, bool preferSoftware) {
    if (!preferSoftware) {
        const Uint32 flags = SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE;
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags)) return r;
        logWarning(std::string("no accelerated renderer (") + SDL_GetError() + "); using software");
    }
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE | SDL_RENDERER_TARGETTEXTURE);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowConfig& config) {
    if (config.headless) {
        // The offscreen driver brings up EGL for GLES2; a software-only run needs no GL at all,
        // and the dummy driver spares it the GL driver's start-up (and its leaks under LSan).
        SDL_SetHint(SDL_HINT_VIDEODRIVER, config.softwareRenderer ? "dummy" : "offscreen");
        // Both hints must come before the subsystem starts and the renderer is created, because
        // SDL picks its drivers then.
        SDL_SetHint(SDL_HINT_RENDER_DRIVER, config.softwareRenderer ? "software" : "opengles2");
    }
    // Each window holds the video subsystem for its life, so the next window may start it again
    // with another driver (a software run, then a GLES2 one, in one process).
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        logError(std::string("cannot start video: ") + SDL_GetError());
        return nullptr;
    }
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    applySurfaceAttributes(config.surface);
    Uint32 flags = SDL_WINDOW_ALLOW_HIGHDPI;
    if (!config.headless) flags |= SDL_WINDOW_RESIZABLE;
    if (!config.softwareRenderer) flags |= SDL_WINDOW_OPENGL;
    SDL_Window* window =
        SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         config.width, config.height, flags);
    if (!window && (flags & SDL_WINDOW_OPENGL)) {
        // No GL for this driver: a plain window still takes the software renderer.
        window =
            SDL_CreateWindow(config.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             config.width, config.height, flags & ~SDL_WINDOW_OPENGL);
    }
    if (!window) {
        logError(std::string("cannot open a window: ") + SDL_GetError());
        // Each successful SDL_InitSubSystem needs one SDL_QuitSubSystem, since SDL counts the
        // users of a subsystem; on this path there is no Window whose destructor would do it.
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    SDL_Renderer* renderer = createRenderer(window, config.softwareRenderer);
    if (!renderer) {
        logError(std::string("cannot create a renderer: ") + SDL_GetError());
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
        return nullptr;
    }
    // The constructor is private, so std::make_unique cannot reach it. Once window_ is set, the
    // Window's destructor does the clean-up.
    std::unique_ptr<Window> result(new Window());
    result->window_ = window;
    result->headless_ = config.headless;
    result->renderer_ = std::make_unique<Renderer>(renderer);
    // Needs window_ and renderer_ both set, as getPixelScale asks each for its size.
    result->renderer_->setWindowView(result->getSizeInPoints(), result->getPixelScale());
    logInfo(std::string("renderer: ") + result->renderer_->getBackendName() +
            (config.headless ? " (headless)" : ""));
    return result;
}

Window::~Window() {
    // Reset by hand: members are destroyed after this body, by which time the SDL window and video
    // would be gone.
    renderer_.reset();
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

Size Window::getSizeInPoints() const {
    int w = 0, h = 0;
    SDL_GetWindowSize(window_, &w, &h);
    return {static_cast<float>(w), static_cast<float>(h)};
}

float Window::getPixelScale() const {
    int w = 0, h = 0, pw = 0, ph = 0;
    SDL_GetWindowSize(window_, &w, &h);
    // A failed query or a zero width gives 1, which also avoids dividing by zero. A 1024-point
    // window with 2048 pixels of output gives 2; only the widths are compared.
    if (SDL_GetRendererOutputSize(renderer_->getSDLRenderer(), &pw, &ph) != 0 || w <= 0) return 1;
    return static_cast<float>(pw) / static_cast<float>(w);
}

void Window::setTitle(const std::string& title) {
    SDL_SetWindowTitle(window_, title.c_str());
}

void Window::setSize(int width, int height) {
    SDL_SetWindowSize(window_, width, height);
}

}  // namespace qe
