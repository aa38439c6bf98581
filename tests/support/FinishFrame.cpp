/*
 * Flushes first, so that the one-pixel read, four bytes into a Uint32, comes after all drawing
 * queued so far.
 */
#include "tests/support/FinishFrame.h"

#include <SDL.h>

#include "engine/render/Renderer.h"

namespace qe::test {

void finishFrame(Renderer& renderer) {
    renderer.flush();
    Uint32 pixel;
    SDL_Rect one{0, 0, 1, 1};
    SDL_RenderReadPixels(renderer.getSDLRenderer(), &one, SDL_PIXELFORMAT_RGBA32, &pixel, 4);
}

}  // namespace qe::test
