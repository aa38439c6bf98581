/*
 * Draws captioned thumbnails into cells of one fixed size and later joins them into a single PNG.
 * add renders a cell at once and keeps its pixels, so the source picture can be freed afterwards;
 * save copies the stored pixels into a grid without drawing anything.
 */
#include "tools/scene_viewer/ContactSheet.h"

#include <algorithm>
#include <cstring>

#include "engine/base/Log.h"
#include "engine/render/Texture.h"
#include "engine/scene/Label.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Sprite.h"

namespace qe::tools {

namespace {
constexpr Color4B kSheetBackground{40, 40, 46, 255};
constexpr Color4B kMissingBackground{110, 30, 30, 255};
constexpr int kMargin = 8;
// The strip at the cell's bottom, below the thumbnail; y grows upwards while drawing.
constexpr int kCaptionHeight = 36;
constexpr float kCaptionFontSize = 12;
}  // namespace

void ContactSheet::add(const std::string& caption, const Image* picture) {
    RenderTexture* cell = RenderTexture::create(CELL_WIDTH, CELL_HEIGHT);
    if (!cell) {
        logError("contact sheet: no cell can be drawn for \"" + caption + "\"");
        return;
    }
    cell->beginWithClear(kSheetBackground);
    const float thumbWidth = CELL_WIDTH - 2 * kMargin;
    const float thumbHeight = CELL_HEIGHT - kCaptionHeight - kMargin;
    const Vec2 thumbCentre{CELL_WIDTH / 2.0f, kCaptionHeight + thumbHeight / 2};
    Texture* texture = picture ? Texture::createWithImage(picture) : nullptr;
    if (Sprite* thumb = texture ? Sprite::createWithTexture(texture) : nullptr) {
        const Size size = texture->getContentSize();
        // The smaller ratio keeps the proportions and fits both sides. The place is 240 x 164, so
        // a 1024 x 680 picture is scaled by 240/1024, about 0.234, to 240 x 159.
        thumb->setScale(std::min(thumbWidth / size.width, thumbHeight / size.height));
        thumb->setPosition(thumbCentre);
        cell->drawNode(thumb);
    } else {
        // One pixel of the warning colour, stretched over the thumbnail's place.
        Image* swatch = Image::createBlank(1, 1);
        if (swatch) swatch->setPixel(0, 0, kMissingBackground);
        Sprite* missing =
            swatch ? Sprite::createWithTexture(Texture::createWithImage(swatch)) : nullptr;
        if (missing) {
            missing->setScale(thumbWidth, thumbHeight);
            missing->setPosition(thumbCentre);
            cell->drawNode(missing);
        }
        if (Label* note = Label::create("not loaded", "", 16)) {
            note->setPosition(thumbCentre);
            note->setColor({255, 200, 200});
            cell->drawNode(note);
        }
    }
    if (Label* label = Label::create(caption, "", kCaptionFontSize, thumbWidth)) {
        label->setAnchorPoint({0.5f, 1});
        label->setPosition(CELL_WIDTH / 2.0f, kCaptionHeight - 4.0f);
        cell->drawNode(label);
    }
    Image* image = cell->newImage();
    cell->end();
    // A cell whose pixels could not be read back is left out, and later ones move up a place.
    if (image) cells_.emplace_back(image);
}

bool ContactSheet::save(const std::string& path) const {
    // A short list makes a single row no wider than it needs.
    const std::size_t columns = std::clamp<std::size_t>(cells_.size(), 1, COLUMNS);
    const std::size_t rows = std::max<std::size_t>((cells_.size() + columns - 1) / columns, 1);
    Image* sheet = Image::createBlank(static_cast<int>(columns) * CELL_WIDTH,
                                      static_cast<int>(rows) * CELL_HEIGHT);
    if (!sheet) {
        logError("contact sheet: no picture of " + std::to_string(rows) + " rows can be made");
        return false;
    }
    for (int y = 0; y < sheet->getHeight(); ++y) {
        // Fills the places left over in the last row, which no cell covers.
        for (int x = 0; x < sheet->getWidth(); ++x) sheet->setPixel(x, y, kSheetBackground);
    }
    const std::size_t rowBytes = CELL_WIDTH * 4;
    const std::size_t sheetRowBytes = static_cast<std::size_t>(sheet->getWidth()) * 4;
    for (std::size_t i = 0; i < cells_.size(); ++i) {
        // With 6 columns, cell 8 lands at column 2, row 1, so x = 512 and y = 208.
        const std::size_t x = i % columns * CELL_WIDTH, y = i / columns * CELL_HEIGHT;
        for (int line = 0; line < CELL_HEIGHT; ++line) {
            // Copies line by line because a sheet row is wider than a cell's. Both images must
            // hold 4 bytes a pixel without row padding, and cells must measure exactly CELL_WIDTH
            // by CELL_HEIGHT.
            std::memcpy(sheet->getData() + (y + line) * sheetRowBytes + x * 4,
                        cells_[i]->getData() + line * rowBytes, rowBytes);
        }
    }
    return sheet->saveToPNG(path);
}

}  // namespace qe::tools
