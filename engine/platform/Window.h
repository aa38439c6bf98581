#pragma once
// The SDL window and its renderer: a resizable high-DPI window, or an off-screen one for headless
// runs.

#include <memory>
#include <string>

#include "engine/base/Geometry.h"
#include "engine/render/Renderer.h"

struct SDL_Window;

namespace qe {

// The rendering surface asked of the GL driver.
struct SurfaceAttributes {
    int redBits = 8, greenBits = 8, blueBits = 8, alphaBits = 8;
    int depthBits = 24, stencilBits = 8;
    int multisampleBuffers = 0, multisampleSamples = 0;
};

struct WindowConfig {
    std::string title = "Quillora";
    int width = 1024, height = 680;
    // No display: SDL's offscreen video driver (GLES2 through EGL, else the software renderer).
    bool headless = false;
    // Forces SDL's software renderer (deterministic pixels).
    bool softwareRenderer = false;
    SurfaceAttributes surface;
};

class Window {
public:
    // Null (logged) when no window can be made.
    static std::unique_ptr<Window> open(const WindowConfig& config);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    Renderer& getRenderer() { return *renderer_; }
    SDL_Window* getSDLWindow() const { return window_; }
    bool isHeadless() const { return headless_; }
    Size getSizeInPoints() const;
    // Pixels per point (above 1 on high-DPI screens).
    float getPixelScale() const;
    void setTitle(const std::string& title);
    void setSize(int width, int height);

private:
    Window() = default;
    SDL_Window* window_ = nullptr;
    std::unique_ptr<Renderer> renderer_;
    bool headless_ = false;
};

}  // namespace qe
