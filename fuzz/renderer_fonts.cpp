// The renderer's fonts over arbitrary font files: a font that builds has its
// glyphs inside its atlas and measures text without overflow.
#include "FuzzSupport.h"
#include "VexlorFont.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1) {
        return 0;
    }
    // The first byte picks the pixel size, the rest is the file.
    const int pixelSize = 4 + data[0] % 60;
    const std::vector<uint8_t> file(data + 1, data + size);
    VexlorFont font;
    if (!font.Build(file.data(), file.size(), pixelSize)) {
        return 0;
    }
    const Osk::Graphic::ImageData& atlas = font.Atlas();
    for (int c = 32; c < 256; ++c) {
        const VexlorFont::Glyph& glyph = font.GlyphOf(uint8_t(c));
        fuzzsupport::Check(glyph.x >= 0 && glyph.y >= 0 && glyph.x + glyph.width <= atlas.Width() &&
                           glyph.y + glyph.height <= atlas.Height());
    }
    fuzzsupport::Check(font.TextHeight(nullptr) >= 0);
    font.TextWidth("The quick brown fox \xE4\xF6\xFC");
    return 0;
}
