#pragma once
// Checks a screen's scene file for the parts the screen's code looks up by name.

#include <initializer_list>
#include <string>

#include "engine/scene/Node.h"

class ScreenNodes {
public:
    // Logs one warning per name that is not a child of parent, so a broken scene file is reported
    // once when the screen is built; the screen then plays without those parts. A null parent is
    // not reported again: the reader already said why the file did not load.
    static void warnMissing(const qe::Node* parent, const std::string& file,
                            std::initializer_list<const char*> names);
};
