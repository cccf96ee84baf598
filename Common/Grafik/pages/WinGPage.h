// The drawing page over a GDI DIB section: top-down rows selected into a
// memory device context, with a logical palette for the depths up to 8 bits
// that keeps the display's 20 static colours, shown in a window with BitBlt or
// StretchBlt.
#pragma once

#include "Common/Grafik/pages/GFXPage.h"

namespace Osk::Graphic {

class WinGPage : public GFXPage {
public:
    WinGPage();
    ~WinGPage() override;

    // 0 x 0 becomes 1 x 1. Depths 1, 4, 8, 15, 16, 24 and 32; 16 bits give a
    // 5-5-5 page of depth 15. False, and an empty page, when the device
    // context, the bitmap or the palette cannot be made.
    bool Create(HWND window, int32_t width, int32_t height, uint8_t depth);
    bool Release();
    // Copies the page into the given device context, or (with neither a window
    // nor a device context given) into the page's window while painting it.
    bool Display(bool stretch, bool windowGiven, HWND window, HDC dc, bool dcGiven);

    // Pages of up to 8 bits take, or give, their 2, 16 or 256 colours.
    void SetPalette(const Palette& palette) override;
    void GetPalette(Palette& palette) const override;

private:
    // The GDI LOGPALETTE layout with room for 256 entries.
    struct LogicalPalette {
        WORD version;
        WORD count;
        PALETTEENTRY entries[256];
    };
    const LOGPALETTE* Logical() const { return reinterpret_cast<const LOGPALETTE*>(&logical_); }
    // Colours the page's depth has: 2, 16 or 256; 0 for deeper pages.
    uint32_t PaletteColors() const;

    LogicalPalette logical_;
};

}  // namespace Osk::Graphic
