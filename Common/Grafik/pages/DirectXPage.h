// The drawing page over an exclusive full-screen DirectDraw mode: a primary
// surface with one back buffer. The page's pixels are the back buffer's and
// can be reached only while it is locked (GFXBegin to GFXEnd, or one drawing
// call's BeginAccess to EndAccess); GFXUpdate shows them by flipping. Every
// page holds a reference to one DirectDraw object shared by the process.
#pragma once

#include "Common/Grafik/pages/GFXPage.h"

struct IDirectDrawPalette;
struct IDirectDrawSurface;

namespace Osk::Graphic {

class DirectXPage : public GFXPage {
public:
    DirectXPage();
    ~DirectXPage() override;

    // Depths 8, 15, 16, 24 and 32. A requested 15 or 16 becomes what the
    // display's 16-bit mode holds: 5-5-5 (depth 15) or 5-6-5 (depth 16).
    bool Create(HWND window, int32_t width, int32_t height, uint8_t depth);
    // Returns the display to its normal mode and lets go of the surfaces.
    bool Release();

    bool GFXBegin();
    bool GFXEnd();
    // Locks for one drawing call; a page its caller had locked stays locked.
    void BeginAccess();
    void EndAccess();
    // Uploads a changed palette and flips.
    bool GFXUpdate();
    bool IsLocked() const { return locked_; }

    // 256 colours, uploaded by the next GFXUpdate.
    void SetPalette(const Palette& palette) override;
    void GetPalette(Palette& palette) const override;

private:
    // Cooperative level back to normal and the display mode restored.
    void ReturnToDesktop(HWND window);
    void ReleaseSurfaces();

    bool paletteDirty_ = false;
    bool locked_ = false;
    // 0 none, 1 BeginAccess found the page locked, 2 BeginAccess locked it.
    uint8_t accessState_ = 0;
    uint8_t paletteCopy_[256 * 3] = {};
    IDirectDrawSurface* primary_ = nullptr;
    IDirectDrawSurface* backBuffer_ = nullptr;
    IDirectDrawPalette* palette_ = nullptr;
    bool holdsDirectDraw_ = false;
};

}  // namespace Osk::Graphic
