// The DirectDraw object: cooperative level, the emulated display mode, and
// the creation of the primary surface and of palettes.
#include "DirectDrawObjects.h"

#include "../sdl/SdlVideo.h"
#include "win32/user32.h"

#include <cstring>

using win32layer::DirectDrawObject;
using win32layer::DirectDrawPaletteObject;
using win32layer::DirectDrawSurfaceObject;
using win32layer::SdlVideo;

namespace {

// 15 is a depth of its own (5-5-5) beside 16 (5-6-5); SetDisplayMode refuses any value not listed
// here.
bool IsModeDepth(DWORD bitsPerPixel)
{
    return bitsPerPixel == 8 || bitsPerPixel == 15 || bitsPerPixel == 16 || bitsPerPixel == 24 || bitsPerPixel == 32;
}

}  // namespace

DirectDrawObject::~DirectDrawObject()
{
    if (primary_ != nullptr) {
        // The primary lets go of its palette before the palettes end.
        DirectDrawSurfaceObject* primary = primary_;
        primary_ = nullptr;
        primary->Orphan();
        delete primary;
    }
    // Each palette is orphaned first so its destructor does not call Forget and erase from
    // palettes_ while this loop walks it. A palette that the primary's release already freed has
    // erased itself through Forget and is not met here.
    for (DirectDrawPaletteObject* palette : palettes_) {
        palette->Orphan();
        delete palette;
    }
    // A mode set by SetDisplayMode and never restored is undone here, the same way
    // RestoreDisplayMode does it.
    if (modeWidth_ != 0) {
        SdlVideo::SetScreenMode(0, 0, 0, 0);
    }
}

HRESULT DirectDrawObject::QueryInterface(REFIID, void** object)
{
    if (object != nullptr) {
        *object = nullptr;
    }
    // No interface is offered, IUnknown included; the out pointer is cleared when one is given.
    return E_NOINTERFACE;
}

ULONG DirectDrawObject::AddRef() { return ++references_; }

ULONG DirectDrawObject::Release()
{
    const ULONG left = --references_;
    if (left == 0) {
        // Deleting runs the destructor, which also frees the primary and every palette still in
        // the list.
        delete this;
    }
    return left;
}

void DirectDrawObject::Forget(DirectDrawSurfaceObject* surface)
{
    // Only the primary is tracked; a back buffer never calls this, because its primary_ is set.
    if (primary_ == surface) {
        primary_ = nullptr;
    }
}

// Called from a palette's destructor; std::erase removes every copy of the pointer.
void DirectDrawObject::Forget(DirectDrawPaletteObject* palette) { std::erase(palettes_, palette); }

DDPIXELFORMAT DirectDrawObject::PixelFormat(DWORD bitsPerPixel)
{
    DDPIXELFORMAT format{};
    format.dwSize = sizeof format;
    // A 15-bit pixel still takes two bytes, so the count reads 16 and only the masks tell it apart
    // from 5-6-5: 0x7C00 holds five red bits at bits 10 to 14.
    format.dwRGBBitCount = bitsPerPixel == 15 ? 16 : bitsPerPixel;
    switch (bitsPerPixel) {
    case 8: format.dwFlags = DDPF_RGB | DDPF_PALETTEINDEXED8; break;
    case 15:
        format.dwFlags = DDPF_RGB;
        format.dwRBitMask = 0x7C00;
        format.dwGBitMask = 0x03E0;
        format.dwBBitMask = 0x001F;
        break;
    case 16:
        format.dwFlags = DDPF_RGB;
        format.dwRBitMask = 0xF800;
        format.dwGBitMask = 0x07E0;
        format.dwBBitMask = 0x001F;
        break;
    // 24 and 32 bits share 8-8-8 masks with red in the third byte, and any other depth lands here
    // as well.
    default:
        format.dwFlags = DDPF_RGB;
        format.dwRBitMask = 0xFF0000;
        format.dwGBitMask = 0x00FF00;
        format.dwBBitMask = 0x0000FF;
        break;
    }
    return format;
}

