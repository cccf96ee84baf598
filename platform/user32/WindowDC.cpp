// Device contexts of windows, painting, and the drawing calls of user32:
// filled rectangles and text in the layer's bitmap font.
#include "UpdateRegion.h"
#include "WindowTable.h"
#include "../gdi32/BitmapFont.h"
#include "../gdi32/PixelSurface.h"
#include "../sdl/SdlVideo.h"
#include "win32/kernel32.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <vector>

using win32layer::BitmapFont;
using win32layer::DeviceContextObject;
using win32layer::GdiObjectTable;
using win32layer::PixelSurface;
using win32layer::Window;
using win32layer::WindowTable;

namespace {

// What was drawn becomes visible in the window's SDL window.
void Show(HWND handle)
{
    // Climbs to the top-level ancestor, so drawing into a child is presented through the SDL
    // window of the top-level window that holds it.
    WindowTable& table = WindowTable::Instance();
    Window* window = table.Find(handle);
    while (window != nullptr && window->parent != nullptr) {
        window = table.Find(window->parent);
    }
    if (window != nullptr) {
        win32layer::SdlVideo::Present(*window);
    }
}

std::vector<std::string_view> Lines(std::string_view text, bool singleLine)
{
    std::vector<std::string_view> lines;
    // With DT_SINGLELINE the whole text stays as one line, newlines included.
    if (singleLine) {
        lines.push_back(text);
        return lines;
    }
    // Splits at each '\n' and drops one trailing '\r' from each line. For example, "a\r\nb\n"
    // gives "a", "b" and a final empty line, which still adds to the height.
    size_t start = 0;
    for (;;) {
        const size_t end = text.find('\n', start);
        std::string_view line =
            text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
        if (!line.empty() && line.back() == '\r') {
            line.remove_suffix(1);
        }
        lines.push_back(line);
        if (end == std::string_view::npos) {
            return lines;
        }
        start = end + 1;
    }
}

void DrawLine(PixelSurface& surface, const DeviceContextObject& context, std::string_view line, int x, int y,
              const RECT* clip)
{
    const uint32_t textColor = PixelSurface::FromColorRef(context.textColor);
    const uint32_t backgroundColor = PixelSurface::FromColorRef(context.backgroundColor);
    const bool opaque = context.backgroundMode == OPAQUE;
    // Each character fills a cell of kAdvance by kLineHeight pixels. Font pixels get the text
    // color, and the other pixels get the background color only in OPAQUE mode.
    for (size_t i = 0; i < line.size(); ++i) {
        const int cellX = x + static_cast<int>(i) * BitmapFont::kAdvance;
        for (int row = 0; row < BitmapFont::kLineHeight; ++row) {
            for (int column = 0; column < BitmapFont::kAdvance; ++column) {
                const int px = cellX + column;
                const int py = y + row;
                // Pixels outside clip are skipped one by one. With DT_NOCLIP, clip is null and
                // every pixel is written.
                if (clip != nullptr && (px < clip->left || px >= clip->right || py < clip->top || py >= clip->bottom)) {
                    continue;
                }
                if (BitmapFont::Pixel(static_cast<unsigned char>(line[i]), column, row)) {
                    surface.Write(px, py, textColor);
                } else if (opaque) {
                    surface.Write(px, py, backgroundColor);
                }
            }
        }
    }
}

}  // namespace

extern "C" {

HDC WINAPI GetDC(HWND handle)
{
    // GetDC(NULL) is accepted and gives a context with no window.
    if (handle != nullptr && WindowTable::Instance().FindLocal(handle) == nullptr) {
        return nullptr;
    }
    GdiObjectTable& table = GdiObjectTable::Instance();
    auto context = std::make_unique<DeviceContextObject>();
    context->window = handle;
    table.SelectDefaults(*context);
    return static_cast<HDC>(table.Add(std::move(context)));
}

int WINAPI ReleaseDC(HWND handle, HDC dc)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    const DeviceContextObject* context = table.FindDC(dc);
    // The context is removed only if it is a window context released with the same handle it was
    // taken for. Memory contexts are refused.
    if (context == nullptr || context->memory || context->window != handle) {
        return 0;
    }
    table.Remove(dc);
    if (handle != nullptr) {
        // Releasing a window context presents the drawing, so painted pixels appear on screen only
        // then.
        Show(handle);
    }
    return 1;
}

