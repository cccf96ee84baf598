/*
 * Turns a font file into glyph metrics and one Alpha8 atlas for characters 32 to 255. Build loads
 * the file with FreeType and renders each glyph into its own coverage bitmap, recording its
 * offsets, its advance and the font's ascent and descent. It then places the bitmaps left to right
 * in rows of a 512-pixel-wide atlas, sizes the atlas to the rows used and copies the bitmaps in.
 * TextWidth and TextHeight answer from the stored metrics only.
 */
#include "VexlorFont.h"

#include "Common/services/DebugLog.h"

#include <ft2build.h>
#include FT_FREETYPE_H

#include <algorithm>
#include <climits>
#include <cstring>
#include <vector>

namespace {

constexpr int kFirstCharacter = 32;
// Fixed width of the atlas; its height follows the packed rows.
constexpr int kAtlasWidth = 512;
// Glyph bitmaps are kept apart so linear filtering never reaches a neighbour.
constexpr int kPadding = 1;

struct Bitmap {
    int width = 0;
    int height = 0;
    std::vector<uint8_t> coverage;
};

// Owns the library and the face for the length of one Build.
struct FreeType {
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    // The face is released before the library that made it.
    ~FreeType()
    {
        if (face != nullptr) {
            FT_Done_Face(face);
        }
        if (library != nullptr) {
            FT_Done_FreeType(library);
        }
    }
};

}  // namespace

bool VexlorFont::Build(const uint8_t* file, size_t size, int pixelSize)
{
    // The size limit keeps the length representable as the FT_Long FreeType takes.
    if (pixelSize < 1 || pixelSize > 256 || file == nullptr || size == 0 || size > size_t(LONG_MAX)) {
        DebugLog("Vexlor: font of %zu bytes at size %d refused", size, pixelSize);
        return false;
    }
    FreeType ft;
    if (FT_Init_FreeType(&ft.library) != 0 || FT_New_Memory_Face(ft.library, file, FT_Long(size), 0, &ft.face) != 0 ||
        FT_Set_Pixel_Sizes(ft.face, 0, FT_UInt(pixelSize)) != 0) {
        DebugLog("Vexlor: FreeType does not take the font file (%zu bytes)", size);
        return false;
    }
    // Render every glyph first, then pack them in rows.
    Bitmap bitmaps[256];
    // Ascent and descent restart on each Build, so a rebuilt font does not keep the extents of an
    // earlier size.
    ascent_ = 0;
    descent_ = 0;
    for (int c = kFirstCharacter; c < 256; ++c) {
        // Each slot is cleared first, so a character skipped below measures and draws as nothing.
        glyphs_[c] = Glyph();
        if (c >= 127 && c < 160) {
            continue;  // control characters
        }
        const FT_UInt index = FT_Get_Char_Index(ft.face, FT_ULong(c));
        // Index 0 means the font has no glyph for the character.
        if (index == 0 || FT_Load_Glyph(ft.face, index, FT_LOAD_RENDER) != 0) {
            continue;
        }
        const FT_GlyphSlot slot = ft.face->glyph;
        // Only 8-bit grey bitmaps are copied, one byte of coverage per pixel; other formats leave
        // the character empty, advance included.
        if (slot->format != FT_GLYPH_FORMAT_BITMAP || slot->bitmap.pixel_mode != FT_PIXEL_MODE_GRAY) {
            continue;
        }
        Glyph& glyph = glyphs_[c];
        // The advance is 26.6 fixed point, rounded to the nearest pixel: 608 becomes (608 + 32) >>
        // 6 = 10. It is set before the size check, so a space still moves the pen.
        glyph.advance = int((slot->advance.x + 32) >> 6);
        const int width = int(slot->bitmap.width);
        const int height = int(slot->bitmap.rows);
        if (width <= 0 || height <= 0 || width > kAtlasWidth - 2 * kPadding) {
            continue;  // a space, or nothing to draw
        }
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = width;
        glyph.height = height;
        ascent_ = std::max(ascent_, glyph.top);
        // Descent is the depth below the baseline: a bitmap 10 high with top 7 reaches 3 below.
        descent_ = std::max(descent_, height - glyph.top);
        Bitmap& bitmap = bitmaps[c];
        bitmap.width = width;
        bitmap.height = height;
        bitmap.coverage.resize(size_t(width) * height);
        for (int row = 0; row < height; ++row) {
            // Rows are copied one at a time because FreeType's pitch may differ from the width.
            std::memcpy(&bitmap.coverage[size_t(row) * width],
                        slot->bitmap.buffer + ptrdiff_t(row) * slot->bitmap.pitch, size_t(width));
        }
    }
    int x = kPadding;
    int y = kPadding;
    int rowHeight = 0;
    for (int c = kFirstCharacter; c < 256; ++c) {
        Glyph& glyph = glyphs_[c];
        if (glyph.width == 0) {
            continue;
        }
        // A glyph that would end past the right edge, padding included, starts a new row below the
        // tallest glyph of this one. At x = 500, a 20-wide glyph needs 521 > 512 and wraps.
        if (x + glyph.width + kPadding > kAtlasWidth) {
            x = kPadding;
            y += rowHeight + kPadding;
            rowHeight = 0;
        }
        glyph.x = x;
        glyph.y = y;
        x += glyph.width + kPadding;
        rowHeight = std::max(rowHeight, glyph.height);
    }
    // The atlas is only as tall as the rows used; with no glyphs at all it is 512 x 2.
    if (!atlas_.CreateData(kAtlasWidth, y + rowHeight + kPadding, Alpha8)) {
        return false;
    }
    for (int c = kFirstCharacter; c < 256; ++c) {
        const Glyph& glyph = glyphs_[c];
        // Glyphs without a bitmap have height 0 and copy nothing.
        for (int row = 0; row < glyph.height; ++row) {
            std::memcpy(atlas_.PixelAddress(glyph.x, glyph.y + row), &bitmaps[c].coverage[size_t(row) * glyph.width],
                        size_t(glyph.width));
        }
    }
    return true;
}

int VexlorFont::TextWidth(const char* text)
{
    int width = 0;
    // Characters index by their unsigned byte, so Latin-1 above 127 works; a null text measures 0.
    for (const char* p = text; p != nullptr && *p != '\0'; ++p) {
        width += glyphs_[uint8_t(*p)].advance;
    }
    return width;
}

// Every text has the same height: the font's tallest ascent plus its deepest descent.
int VexlorFont::TextHeight(const char*) { return ascent_ + descent_; }
