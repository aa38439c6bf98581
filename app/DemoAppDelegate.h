#pragma once
// Runs the engine's demo scene instead of the game (quillora --demo).

#include "engine/platform/AppDelegate.h"

namespace quillora {

class DemoAppDelegate : public qe::AppDelegate {
public:
    bool applicationDidFinishLaunching() override;
};

}  // namespace quillora
