// DirectDraw surfaces: a primary and its back buffer in memory. Surfaces are
// never lost and never busy drawing, so Restore has nothing to do.
#include "DirectDrawObjects.h"

#include "../gdi32/PixelSurface.h"
#include "../sdl/SdlVideo.h"
#include "../user32/WindowTable.h"
#include "win32/layer.h"

#include <algorithm>
#include <utility>

using win32layer::DirectDrawObject;
using win32layer::DirectDrawPaletteObject;
using win32layer::DirectDrawSurfaceObject;
using win32layer::PixelSurface;
using win32layer::SdlVideo;
using win32layer::Window;
using win32layer::WindowTable;

namespace {

// The product is computed in 64 bits and rounded up to four bytes: width 3 at 24 bits is 9 bytes,
// padded to 12.
LONG PitchOf(DWORD width, DWORD bitsPerPixel)
{
    return static_cast<LONG>((uint64_t(width) * ((bitsPerPixel + 7) / 8) + 3) / 4 * 4);
}

// Widens a 5-bit channel to 8 bits by repeating its top bits in the low ones: 31 becomes 255, 16
// becomes 132, and 0 stays 0.
uint32_t Expand5(uint32_t c) { return (c << 3) | (c >> 2); }
// The 6-bit version of the same widening: 63 becomes 252 | 3 = 255.
uint32_t Expand6(uint32_t c) { return (c << 2) | (c >> 4); }

}  // namespace

DirectDrawSurfaceObject::DirectDrawSurfaceObject(DirectDrawObject* owner, DWORD width, DWORD height, DWORD bitsPerPixel,
                                                 bool flippable)
    : owner_(owner), width_(width), height_(height), bitsPerPixel_(bitsPerPixel), pitch_(PitchOf(width, bitsPerPixel)),
      pixels_(size_t(pitch_) * height, 0)
{
    if (flippable) {
        // The back buffer is owned by backBuffer_ and is destroyed with this primary.
        backBuffer_.reset(new DirectDrawSurfaceObject(this));
    }
}

// Starts with no references, so a back buffer counts only the ones GetAttachedSurface hands out,
// and Release never deletes it.
DirectDrawSurfaceObject::DirectDrawSurfaceObject(DirectDrawSurfaceObject* primary)
    : owner_(primary->owner_), primary_(primary), references_(0), width_(primary->width_), height_(primary->height_),
      bitsPerPixel_(primary->bitsPerPixel_), pitch_(primary->pitch_), pixels_(primary->pixels_.size(), 0)
{}

DirectDrawSurfaceObject::~DirectDrawSurfaceObject()
{
    if (palette_ != nullptr) {
        palette_->Release();
    }
    // Only the primary is registered with the owner; a back buffer, whose primary_ is set, skips
    // Forget.
    if (primary_ == nullptr && owner_ != nullptr) {
        owner_->Forget(this);
    }
}

void DirectDrawSurfaceObject::Orphan()
{
    // The back buffer's owner is cleared as well, so once the DirectDraw object ends neither
    // surface calls Forget or draws through Show.
    owner_ = nullptr;
    if (backBuffer_ != nullptr) {
        backBuffer_->owner_ = nullptr;
    }
}

HRESULT DirectDrawSurfaceObject::QueryInterface(REFIID, void** object)
{
    if (object != nullptr) {
        *object = nullptr;
    }
    return E_NOINTERFACE;
}

ULONG DirectDrawSurfaceObject::AddRef() { return ++references_; }

ULONG DirectDrawSurfaceObject::Release()
{
    // A back buffer released more times than it was handed out stays at zero instead of wrapping
    // around.
    if (references_ == 0) {
        return 0;
    }
    const ULONG left = --references_;
    // A back buffer is part of its primary and ends with it.
    if (left == 0 && primary_ == nullptr) {
        delete this;
    }
    return left;
}

HRESULT DirectDrawSurfaceObject::GetAttachedSurface(LPDDSCAPS caps, IDirectDrawSurface** surface)
{
    if (caps == nullptr || surface == nullptr) {
        return DDERR_INVALIDPARAMS;
    }
    *surface = nullptr;
    if ((caps->dwCaps & DDSCAPS_BACKBUFFER) == 0 || backBuffer_ == nullptr) {
        return DDERR_NOTFOUND;
    }
    backBuffer_->AddRef();
    *surface = backBuffer_.get();
    return DD_OK;
}

HRESULT DirectDrawSurfaceObject::Lock(LPRECT rect, LPDDSURFACEDESC desc, DWORD, HANDLE)
{
    if (desc == nullptr || desc->dwSize != sizeof(DDSURFACEDESC)) {
        return DDERR_INVALIDPARAMS;
    }
    LONG left = 0;
    LONG top = 0;
    if (rect != nullptr) {
        // right and bottom are exclusive and must lie within the surface. An empty or out-of-range
        // rect fails before the busy check.
        if (rect->left < 0 || rect->top < 0 || rect->left >= rect->right || rect->top >= rect->bottom ||
            DWORD(rect->right) > width_ || DWORD(rect->bottom) > height_) {
            return DDERR_INVALIDRECT;
        }
        left = rect->left;
        top = rect->top;
    }
    if (locked_) {
        return DDERR_SURFACEBUSY;
    }
    locked_ = true;
    *desc = DDSURFACEDESC{};
    desc->dwSize = sizeof *desc;
    desc->dwFlags = DDSD_CAPS | DDSD_WIDTH | DDSD_HEIGHT | DDSD_PITCH | DDSD_PIXELFORMAT | DDSD_LPSURFACE;
    desc->dwWidth = width_;
    desc->dwHeight = height_;
    desc->lPitch = pitch_;
    // Points at the rect's top-left corner while the pitch stays a full row: at 32 bits with pitch
    // 2560, left 10 and top 2 give offset 2·2560 + 10·4 = 5160.
    desc->lpSurface = pixels_.data() + size_t(top) * size_t(pitch_) + size_t(left) * ((bitsPerPixel_ + 7) / 8);
    desc->ddpfPixelFormat = DirectDrawObject::PixelFormat(bitsPerPixel_);
    desc->ddsCaps.dwCaps = primary_ != nullptr ? DDSCAPS_BACKBUFFER : DDSCAPS_PRIMARYSURFACE | DDSCAPS_FRONTBUFFER;
    return DD_OK;
}

