#pragma once
// The per-frame pool: objects handed to it are released once when the frame ends.

#include <vector>

namespace qe {

class Ref;

class AutoreleasePool {
public:
    static AutoreleasePool& getInstance();

    void add(Ref* object) { objects_.push_back(object); }
    // Releases everything added so far, including objects added while draining.
    void drain();
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
};

}  // namespace qe
