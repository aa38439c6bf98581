/*
 * Answers questions about a make-up kind from one table of seven rows that serve both faces. A
 * kind is first reduced to its row; the face then matters just for the tool's name, the figure and
 * the canvas pictures. Colours are not kept here: the rows hold pointers to DataManager's getters
 * and setters, so the play state stays the one place that knows them.
 */
#include "game/girl/MakeUpParts.h"

#include <array>

#include "game/state/DataManager.h"

namespace {

constexpr int kFirstKind = MAKEUP_YANJING;
constexpr int kFirstNvKind = MAKEUP_YANJING_NV;
// 9 - 2 = 7 parts a face. The array size and the modulo in part() both rest on this, so the second
// face's kinds must follow the first's without a gap.
constexpr int kParts = kFirstNvKind - kFirstKind;

struct Part {
    const char* name;
    // The list icons' file stem.
    const char* icon;
    // The colour image the canvas starts as; the eraser leaves the next one.
    int base;
    int radius;
    qe::Vec2 tipOffset;
    const char* tool;
    // The coloured tip's file stem, or null.
    const char* tip;
    qe::Vec2 tipPosition;
    // Member function pointers, called on the DataManager instance. The rows are filled by
    // position, so a new field must take the same place in each row.
    int (DataManager::*get)() const;
    void (DataManager::*set)(int);
};

// By kind, from 2 up; the second face's kinds follow in the same order.
const std::array<Part, kParts> kTable = {{
    {"yanjing",
     "tongkong",
     0,
     0,
     {},
     "",
     nullptr,
     {},
     &DataManager::getDressYanJing,
     &DataManager::setDressYanJing},
    {"meimao",
     "meimao",
     1,
     25,
     {-0.8f, 0.8f},
     "zq_meibi.png",
     "zq_meibise",
     {5.3f, 105.3f},
     &DataManager::getMeiMao,
     &DataManager::setMeiMao},
    {"yanying",
     "yanying",
     0,
     25,
     {-0.8f, 0.8f},
     "zq_yanying.png",
     "zq_yanyingse",
     {2.6f, 46},
     &DataManager::getYanYing,
     &DataManager::setYanYing},
    {"yanxian",
     "yanxian",
     1,
     25,
     {-0.8f, 0.8f},
     "zq_yanxian.png",
     "zq_yanxianse",
     {-1.6f, 90},
     &DataManager::getYanXian,
     &DataManager::setYanXian},
    {"saihong",
     "saihong",
     0,
     40,
     {-0.8f, 0.8f},
     "zq_saihong.png",
     "zq_saihongse",
     {6.7f, 53.2f},
     &DataManager::getSaiHong,
     &DataManager::setSaiHong},
    {"kouhong",
     "kouhong",
     1,
     25,
     {-0.8f, 1.1f},
     "zq_kouhong.png",
     "zq_kouhongse",
     {3.2f, 85.6f},
     &DataManager::getKouHong,
     &DataManager::setKouHong},
    {"jiemao",
     "jiemao",
     0,
     25,
     {-0.65f, 0.7f},
     "zq_jiemao.png",
     nullptr,
     {},
     &DataManager::getJieMao,
     &DataManager::setJieMao},
}};

bool isNv(int kind) {
    return kind >= kFirstNvKind;
}

// The table row of a kind; a kind outside the table reads as the first row, so no caller can
// read outside it.
const Part& part(int kind) {
    if (!MakeUpParts::isKind(kind)) kind = kFirstKind;
    // Kind 14 gives (14 - 2) % 7 = 5, the kouhong row, the same one as kind 7.
    return kTable[static_cast<std::size_t>((kind - kFirstKind) % kParts)];
}

std::string faceNumber(int kind) {
    return isNv(kind) ? "2" : "1";
}

std::string partImage(int kind, int n) {
    const std::string face = faceNumber(kind);
    // For kind 14 and n 3 this is zq_nv2/zq_zhuangban/2/zq_kouhong2_3.png; the face number occurs
    // twice.
    return "zq_nv2/zq_zhuangban/" + face + "/zq_" + part(kind).name + face + "_" +
           std::to_string(n) + ".png";
}

}  // namespace

// Builds each kind's tool name and compares it, so the names are spelled just in the table. The 0
// for no match lies below the first kind and fails isKind.
int MakeUpParts::getKind(const std::string& tool) {
    for (int kind = kFirstKind; kind < kFirstNvKind + kParts; ++kind) {
        if (getToolName(kind) == tool) return kind;
    }
    return 0;
}

bool MakeUpParts::isKind(int kind) {
    return kind >= kFirstKind && kind < kFirstNvKind + kParts;
}

bool MakeUpParts::isEyes(int kind) {
    return kind == MAKEUP_YANJING || kind == MAKEUP_YANJING_NV;
}

std::string MakeUpParts::getToolName(int kind) {
    return getPartName(kind) + (isNv(kind) ? "_nv" : "");
}

std::string MakeUpParts::getFigure(int kind) {
    return isNv(kind) ? "nv" : "girl";
}

std::string MakeUpParts::getPartName(int kind) {
    return part(kind).name;
}

int MakeUpParts::getColour(int kind) {
    return (DataManager::getInstance()->*part(kind).get)();
}

void MakeUpParts::setColour(int kind, int colour) {
    (DataManager::getInstance()->*part(kind).set)(colour);
}

int MakeUpParts::getEraserColour(int kind) {
    // yanying starts at image 0 and so gets 1; meimao starts at 1 and gets 2.
    return part(kind).base + 1;
}

std::string MakeUpParts::getBaseImage(int kind) {
    return partImage(kind, part(kind).base);
}

std::string MakeUpParts::getColourImage(int kind) {
    return partImage(kind, getColour(kind));
}

std::vector<std::string> MakeUpParts::getBaseImages() {
    std::vector<std::string> images;
    for (int kind = kFirstKind; kind < kFirstNvKind + kParts; ++kind) {
        // Eyes have no canvas to start from a base image, so 14 kinds less 2 leave 12 paths.
        if (!isEyes(kind)) images.push_back(getBaseImage(kind));
    }
    return images;
}

std::string MakeUpParts::getIconImage(int kind, int n) {
    return std::string("zq_nv2/zq_ui/zq_") + part(kind).icon + "_ui" + std::to_string(n) + ".png";
}

std::string MakeUpParts::getIconName(int kind) {
    // The name carries no face suffix, so kinds 7 and 14 share icon_makeup_kouhong.
    return "icon_makeup_" + getPartName(kind);
}

int MakeUpParts::getRadius(int kind) {
    return part(kind).radius;
}

qe::Vec2 MakeUpParts::getTipOffset(int kind) {
    return part(kind).tipOffset;
}

std::string MakeUpParts::getToolImage(int kind) {
    return std::string("zq_nv2/shiyong/sy/") + part(kind).tool;
}

std::string MakeUpParts::getTipImage(int kind) {
    const Part& p = part(kind);
    // Rows without a tip hold null, which must not be joined to a string.
    if (!p.tip) return "";
    return std::string("zq_nv2/shiyong/shuatou/") + p.tip + std::to_string(getColour(kind)) +
           ".png";
}

qe::Vec2 MakeUpParts::getTipPosition(int kind) {
    return part(kind).tipPosition;
}