void DirectDrawObject::CurrentMode(DWORD* width, DWORD* height, DWORD* bitsPerPixel) const
{
    // A zero width means no mode is set.
    if (modeWidth_ != 0) {
        *width = modeWidth_;
        *height = modeHeight_;
        *bitsPerPixel = modeBits_;
        return;
    }
    const SIZE screen = SdlVideo::ScreenSize();
    *width = static_cast<DWORD>(screen.cx);
    *height = static_cast<DWORD>(screen.cy);
    *bitsPerPixel = 32;
}

HRESULT DirectDrawObject::SetCooperativeLevel(HWND window, DWORD flags)
{
    const bool exclusive = (flags & DDSCL_EXCLUSIVE) != 0;
    const bool fullScreen = (flags & DDSCL_FULLSCREEN) != 0;
    const bool normal = (flags & DDSCL_NORMAL) != 0;
    // Valid combinations are NORMAL without EXCLUSIVE, or EXCLUSIVE with FULLSCREEN and a live
    // window. NORMAL alone passes; EXCLUSIVE alone fails on exclusive != fullScreen; 0 fails on
    // normal == exclusive. Other bits are stored in level_ unchecked.
    if (exclusive != fullScreen || normal == exclusive || (exclusive && !IsWindow(window))) {
        return DDERR_INVALIDPARAMS;
    }
    window_ = window;
    level_ = flags;
    return DD_OK;
}

HRESULT DirectDrawObject::SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel)
{
    // This tests the stored flags, so SetCooperativeLevel with EXCLUSIVE must come first.
    if ((level_ & DDSCL_EXCLUSIVE) == 0) {
        return DDERR_NOEXCLUSIVEMODE;
    }
    // Every depth is emulated, so the display only has to offer the size.
    if (!IsModeDepth(bitsPerPixel) || width > 0x7FFFFFFF || height > 0x7FFFFFFF ||
        !SdlVideo::HasMode(static_cast<int>(width), static_cast<int>(height), 0, 0)) {
        return DDERR_INVALIDMODE;
    }
    // The screen always runs at 32 bits. The requested depth is kept only in modeBits_, which
    // surfaces made afterwards take.
    SdlVideo::SetScreenMode(static_cast<int>(width), static_cast<int>(height), 32, 0);
    modeWidth_ = width;
    modeHeight_ = height;
    modeBits_ = bitsPerPixel;
    return DD_OK;
}

HRESULT DirectDrawObject::RestoreDisplayMode()
{
    // Does nothing when no mode is set and still succeeds.
    if (modeWidth_ != 0) {
        SdlVideo::SetScreenMode(0, 0, 0, 0);
        modeWidth_ = modeHeight_ = modeBits_ = 0;
    }
    return DD_OK;
}

HRESULT DirectDrawObject::GetDisplayMode(LPDDSURFACEDESC desc)
{
    if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC)) {
        return DDERR_INVALIDPARAMS;
    }
    DWORD width = 0;
    DWORD height = 0;
    DWORD bits = 0;
    CurrentMode(&width, &height, &bits);
    std::memset(desc, 0, sizeof *desc);
    desc->dwSize = sizeof *desc;
    desc->dwFlags = DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_REFRESHRATE;
    desc->dwWidth = width;
    desc->dwHeight = height;
    // Rows are rounded up to a multiple of four bytes: width 641 at 24 bits is 1923 bytes, padded
    // to 1924; at 8 bits 641 becomes 644.
    desc->lPitch = static_cast<LONG>((width * ((bits + 7) / 8) + 3) / 4 * 4);
    desc->ddpfPixelFormat = PixelFormat(bits);
    return DD_OK;
}

