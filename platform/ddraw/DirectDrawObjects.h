// The objects behind the DirectDraw interfaces. A DirectDraw object owns the
// surfaces and palettes it made: releasing one of them early frees it, and
// whatever is left ends with the DirectDraw object. Surfaces live in memory
// in the display mode's depth; a flip swaps the primary with its back buffer
// and shows the new front in the cooperative window.
#pragma once

#include "win32/ddraw.h"

#include <array>
#include <memory>
#include <vector>

namespace win32layer {

class DirectDrawObject;

class DirectDrawPaletteObject final : public IDirectDrawPalette {
public:
    DirectDrawPaletteObject(DirectDrawObject* owner, const PALETTEENTRY* entries);
    ~DirectDrawPaletteObject();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT GetEntries(DWORD flags, DWORD start, DWORD count, LPPALETTEENTRY entries) override;
    HRESULT SetEntries(DWORD flags, DWORD start, DWORD count, const PALETTEENTRY* entries) override;

    const std::array<PALETTEENTRY, 256>& Entries() const { return entries_; }
    void Orphan() { owner_ = nullptr; }

private:
    DirectDrawObject* owner_;
    ULONG references_ = 1;
    std::array<PALETTEENTRY, 256> entries_{};
};

class DirectDrawSurfaceObject final : public IDirectDrawSurface {
public:
    // A primary, with a back buffer when `flippable`.
    DirectDrawSurfaceObject(DirectDrawObject* owner, DWORD width, DWORD height, DWORD bitsPerPixel, bool flippable);
    ~DirectDrawSurfaceObject();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT Flip(IDirectDrawSurface* target, DWORD flags) override;
    HRESULT GetAttachedSurface(LPDDSCAPS caps, IDirectDrawSurface** surface) override;
    HRESULT Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD flags, HANDLE event) override;
    HRESULT Restore() override;
    HRESULT SetPalette(IDirectDrawPalette* palette) override;
    HRESULT Unlock(LPVOID pointer) override;

    // Copies the pixels, as 0x00RRGGBB, into the cooperative window.
    void Show() const;
    void Orphan();

private:
    // The back buffer of `primary`.
    DirectDrawSurfaceObject(DirectDrawSurfaceObject* primary);
    uint32_t ColorAt(DWORD x, DWORD y) const;

    DirectDrawObject* owner_;
    DirectDrawSurfaceObject* primary_ = nullptr;  // set on a back buffer
    std::unique_ptr<DirectDrawSurfaceObject> backBuffer_;
    ULONG references_ = 1;
    DWORD width_;
    DWORD height_;
    DWORD bitsPerPixel_;
    LONG pitch_;
    std::vector<BYTE> pixels_;
    bool locked_ = false;
    DirectDrawPaletteObject* palette_ = nullptr;
};

class DirectDrawObject final : public IDirectDraw {
public:
    DirectDrawObject() = default;
    ~DirectDrawObject();

    HRESULT QueryInterface(REFIID iid, void** object) override;
    ULONG AddRef() override;
    ULONG Release() override;
    HRESULT CreatePalette(DWORD flags, LPPALETTEENTRY entries, IDirectDrawPalette** palette, IUnknown* outer) override;
    HRESULT CreateSurface(LPDDSURFACEDESC desc, IDirectDrawSurface** surface, IUnknown* outer) override;
    HRESULT GetCaps(LPDDCAPS driverCaps, LPDDCAPS emulationCaps) override;
    HRESULT GetDisplayMode(LPDDSURFACEDESC desc) override;
    HRESULT RestoreDisplayMode() override;
    HRESULT SetCooperativeLevel(HWND window, DWORD flags) override;
    HRESULT SetDisplayMode(DWORD width, DWORD height, DWORD bitsPerPixel) override;

    HWND Window() const { return window_; }
    void Forget(DirectDrawSurfaceObject* surface);
    void Forget(DirectDrawPaletteObject* palette);

    // The pixel format of a depth of the emulated display.
    static DDPIXELFORMAT PixelFormat(DWORD bitsPerPixel);

private:
    // The mode set by SetDisplayMode, else the desktop's at 32 bits.
    void CurrentMode(DWORD* width, DWORD* height, DWORD* bitsPerPixel) const;

    ULONG references_ = 1;
    HWND window_ = nullptr;
    DWORD level_ = 0;
    DWORD modeWidth_ = 0;
    DWORD modeHeight_ = 0;
    DWORD modeBits_ = 0;
    DirectDrawSurfaceObject* primary_ = nullptr;
    std::vector<DirectDrawPaletteObject*> palettes_;
};

}  // namespace win32layer
