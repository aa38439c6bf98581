#pragma once
// The engine running headless in simulated time, shared by every test of one program.

#include "engine/platform/Application.h"

namespace qe::test {

// Opens (once per process) an off-screen 1024×680 window with the simulated clock, and resets the
// director's scene between uses. The software renderer keeps pixels identical on every machine;
// benchmarks may ask for the GLES2 path instead, which opens the window again.
Application& headlessApp(bool softwareRenderer = true);

// A fresh running scene for a test; the previous one is torn down.
class Scene* freshScene(bool softwareRenderer = true);

}  // namespace qe::test
