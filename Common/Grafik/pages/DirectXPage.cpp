/*
 * Runs a full-screen DirectDraw display as a drawing page. One DirectDraw object is shared by all
 * pages and counted through AddRef and Release, while each page owns a primary surface with one
 * back buffer and, at 8 bits, a palette. Create switches the display mode and builds that flip
 * chain. Drawing happens between GFXBegin and GFXEnd, which lock the back buffer and expose its
 * pixels and pitch. GFXUpdate pushes a pending palette change and flips.
 */
#include "Common/Grafik/pages/DirectXPage.h"

#include "Common/services/DebugLog.h"
#include "Common/Grafik/image/Palette.h"

#include <algorithm>

namespace Osk::Graphic {

namespace {

// The DirectDraw object all pages share, and whether making it was tried.
// Plain data, so it is there before any static constructor runs.
IDirectDraw* sharedDirectDraw = nullptr;
bool sharedDirectDrawTried = false;

// DirectDraw reads dwSize to check the structure, so every description starts zeroed with that
// field set.
DDSURFACEDESC EmptyDescription()
{
    DDSURFACEDESC desc{};
    desc.dwSize = sizeof desc;
    return desc;
}

}  // namespace

DirectXPage::DirectXPage()
{
    // Creation is tried only when no attempt is on record. After a failure, later pages stay
    // without the object until a Release clears sharedDirectDrawTried.
    if (!sharedDirectDrawTried) {
        if (FAILED(DirectDrawCreate(nullptr, &sharedDirectDraw, nullptr))) {
            sharedDirectDraw = nullptr;
            MessageBoxA(nullptr, "Couldn\xB4t create DirectDraw Object.", "Fehler/Error", MB_OK);
        }
        sharedDirectDrawTried = true;
        holdsDirectDraw_ = sharedDirectDraw != nullptr;
    } else if (sharedDirectDraw != nullptr) {
        sharedDirectDraw->AddRef();
        holdsDirectDraw_ = true;
    }
}

DirectXPage::~DirectXPage() { Release(); }

void DirectXPage::ReturnToDesktop(HWND window)
{
    // Undoes the mode switch and the exclusive level set by Create. It is used on the failure
    // paths after surface creation and when a page with surfaces is released.
    sharedDirectDraw->RestoreDisplayMode();
    sharedDirectDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
}

void DirectXPage::ReleaseSurfaces()
{
    // The surfaces are released in reverse order of creation. The lock flag and access state are
    // cleared because no surface remains to unlock.
    if (palette_ != nullptr) {
        palette_->Release();
        palette_ = nullptr;
    }
    if (backBuffer_ != nullptr) {
        backBuffer_->Release();
        backBuffer_ = nullptr;
    }
    if (primary_ != nullptr) {
        primary_->Release();
        primary_ = nullptr;
    }
    locked_ = false;
    accessState_ = 0;
}

bool DirectXPage::Create(HWND window, int32_t width, int32_t height, uint8_t depth)
{
    if (depth != 8 && depth != 15 && depth != 16 && depth != 24 && depth != 32) {
        DebugLog("Fehler: DirectXPage.Create Unsupported Bit Depth.");
        return false;
    }
    // A page holds one flip chain at a time, so a second Create fails instead of replacing the
    // first.
    if (!holdsDirectDraw_ || primary_ != nullptr) {
        return false;
    }
    IDirectDraw* directDraw = sharedDirectDraw;
    if (FAILED(directDraw->SetCooperativeLevel(window, DDSCL_EXCLUSIVE | DDSCL_FULLSCREEN))) {
        return false;
    }
    if (FAILED(directDraw->SetDisplayMode(DWORD(width), DWORD(height), depth))) {
        directDraw->SetCooperativeLevel(window, DDSCL_NORMAL);
        return false;
    }
    DDSURFACEDESC desc = EmptyDescription();
    desc.dwFlags = DDSD_CAPS | DDSD_BACKBUFFERCOUNT;
    // A complex flippable primary with one back buffer: all drawing goes to the back buffer, and
    // Flip shows it.
    desc.ddsCaps.dwCaps = DDSCAPS_PRIMARYSURFACE | DDSCAPS_FLIP | DDSCAPS_COMPLEX;
    desc.dwBackBufferCount = 1;
    if (FAILED(directDraw->CreateSurface(&desc, &primary_, nullptr))) {
        primary_ = nullptr;
        ReturnToDesktop(window);
        return false;
    }
    DDSCAPS backBufferCaps{DDSCAPS_BACKBUFFER};
    DDCAPS caps{};
    caps.dwSize = sizeof caps;
    if (FAILED(primary_->GetAttachedSurface(&backBufferCaps, &backBuffer_)) ||
        FAILED(directDraw->GetCaps(&caps, nullptr))) {
        ReleaseSurfaces();
        ReturnToDesktop(window);
        return false;
    }

    // Every page's pixels need a lock; the 16-bit depths also say their layout.
    uint32_t type = kTypeNeedsLock;
    if (depth == 15 || depth == 16) {
        DDSURFACEDESC mode = EmptyDescription();
        directDraw->GetDisplayMode(&mode);
        // The mode the driver actually set decides the 16-bit layout, whatever depth was asked
        // for. For example, asking for 15 on a mode whose green mask is 0x7E0 (six green bits)
        // yields a 565 page of depth 16; any other mode yields a 555 page of depth 15.
        if ((mode.ddpfPixelFormat.dwFlags & DDPF_RGB) != 0 && mode.ddpfPixelFormat.dwGBitMask == 0x7E0) {
            type |= kType565;
            depth = 16;
        } else {
            type |= kType555;
            depth = 15;
        }
    }
    SetType(type);
    Init(window, width, height, depth);
    if (depth != 8) {
        return true;
    }

    PALETTEENTRY entries[256];
    // The palette starts as a ramp with red and blue equal to the index and green 0. The same
    // values go into paletteCopy_ and into the hardware entries, so the copy matches what is
    // shown.
    for (int i = 0; i < 256; ++i) {
        paletteCopy_[3 * i] = uint8_t(i);
        paletteCopy_[3 * i + 1] = 0;
        paletteCopy_[3 * i + 2] = uint8_t(i);
        entries[i] = PALETTEENTRY{BYTE(i), 0, BYTE(i), 0};
    }
    if (FAILED(directDraw->CreatePalette(DDPCAPS_8BIT | DDPCAPS_ALLOW256, entries, &palette_, nullptr)) ||
        FAILED(primary_->SetPalette(palette_))) {
        CloseWindow(window);
        return false;
    }
    return true;
}

bool DirectXPage::Release()
{
    if (holdsDirectDraw_) {
        if (primary_ != nullptr) {
            GFXEnd();
            ReturnToDesktop(GetWindow());
            ReleaseSurfaces();
        }
        // Release returns the remaining reference count. At 0 the last page has let go, so the
        // object is forgotten and the next page creates a new one.
        if (sharedDirectDraw->Release() == 0) {
            sharedDirectDraw = nullptr;
            sharedDirectDrawTried = false;
        }
        holdsDirectDraw_ = false;
    } else if (sharedDirectDraw == nullptr) {
        sharedDirectDrawTried = false;
    }
    GFXPage::Release();
    return true;
}

bool DirectXPage::GFXBegin()
{
    if (locked_) {
        return true;
    }
    if (backBuffer_ == nullptr) {
        return false;
    }
    // The whole surface: everything the page draws must lie in the lock.
    RECT whole{0, 0, width_, height_};
    DDSURFACEDESC desc = EmptyDescription();
    for (;;) {
        const HRESULT result = backBuffer_->Lock(&whole, &desc, 0, nullptr);
        if (SUCCEEDED(result)) {
            break;
        }
        // While the surface is busy, the loop retries at once without sleeping.
        if (result == DDERR_WASSTILLDRAWING) {
            continue;
        }
        if (result == DDERR_SURFACELOST) {
            // Both surfaces of the chain are restored, primary first, and the lock is then tried
            // again.
            if (FAILED(primary_->Restore())) {
                return false;
            }
            if (FAILED(backBuffer_->Restore())) {
                DebugLog("Fehler: DirectXPage.GFXBegin Couldn\xB4t restore back Screen.");
                return false;
            }
            continue;
        }
        DebugLog("Fehler: DirectXPage.GFXBegin Irgendwas ist nicht in Ordnung.");
        return false;
    }
    // The pitch can be wider than a row of pixels, so rows must be reached through the line offset
    // rather than the width.
    data_ = static_cast<uint8_t*>(desc.lpSurface);
    SetLineOffset(desc.lPitch);
    locked_ = true;
    return true;
}

bool DirectXPage::GFXEnd()
{
    if (locked_) {
        backBuffer_->Unlock(nullptr);
        locked_ = false;
        data_ = nullptr;
    }
    return true;
}

void DirectXPage::BeginAccess()
{
    if (locked_) {
        // State 1 means the caller already held the lock, so EndAccess leaves it alone; state 2
        // means BeginAccess made the lock and EndAccess releases it. This lets code run inside or
        // outside a GFXBegin/GFXEnd pair.
        accessState_ = 1;
    } else {
        GFXBegin();
        accessState_ = 2;
    }
}

void DirectXPage::EndAccess()
{
    if (accessState_ == 2) {
        GFXEnd();
    }
    accessState_ = 0;
}

bool DirectXPage::GFXUpdate()
{
    if (primary_ == nullptr) {
        return false;
    }
    // Pushing the palette just before the flip means a change made while drawing takes effect with
    // the frame that shows it.
    if (paletteDirty_ && palette_ != nullptr) {
        paletteDirty_ = false;
        PALETTEENTRY entries[256];
        for (int i = 0; i < 256; ++i) {
            entries[i] = PALETTEENTRY{paletteCopy_[3 * i], paletteCopy_[3 * i + 1], paletteCopy_[3 * i + 2], 0};
        }
        palette_->SetEntries(0, 0, 256, entries);
    }
    for (;;) {
        const HRESULT result = primary_->Flip(nullptr, 0);
        if (SUCCEEDED(result)) {
            return true;
        }
        if (result == DDERR_WASSTILLDRAWING) {
            continue;
        }
        if (result == DDERR_SURFACELOST) {
            if (FAILED(primary_->Restore())) {
                return false;
            }
            if (FAILED(backBuffer_->Restore())) {
                DebugLog("Fehler: DirectXPage.GFXUpdate Couldn\xB4t restore back Screen.");
                return false;
            }
        }
        DebugLog("Fehler: DirectXPage.GFXUpdate Irgendwas ist nicht in Ordnung.");
        return false;
    }
}

void DirectXPage::SetPalette(const Palette& palette)
{
    // At most 256 entries are copied; a shorter palette leaves the later entries as they were.
    const uint32_t colors = std::min(palette.Entries(), 256u);
    for (uint32_t i = 0; i < colors; ++i) {
        paletteCopy_[3 * i] = palette.Red(i);
        paletteCopy_[3 * i + 1] = palette.Green(i);
        paletteCopy_[3 * i + 2] = palette.Blue(i);
    }
    paletteDirty_ = true;
}

void DirectXPage::GetPalette(Palette& palette) const
{
    // This reads the page-side copy, so it returns colours from a SetPalette that has not yet been
    // shown.
    const uint32_t colors = std::min(palette.Entries(), 256u);
    for (uint32_t i = 0; i < colors; ++i) {
        palette.SetColor(i, paletteCopy_[3 * i], paletteCopy_[3 * i + 1], paletteCopy_[3 * i + 2]);
    }
}

}  // namespace Osk::Graphic
