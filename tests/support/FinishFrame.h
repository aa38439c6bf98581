#pragma once
// Waits for everything drawn so far to reach the picture, for benchmarks that time whole frames.

namespace qe {
class Renderer;
}

namespace qe::test {

// Flushes the renderer and reads one pixel back, which waits for the frame on every backend.
void finishFrame(Renderer& renderer);

}  // namespace qe::test
