#pragma once
// The make-up's kinds of list and what belongs to each: the tool that opens it, the face part it
// paints, its colour in the play state, its pictures, and its brush.

#include <string>
#include <vector>

#include "engine/base/Geometry.h"

// The kinds of the make-up's colour lists: 2 … 8 for the first face ("girl"), 9 … 15 for the
// same parts of the second face ("nv").
enum MAKEUP_LIST {
    MAKEUP_YANJING = 2,
    MAKEUP_MEIMAO = 3,
    MAKEUP_YANYING = 4,
    MAKEUP_YANXIAN = 5,
    MAKEUP_SAIHONG = 6,
    MAKEUP_KOUHONG = 7,
    MAKEUP_JIEMAO = 8,
    MAKEUP_YANJING_NV = 9,
    MAKEUP_MEIMAO_NV = 10,
    MAKEUP_YANYING_NV = 11,
    MAKEUP_YANXIAN_NV = 12,
    MAKEUP_SAIHONG_NV = 13,
    MAKEUP_KOUHONG_NV = 14,
    MAKEUP_JIEMAO_NV = 15,
};

// A colour is shared by the two faces: choosing a lipstick for one is the lipstick both paint
// with. Painting copies from the part's colour image into its canvas, which starts as the base
// image: colour image 1 for eyebrows, eyeliner and lipstick, image 0 (empty) for the others.
// Every operation but getKind and isKind takes a kind of the table.
class MakeUpParts {
public:
    // The kind a tool opens ("kouhong_nv" → 14); 0 for a name that is no make-up tool.
    static int getKind(const std::string& tool);
    // A kind of the table above (eyes included).
    static bool isKind(int kind);
    // The eye-colour kinds, which choose and do not paint.
    static bool isEyes(int kind);
    // The tool's name ("kouhong", "kouhong_nv") and the face it works on ("girl", "nv").
    static std::string getToolName(int kind);
    static std::string getFigure(int kind);
    // The face part's node name, also the tool's name without "_nv".
    static std::string getPartName(int kind);

    // The colour in the play state, and the one the eraser leaves: the first that differs from
    // the base (the eyes' first colour for the eyes).
    static int getColour(int kind);
    static void setColour(int kind, int colour);
    static int getEraserColour(int kind);

    // "zq_nv2/zq_zhuangban/<face>/zq_<part><face>_<n>.png": the canvas's base, and the image of
    // the current colour.
    static std::string getBaseImage(int kind);
    static std::string getColourImage(int kind);
    // Every painted part's base image of both faces.
    static std::vector<std::string> getBaseImages();

    // The list: icon n's picture and the name the video locks know the icons by.
    static std::string getIconImage(int kind, int n);
    static std::string getIconName(int kind);

    // The brush: its radius in canvas pixels, and where its tip lies on the dragged tool, as
    // shares of the tool's size from the finger.
    static int getRadius(int kind);
    static qe::Vec2 getTipOffset(int kind);
    // The tool as the hand holds it, and its coloured tip in the current colour ("" for the
    // eyelashes, which have none) with its place on the held tool.
    static std::string getToolImage(int kind);
    static std::string getTipImage(int kind);
    static qe::Vec2 getTipPosition(int kind);
};
