#pragma once
// One locked item: an item list's icon (its icon name and number) or a node (its name and tag).

#include <cstdint>
#include <string>

struct LOCK_TYPE {
    std::string name;
    int32_t id = 0;

    bool operator==(const LOCK_TYPE&) const = default;
};
