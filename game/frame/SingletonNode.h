#pragma once
// The game's permanent nodes (its layers) are process-wide singletons: made and initialised once,
// null if that fails, and never destroyed (the static keeps one reference; the scene another).

#include <new>

template <class T>
T* makeSingletonNode() {
    T* node = new (std::nothrow) T();
    if (node && !node->init()) {
        delete node;
        return nullptr;
    }
    return node;
}