HRESULT DirectDrawSurfaceObject::Unlock(LPVOID)
{
    // The pointer passed in is ignored; one Unlock ends any Lock.
    if (!locked_) {
        return DDERR_NOTLOCKED;
    }
    locked_ = false;
    return DD_OK;
}

HRESULT DirectDrawSurfaceObject::Restore() { return DD_OK; }

HRESULT DirectDrawSurfaceObject::SetPalette(IDirectDrawPalette* palette)
{
    // Only 8-bit surfaces take a palette; passing null detaches the current one.
    if (bitsPerPixel_ != 8) {
        return DDERR_UNSUPPORTED;
    }
    // Only palettes of this layer exist.
    auto* ours = static_cast<DirectDrawPaletteObject*>(palette);
    if (ours != nullptr) {
        // The new palette gains its reference before the old one loses one, so setting the same
        // palette again cannot free it.
        ours->AddRef();
    }
    if (palette_ != nullptr) {
        palette_->Release();
    }
    palette_ = ours;
    return DD_OK;
}

HRESULT DirectDrawSurfaceObject::Flip(IDirectDrawSurface* target, DWORD)
{
    // Only a flippable primary has a back buffer, so flipping the back buffer itself fails here.
    if (backBuffer_ == nullptr) {
        return DDERR_INVALIDOBJECT;
    }
    if (target != nullptr && target != backBuffer_.get()) {
        return DDERR_INVALIDPARAMS;
    }
    if (locked_ || backBuffer_->locked_) {
        return DDERR_SURFACEBUSY;
    }
    // The vectors swap, so the back buffer now holds the previous front's pixels. A pointer from a
    // Lock would then point into the other surface, which is why both must be unlocked.
    pixels_.swap(backBuffer_->pixels_);
    Show();
    win32layer::FramePresented();
    return DD_OK;
}

uint32_t DirectDrawSurfaceObject::ColorAt(DWORD x, DWORD y) const
{
    const BYTE* p = pixels_.data() + size_t(y) * size_t(pitch_);
    switch (bitsPerPixel_) {
    case 8: {
        const BYTE index = p[x];
        if (palette_ == nullptr) {
            // Without a palette the index is shown as a gray: 0x80 becomes 0x808080.
            return uint32_t(index) * 0x010101u;
        }
        const PALETTEENTRY& e = palette_->Entries()[index];
        return uint32_t(e.peRed) << 16 | uint32_t(e.peGreen) << 8 | e.peBlue;
    }
    case 15:
    case 16: {
        // Pixels are little-endian. At 16 bits, 0xF800 has red 31, widened to 255, which gives
        // 0xFF0000.
        const uint32_t v = p[2 * x] | uint32_t(p[2 * x + 1]) << 8;
        if (bitsPerPixel_ == 15) {
            return Expand5((v >> 10) & 0x1F) << 16 | Expand5((v >> 5) & 0x1F) << 8 | Expand5(v & 0x1F);
        }
        return Expand5(v >> 11) << 16 | Expand6((v >> 5) & 0x3F) << 8 | Expand5(v & 0x1F);
    }
    // Bytes in memory run blue, green, red; at 32 bits the fourth byte is ignored.
    case 24: return p[3 * x] | uint32_t(p[3 * x + 1]) << 8 | uint32_t(p[3 * x + 2]) << 16;
    default: return p[4 * x] | uint32_t(p[4 * x + 1]) << 8 | uint32_t(p[4 * x + 2]) << 16;
    }
}

void DirectDrawSurfaceObject::Show() const
{
    if (owner_ == nullptr) {
        return;
    }
    WindowTable& table = WindowTable::Instance();
    Window* window = table.Find(owner_->Window());
    // Drawing goes to the top-level window that holds the cooperative window.
    while (window != nullptr && window->parent != nullptr) {
        window = table.Find(window->parent);
    }
    // Nothing is drawn into a remote window or when no window is found.
    if (window == nullptr || window->remote) {
        return;
    }
    PixelSurface::FitPixels(*window);
    // Copies only the overlap of the surface and the window buffer; a negative buffer size counts
    // as zero.
    const DWORD width = std::min<DWORD>(width_, DWORD(std::max(window->pixelsWidth, 0)));
    const DWORD height = std::min<DWORD>(height_, DWORD(std::max(window->pixelsHeight, 0)));
    for (DWORD y = 0; y < height; ++y) {
        for (DWORD x = 0; x < width; ++x) {
            // Rows step by the window buffer's width, not by the surface's pitch.
            window->pixels[size_t(y) * size_t(window->pixelsWidth) + x] = ColorAt(x, y);
        }
    }
    SdlVideo::Present(*window);
}
