/*
 * Gives scripts access by name to the values DataManager holds, as text. Each table row pairs a
 * name with a type and the member functions that get and set it, and the other functions branch on
 * that type to pick the pair to call. A caller looks a row up with find(), passes outside text
 * through normalize(), and then hands the result to write() or compares it with what read()
 * returns. The table itself is constant; the state lives in the DataManager singleton, fetched
 * anew on each read or write.
 */
#include "app/automation/StateTable.h"

#include <limits>

#include "app/automation/ScriptText.h"
#include "engine/scene/RenderTexture.h"
#include "game/state/DataManager.h"

namespace quillora {

namespace {

// The initializer is positional: name, type, then the getter and setter for bool, int and picture
// in that order. Only the pair matching the type is set, so calling through another pair would use
// a null member pointer. The name is both turned into a string and pasted after get and set, so a
// row compiles only if DataManager has both functions.
#define QUILLORA_BOOL_PROPERTY(Name)                                                              \
    StateTable::Property {                                                                        \
#Name, StateTable::Type::Bool, &DataManager::get##Name, &DataManager::set##Name, nullptr, \
            nullptr, nullptr, nullptr                                                             \
    }
// Fills the third pair of slots after name and type as null and the middle pair with the int
// accessors.
#define QUILLORA_INT_PROPERTY(Name)                                              \
    StateTable::Property {                                                       \
#Name, StateTable::Type::Int, nullptr, nullptr, &DataManager::get##Name, \
            &DataManager::set##Name, nullptr, nullptr                            \
    }
// Fills the last pair; the four slots before it stay null.
#define QUILLORA_PICTURE_PROPERTY(Name)                                       \
    StateTable::Property {                                                    \
#Name, StateTable::Type::Picture, nullptr, nullptr, nullptr, nullptr, \
            &DataManager::get##Name, &DataManager::set##Name                  \
    }

// In DataManager's order.
const StateTable::Property kProperties[] = {
    QUILLORA_BOOL_PROPERTY(FirstHome),       QUILLORA_INT_PROPERTY(MeiMao),
    QUILLORA_INT_PROPERTY(YanYing),          QUILLORA_INT_PROPERTY(YanXian),
    QUILLORA_INT_PROPERTY(JieMao),           QUILLORA_INT_PROPERTY(SaiHong),
    QUILLORA_INT_PROPERTY(KouHong),          QUILLORA_INT_PROPERTY(DressYanJing),
    QUILLORA_INT_PROPERTY(DressTouFa),       QUILLORA_INT_PROPERTY(DressTouShi),
    QUILLORA_INT_PROPERTY(DressErHuan),      QUILLORA_INT_PROPERTY(DressXiangLian),
    QUILLORA_INT_PROPERTY(DressLianYiQun),   QUILLORA_INT_PROPERTY(DressXieZi),
    QUILLORA_INT_PROPERTY(DressShouChi),     QUILLORA_INT_PROPERTY(DressWaZi),
    QUILLORA_INT_PROPERTY(DressNvTouFa),     QUILLORA_INT_PROPERTY(DressNvTouShi),
    QUILLORA_INT_PROPERTY(DressNvErHuan),    QUILLORA_INT_PROPERTY(DressNvXiangLian),
    QUILLORA_INT_PROPERTY(DressNvLianYiQun), QUILLORA_INT_PROPERTY(DressNvXieZi),
    QUILLORA_INT_PROPERTY(DressNvShouChi),   QUILLORA_INT_PROPERTY(DressNvWaZi),
    QUILLORA_INT_PROPERTY(DressNanShangYi),  QUILLORA_INT_PROPERTY(DressNanXiaYi),
    QUILLORA_INT_PROPERTY(DressNanXiongHua), QUILLORA_INT_PROPERTY(DressNanXieZi),
    QUILLORA_INT_PROPERTY(KaFeiHuaWen),      QUILLORA_INT_PROPERTY(KaFeiYanSe),
    QUILLORA_INT_PROPERTY(KaFeiBeiZi),       QUILLORA_INT_PROPERTY(KaFeiShaoZi),
    QUILLORA_INT_PROPERTY(XuanZhuanMaAn1),   QUILLORA_INT_PROPERTY(XuanZhuanMaAn2),
    QUILLORA_INT_PROPERTY(SelectRole),       QUILLORA_BOOL_PROPERTY(SelectManHua),
    QUILLORA_BOOL_PROPERTY(MapNan1),         QUILLORA_BOOL_PROPERTY(MapNan2),
    QUILLORA_BOOL_PROPERTY(MapNan3),         QUILLORA_BOOL_PROPERTY(MapNv1),
    QUILLORA_BOOL_PROPERTY(MapNv2),          QUILLORA_BOOL_PROPERTY(MapNv3),
    QUILLORA_PICTURE_PROPERTY(SaveFace),     QUILLORA_PICTURE_PROPERTY(SaveFaceNv),
    QUILLORA_BOOL_PROPERTY(BannerVisible),   QUILLORA_BOOL_PROPERTY(BannerSuccess),
};

#undef QUILLORA_BOOL_PROPERTY
#undef QUILLORA_INT_PROPERTY
#undef QUILLORA_PICTURE_PROPERTY

}  // namespace

// Compares the full name, case included, row by row. The pointer refers to the static table, so it
// stays valid and must not be freed; an unknown name gives null.
const StateTable::Property* StateTable::find(const std::string& name) {
    for (const Property& property : kProperties) {
        if (name == property.name) return &property;
    }
    return nullptr;
}

// Brings a value to the one spelling read() uses, so that the two can be compared as strings.
// Nullopt means the text does not suit the property's type.
std::optional<std::string> StateTable::normalize(const Property& property,
                                                 const std::string& value) {
    if (property.type == Type::Bool) {
        if (value == "true" || value == "false") return value;
        return std::nullopt;
    }
    if (property.type == Type::Picture) {
        if (value == "held" || value == "none") return value;
        return std::nullopt;
    }
    // Going through a number drops spelling differences: "+4" becomes "4" and "007" becomes "7".
    const auto number = ScriptText::parseInteger(value);
    // Parsing allows the long long range, but write() casts to int; 2147483648 is refused here
    // rather than changed by that cast.
    if (!number || *number < std::numeric_limits<int>::min() ||
        *number > std::numeric_limits<int>::max()) {
        return std::nullopt;
    }
    return std::to_string(*number);
}

// The wording has to follow what normalize() accepts for each type; the default case covers Int.
const char* StateTable::describeValues(const Property& property) {
    switch (property.type) {
        case Type::Bool:
            return "true or false";
        case Type::Picture:
            return "held or none";
        default:
            return "a whole number";
    }
}

// The results use the same spellings as normalize(). A picture is reported only as present or not,
// so replacing one picture by another does not change the text.
std::string StateTable::read(const Property& property) {
    const DataManager* data = DataManager::getInstance();
    if (property.type == Type::Bool) return (data->*property.getBool)() ? "true" : "false";
    if (property.type == Type::Picture) return (data->*property.getPicture)() ? "held" : "none";
    return std::to_string((data->*property.getInt)());
}

// Expects text that normalize() has returned. It reports nothing itself: for a bool, anything
// other than "true" stores false, and an integer that does not parse leaves the old value in
// place.
void StateTable::write(const Property& property, const std::string& value) {
    DataManager* data = DataManager::getInstance();
    if (property.type == Type::Bool) {
        (data->*property.setBool)(value == "true");
    } else if (property.type == Type::Picture) {
        // Text can clear a picture but cannot supply one, so "held" leaves the current state as it
        // is, even when there is no picture.
        if (value == "none") (data->*property.setPicture)(nullptr);
    } else if (const auto number = ScriptText::parseInteger(value)) {
        (data->*property.setInt)(static_cast<int>(*number));
    }
}

}  // namespace quillora
