#pragma once
// Reference-counted base of every engine object, with autorelease and weak-reference support.

#include <memory>
#include <new>
#include <utility>

namespace qe {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { ++refCount_; }
    void release();
    // Hands one reference to the current frame's pool, which releases it when the frame ends.
    Ref* autorelease();
    int getReferenceCount() const { return refCount_; }

    // Shared flag that turns false when this object is destroyed; WeakRef reads it.
    const std::shared_ptr<bool>& aliveFlag();

protected:
    Ref() = default;

private:
    int refCount_ = 1;
    std::shared_ptr<bool> alive_;
};

// The creation pattern of every engine object: allocate, init(args...); null on failure,
// otherwise the object is autoreleased and lives until the frame ends unless retained.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T();
    if (object && object->init(std::forward<Args>(args)...)) {
        object->autorelease();
        return object;
    }
    delete object;
    return nullptr;
}

}  // namespace qe