HDC WINAPI BeginPaint(HWND handle, LPPAINTSTRUCT paint)
{
    Window* window = WindowTable::Instance().FindLocal(handle);
    if (window == nullptr || paint == nullptr) {
        return nullptr;
    }
    std::memset(paint, 0, sizeof *paint);
    paint->hdc = GetDC(handle);
    // rcPaint is the pending update rectangle, or the whole client area when nothing was invalid.
    if (win32layer::UpdateRegion::IsInvalid(*window)) {
        paint->rcPaint = window->update;
    } else {
        GetClientRect(handle, &paint->rcPaint);
    }
    const bool erase = window->eraseBackground;
    // Validation happens before WM_ERASEBKGND, so the window is already valid while that message
    // is handled and no WM_PAINT is reported again for the same area.
    win32layer::UpdateRegion::Validate(*window, nullptr);
    if (erase) {
        // fErase is TRUE when the handler returned 0, meaning it did not erase.
        paint->fErase = SendMessageA(handle, WM_ERASEBKGND, reinterpret_cast<WPARAM>(paint->hdc), 0) ? FALSE : TRUE;
    }
    return paint->hdc;
}

BOOL WINAPI EndPaint(HWND handle, const PAINTSTRUCT* paint)
{
    if (paint == nullptr) {
        return FALSE;
    }
    ReleaseDC(handle, paint->hdc);
    return TRUE;
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    if (rect == nullptr || table.FindDC(dc) == nullptr) {
        return 0;
    }
    uint32_t color = 0;
    const uintptr_t systemColor = reinterpret_cast<uintptr_t>(brush);
    // Brush values from 1 through COLOR_MENUBAR + 1 are system color indexes plus one, as in
    // (HBRUSH)(COLOR_WINDOW + 1).
    if (systemColor >= 1 && systemColor <= COLOR_MENUBAR + 1) {
        color = PixelSurface::FromColorRef(GetSysColor(static_cast<int>(systemColor - 1)));
    } else if (const win32layer::BrushObject* found = table.FindBrush(brush)) {
        // A hollow brush draws nothing but still reports success.
        if (found->hollow) {
            return 1;
        }
        color = PixelSurface::FromColorRef(found->color);
    } else {
        SetLastError(ERROR_INVALID_HANDLE);
        return 0;
    }
    PixelSurface surface;
    // Success is returned even when the surface cannot be opened.
    if (surface.Open(dc)) {
        surface.Fill(*rect, color);
    }
    return 1;
}

int WINAPI DrawTextA(HDC dc, LPCSTR text, int count, LPRECT rect, UINT format)
{
    const DeviceContextObject* context = GdiObjectTable::Instance().FindDC(dc);
    if (context == nullptr || text == nullptr || rect == nullptr) {
        return 0;
    }
    // A negative count means the text runs to its terminating null.
    const std::string_view all(text, count < 0 ? std::strlen(text) : static_cast<size_t>(count));
    const std::vector<std::string_view> lines = Lines(all, (format & DT_SINGLELINE) != 0);
    int widest = 0;
    for (std::string_view line : lines) {
        widest = std::max(widest, BitmapFont::TextWidth(line));
    }
    const int height = static_cast<int>(lines.size()) * BitmapFont::kLineHeight;
    // DT_CALCRECT only measures. Right and bottom are moved to fit the widest line and all the
    // lines, and nothing is drawn.
    if ((format & DT_CALCRECT) != 0) {
        rect->right = rect->left + widest;
        rect->bottom = rect->top + height;
        return height;
    }
    int y = rect->top;
    // Vertical centering and bottom alignment apply only with DT_SINGLELINE. Text taller than the
    // rect starts above its top.
    if ((format & DT_SINGLELINE) != 0 && (format & DT_VCENTER) != 0) {
        y = rect->top + (rect->bottom - rect->top - height) / 2;
    } else if ((format & DT_SINGLELINE) != 0 && (format & DT_BOTTOM) != 0) {
        y = rect->bottom - height;
    }
    PixelSurface surface;
    if (!surface.Open(dc)) {
        return height;
    }
    const RECT* clip = (format & DT_NOCLIP) != 0 ? nullptr : rect;
    for (std::string_view line : lines) {
        const int width = BitmapFont::TextWidth(line);
        int x = rect->left;
        if ((format & DT_CENTER) != 0) {
            // Each line is aligned by its own width, so lines of different lengths center
            // separately.
            x = rect->left + (rect->right - rect->left - width) / 2;
        } else if ((format & DT_RIGHT) != 0) {
            x = rect->right - width;
        }
        DrawLine(surface, *context, line, x, y, clip);
        y += BitmapFont::kLineHeight;
    }
    return height;
}

HBITMAP WINAPI LoadBitmapA(HINSTANCE, LPCSTR)
{
    SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
    return nullptr;
}

}  // extern "C"
