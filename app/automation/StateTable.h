#pragma once
// The play state's properties by name, for scripts to set and check (the captured faces excepted).

#include <optional>
#include <string>

class DataManager;

namespace quillora {

class StateTable {
public:
    enum class Type { Bool, Int };

    // One property of DataManager with its getter and setter; only the pair of its type is set.
    struct Property {
        const char* name;
        Type type;
        bool (DataManager::*getBool)() const;
        void (DataManager::*setBool)(bool);
        int (DataManager::*getInt)() const;
        void (DataManager::*setInt)(int);
    };

    StateTable() = delete;

    // The property named exactly so ("MapNv1", "KaFeiBeiZi"), or null.
    static const Property* find(const std::string& name);
    // value as the property's type writes it ("true", "2"); nullopt when it is not of that type
    // (a bool is true or false, an int a whole number).
    static std::optional<std::string> normalize(const Property& property, const std::string& value);
    // The current value, written as normalize() writes it.
    static std::string read(const Property& property);
    // Stores a value that normalize() accepted.
    static void write(const Property& property, const std::string& value);
};

}  // namespace quillora
