/*
 * Renders text with SDL_ttf into a picture and shows it as the sprite's texture. The setters store
 * their value and call render(), which builds the whole picture again, so several changes in a row
 * cost one rendering each.
 */
#include "engine/scene/Label.h"

#include <SDL_ttf.h>

#include <cmath>

#include "engine/base/Log.h"
#include "engine/render/FontCache.h"
#include "engine/render/Image.h"

namespace qe {

// The fields are filled before render() reads them. The result is true even when the text could
// not be rendered; the label then exists without a new texture.
bool Label::init(const std::string& text, const std::string& fontFile, float fontSize,
                 float maxWidth, Alignment alignment) {
    Sprite::init();
    text_ = text;
    fontFile_ = fontFile;
    fontSize_ = fontSize;
    maxWidth_ = maxWidth;
    alignment_ = alignment;
    render();
    return true;
}

void Label::setString(const std::string& text) {
    if (text == text_) return;
    text_ = text;
    render();
}

void Label::setFontSize(float size) {
    fontSize_ = size;
    render();
}

void Label::setTextColor(Color4B color) {
    textColor_ = color;
    render();
}

void Label::render() {
    if (text_.empty()) {
        // The cast gives the null a type, so that the call picks the setTexture that takes a
        // Texture.
        setTexture(static_cast<Texture*>(nullptr));
        return;
    }
    TTF_Font* font =
        FontCache::getInstance().getFont(fontFile_, static_cast<int>(std::lround(fontSize_)));
    // From here on a failure leaves the previous texture showing, although text_ and the other
    // fields already hold the new values.
    if (!font) return;
    int align = alignment_ == Alignment::Left    ? TTF_WRAPPED_ALIGN_LEFT
                : alignment_ == Alignment::Right ? TTF_WRAPPED_ALIGN_RIGHT
                                                 : TTF_WRAPPED_ALIGN_CENTER;
    // Alignment is a setting of the font and not an argument of the rendering call, so it is set
    // anew each time.
    TTF_SetFontWrappedAlign(font, align);
    SDL_Color color{textColor_.r, textColor_.g, textColor_.b, textColor_.a};
    // A wrap of 0 breaks lines only at newlines. The fraction is cut off: 200.9 wraps at 200
    // pixels.
    Uint32 wrap = maxWidth_ > 0 ? static_cast<Uint32>(maxWidth_) : 0;
    SDL_Surface* surface = TTF_RenderUTF8_Blended_Wrapped(font, text_.c_str(), color, wrap);
    if (!surface) {
        logError(std::string("cannot render text: ") + TTF_GetError());
        return;
    }
    Image* image = Image::createWithSurface(surface);
    if (image) setTexture(Texture::createWithImage(image));
}

}  // namespace qe
