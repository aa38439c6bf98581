#pragma once
// Non-owning reference that reads null once its target has been destroyed.

#include <memory>

#include "engine/base/Ref.h"

namespace qe {

template <class T>
class WeakRef {
public:
    WeakRef() = default;
    WeakRef(T* target) { reset(target); }  // NOLINT: implicit, like a raw pointer

    void reset(T* target = nullptr) {
        target_ = target;
        alive_ = target ? static_cast<Ref*>(target)->aliveFlag() : nullptr;
    }
    T* get() const { return (alive_ && *alive_) ? target_ : nullptr; }
    T* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    T* target_ = nullptr;
    std::shared_ptr<bool> alive_;
};

}  // namespace qe
