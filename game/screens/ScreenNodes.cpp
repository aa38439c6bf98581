/*
 * Looks up each name under the parent and only logs what is absent, so a file lacking two parts
 * gives two warnings and loading continues.
 */
#include "game/screens/ScreenNodes.h"

#include "engine/base/Log.h"

void ScreenNodes::warnMissing(const qe::Node* parent, const std::string& file,
                              std::initializer_list<const char*> names) {
    if (!parent) return;
    for (const char* name : names) {
        if (!parent->getChildByName(name)) {
            qe::logWarning("\"" + file + "\" has no node \"" + name + "\" under \"" +
                           parent->getName() + "\"; the screen goes on without it");
        }
    }
}
