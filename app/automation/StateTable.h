#pragma once
// The play state's properties by name, for scripts to set and check.

#include <optional>
#include <string>

class DataManager;
namespace qe {
class RenderTexture;
}

namespace quillora {

class StateTable {
public:
    // A picture (a captured face) reads "held" or "none"; a script can let go of one ("none")
    // but cannot draw one, so setting "held" keeps whatever is held.
    enum class Type { Bool, Int, Picture };

    // One property of DataManager with its getter and setter; only the pair of its type is set.
    struct Property {
        const char* name;
        Type type;
        bool (DataManager::*getBool)() const;
        void (DataManager::*setBool)(bool);
        int (DataManager::*getInt)() const;
        void (DataManager::*setInt)(int);
        qe::RenderTexture* (DataManager::*getPicture)() const;
        void (DataManager::*setPicture)(qe::RenderTexture*);
    };

    StateTable() = delete;

    // The property named exactly so ("MapNv1", "KaFeiBeiZi"), or null.
    static const Property* find(const std::string& name);
    // value as the property's type writes it ("true", "2", "held"); nullopt when it is not of
    // that type (a bool is true or false, an int a whole number, a picture held or none).
    static std::optional<std::string> normalize(const Property& property, const std::string& value);
    // The values of the property's type, in words: "true or false".
    static const char* describeValues(const Property& property);
    // The current value, written as normalize() writes it.
    static std::string read(const Property& property);
    // Stores a value that normalize() accepted.
    static void write(const Property& property, const std::string& value);
};

}  // namespace quillora