HRESULT DirectDrawObject::GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps)
{
    // At least one caps block is required, and each block given must carry the DDCAPS size.
    if ((driverCaps == nullptr && emulationCaps == nullptr) ||
        (driverCaps != nullptr && driverCaps->dwSize != sizeof(DDCAPS)) ||
        (emulationCaps != nullptr && emulationCaps->dwSize != sizeof(DDCAPS))) {
        return DDERR_INVALIDPARAMS;
    }
    // Both blocks, when given, get the same contents.
    for (LPDDCAPS caps : {driverCaps, emulationCaps}) {
        if (caps != nullptr) {
            std::memset(caps, 0, sizeof *caps);
            caps->dwSize = sizeof *caps;
            caps->dwPalCaps = DDPCAPS_8BIT | DDPCAPS_ALLOW256 | DDPCAPS_PRIMARYSURFACE;
            caps->ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX | DDSCAPS_BACKBUFFER |
                                   DDSCAPS_FRONTBUFFER | DDSCAPS_PALETTE | DDSCAPS_SYSTEMMEMORY;
        }
    }
    return DD_OK;
}

HRESULT DirectDrawObject::CreateSurface(LPDDSURFACEDESC desc, IDirectDrawSurface** surface, IUnknown* outer)
{
    if (surface == nullptr || outer != nullptr || desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC) ||
        (desc->dwFlags & DDSD_CAPS) == 0) {
        return DDERR_INVALIDPARAMS;
    }
    *surface = nullptr;
    const DWORD caps = desc->ddsCaps.dwCaps;
    // Only a primary surface can be made; any other request fails here, before the cooperative
    // level is checked.
    if ((caps & DDSCAPS_PRIMARYSURFACE) == 0) {
        return DDERR_INVALIDCAPS;
    }
    if (level_ == 0) {
        return DDERR_NOCOOPERATIVELEVELSET;
    }
    // Only one primary exists at a time. Releasing it clears primary_ through Forget, and then
    // another can be made.
    if (primary_ != nullptr) {
        return DDERR_PRIMARYSURFACEALREADYEXISTS;
    }
    const bool flippable = (caps & DDSCAPS_FLIP) != 0;
    if (flippable) {
        // A flippable primary needs COMPLEX, exactly one back buffer and an exclusive level; a
        // plain primary also works at the normal level.
        const bool oneBackBuffer = (desc->dwFlags & DDSD_BACKBUFFERCOUNT) != 0 && desc->dwBackBufferCount == 1;
        if ((caps & DDSCAPS_COMPLEX) == 0 || !oneBackBuffer) {
            return DDERR_INVALIDPARAMS;
        }
        if ((level_ & DDSCL_EXCLUSIVE) == 0) {
            return DDERR_NOEXCLUSIVEMODE;
        }
    }
    DWORD width = 0;
    DWORD height = 0;
    DWORD bits = 0;
    // The surface takes the size and depth current at this moment; a later SetDisplayMode does not
    // resize it.
    CurrentMode(&width, &height, &bits);
    primary_ = new DirectDrawSurfaceObject(this, width, height, bits, flippable);
    *surface = primary_;
    return DD_OK;
}

HRESULT DirectDrawObject::CreatePalette(DWORD flags, LPPALETTEENTRY entries, IDirectDrawPalette** palette,
                                        IUnknown* outer)
{
    // The palette's constructor copies 256 entries from this array, so it must hold that many.
    if (palette == nullptr || entries == nullptr || outer != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *palette = nullptr;
    // Only 8-bit palettes are made; other flag bits are not checked.
    if ((flags & DDPCAPS_8BIT) == 0) {
        return DDERR_UNSUPPORTED;
    }
    if (level_ == 0) {
        return DDERR_NOCOOPERATIVELEVELSET;
    }
    // The palette starts with one reference, the caller's. The list lets the destructor free what
    // is still left.
    palettes_.push_back(new DirectDrawPaletteObject(this, entries));
    *palette = palettes_.back();
    return DD_OK;
}

extern "C" {

HRESULT WINAPI DirectDrawCreate(GUID* driver, LPDIRECTDRAW* directDraw, IUnknown* outer)
{
    if (directDraw == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *directDraw = nullptr;
    // Only the default driver is offered, and aggregation is refused.
    if (driver != nullptr || outer != nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    // SDL video must start before the object is made; if it cannot, no object is returned.
    if (!SdlVideo::Start()) {
        return DDERR_GENERIC;
    }
    *directDraw = new DirectDrawObject();
    return DD_OK;
}

}  // extern "C"
