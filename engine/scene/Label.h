#pragma once
// A line or block of text drawn with a TrueType font.

#include <string>

#include "engine/scene/Sprite.h"

namespace qe {

class Label : public Sprite {
public:
    enum class Alignment { Left, Center, Right };

    // fontFile is looked up in the data files ("" = the system font). A maxWidth above 0 wraps.
    static Label* create(const std::string& text, const std::string& fontFile, float fontSize,
                         float maxWidth = 0, Alignment alignment = Alignment::Center) {
        return createAutoreleased<Label>(text, fontFile, fontSize, maxWidth, alignment);
    }
    bool init(const std::string& text, const std::string& fontFile, float fontSize, float maxWidth,
              Alignment alignment);
    using Sprite::init;
    const char* getTypeName() const override { return "text"; }

    const std::string& getString() const { return text_; }
    void setString(const std::string& text);
    float getFontSize() const { return fontSize_; }
    void setFontSize(float size);
    // The glyphs' own colour; the node colour and opacity still apply on top.
    void setTextColor(Color4B color);

private:
    void render();

    std::string text_;
    std::string fontFile_;
    float fontSize_ = 16;
    float maxWidth_ = 0;
    Alignment alignment_ = Alignment::Center;
    Color4B textColor_;
};

}  // namespace qe
