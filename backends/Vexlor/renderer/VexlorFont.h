// A TrueType font at one pixel size, rendered once with FreeType into an
// atlas of glyph coverage (Alpha8) for the Latin-1 characters 32 to 255.
// Measures text by the glyphs' advances; the renderer draws the glyphs as
// quads from the atlas texture.
#pragma once

#include "framework/render/XFont.h"

#include "Common/Grafik/image/ImageData.h"

#include <cstddef>
#include <cstdint>

struct TextureRecord;

class VexlorFont : public XFont {
public:
    struct Glyph {
        int x = 0;  // place in the atlas
        int y = 0;
        int width = 0;
        int height = 0;
        int left = 0;  // from the pen to the bitmap's left edge
        int top = 0;   // from the baseline up to the bitmap's top edge
        int advance = 0;
    };

    VexlorFont() = default;
    ~VexlorFont() = default;
    VexlorFont(const VexlorFont&) = delete;
    VexlorFont& operator=(const VexlorFont&) = delete;

    // Renders the glyphs of the font file's `size` bytes at `pixelSize` (1 to
    // 256); false with a log line when FreeType does not take the file. The
    // bytes are needed only during the call.
    bool Build(const uint8_t* file, size_t size, int pixelSize);

    int TextWidth(const char* text) override;
    int TextHeight(const char* text) override;

    const Glyph& GlyphOf(uint8_t character) const { return glyphs_[character]; }
    // From the top of a line to its baseline.
    int Ascent() const { return ascent_; }
    const Osk::Graphic::ImageData& Atlas() const { return atlas_; }

    // The atlas as a texture, made and destroyed by the renderer.
    TextureRecord* texture = nullptr;

private:
    Glyph glyphs_[256];
    int ascent_ = 0;
    int descent_ = 0;
    Osk::Graphic::ImageData atlas_;
};
