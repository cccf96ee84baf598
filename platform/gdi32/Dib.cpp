// DIB sections: bitmaps whose pixels the program reaches directly.
#include "GdiObjectTable.h"

#include "win32/kernel32.h"

#include <algorithm>
#include <cstring>

using win32layer::BitmapObject;
using win32layer::DeviceContextObject;
using win32layer::GdiObjectTable;

namespace {

// The six depths CreateDIBSection accepts; any other biBitCount is refused.
bool IsDibDepth(WORD bits) { return bits == 1 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32; }

// Shared failure path for bad arguments: records ERROR_INVALID_PARAMETER and yields a null handle.
HBITMAP Refuse()
{
    SetLastError(ERROR_INVALID_PARAMETER);
    return nullptr;
}

// The DIB section selected into a memory DC, if any.
BitmapObject* SelectedDib(HDC dc)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    const DeviceContextObject* context = table.FindDC(dc);
    BitmapObject* bitmap = context != nullptr ? table.FindBitmap(context->bitmap) : nullptr;
    // Null for an unknown DC, for a DC without a bitmap and for a bitmap that is not a DIB
    // section, such as one from CreateBitmap, so the colour-table calls below fail for all of
    // these.
    return bitmap != nullptr && bitmap->dibSection ? bitmap : nullptr;
}

}  // namespace

extern "C" {

// Validates the header, allocates zeroed DWORD-aligned pixel storage, fills the colour table for
// depths up to 8 and registers the bitmap in the table.
HBITMAP WINAPI CreateDIBSection(HDC dc, const BITMAPINFO* info, UINT usage, void** bits, HANDLE section, DWORD)
{
    // Cleared first so that every failure below leaves the caller's pointer null.
    if (bits != nullptr) {
        *bits = nullptr;
    }
    GdiObjectTable& table = GdiObjectTable::Instance();
    // A file-mapping section is refused, as is any usage other than the two colour-table kinds.
    if (info == nullptr || section != nullptr || (usage != DIB_RGB_COLORS && usage != DIB_PAL_COLORS)) {
        return Refuse();
    }
    const BITMAPINFOHEADER& header = info->bmiHeader;
    // BI_BITFIELDS is accepted only at 16 and 32 bits; any compression other than BI_RGB is
    // refused.
    const bool masked = header.biCompression == BI_BITFIELDS;
    if (header.biSize < sizeof(BITMAPINFOHEADER) || header.biWidth <= 0 || header.biHeight == 0 ||
        header.biPlanes != 1 || !IsDibDepth(header.biBitCount) ||
        (header.biCompression != BI_RGB && !(masked && (header.biBitCount == 16 || header.biBitCount == 32)))) {
        return Refuse();
    }
    const uint64_t width = static_cast<uint64_t>(header.biWidth);
    // A negative height marks a top-down DIB; negating through int64_t keeps the most negative
    // LONG from overflowing.
    const uint64_t height =
        header.biHeight < 0 ? uint64_t(-static_cast<int64_t>(header.biHeight)) : static_cast<uint64_t>(header.biHeight);
    // Each row is rounded up to a whole DWORD: 3 pixels at 24 bits are 72 bits, (72 + 31) / 32 = 3
    // DWORDs, so 12 bytes.
    const uint64_t stride = (width * header.biBitCount + 31) / 32 * 4;
    // Compared before anything is allocated; past the cap the call fails with
    // ERROR_NOT_ENOUGH_MEMORY.
    if (stride * height > win32layer::kMaxBitmapBytes) {
        SetLastError(ERROR_NOT_ENOUGH_MEMORY);
        return nullptr;
    }
    auto bitmap = std::make_unique<BitmapObject>();
    bitmap->dibSection = true;
    bitmap->width = static_cast<int>(width);
    bitmap->height = static_cast<int>(height);
    bitmap->bitsPerPixel = header.biBitCount;
    bitmap->bytesPerRow = static_cast<size_t>(stride);
    // Lets PixelSurface map row 0 to the top or to the bottom of the buffer.
    bitmap->topDown = header.biHeight < 0;
    bitmap->bits.assign(static_cast<size_t>(stride * height), 0);

    // The masks or colour table start biSize bytes in, so headers larger than BITMAPINFOHEADER are
    // skipped.
    const BYTE* colorTable = reinterpret_cast<const BYTE*>(info) + header.biSize;
    // At 16 bits the first mask is red; 0xF800 selects 5-6-5 pixels, any other value leaves the
    // 5-5-5 layout.
    if (masked && header.biBitCount == 16) {
        DWORD red = 0;
        std::memcpy(&red, colorTable, sizeof red);
        bitmap->rgb565 = red == 0xF800;
    }
    if (header.biBitCount <= 8) {
        const DWORD full = 1u << header.biBitCount;
        // Zero, or a biClrUsed not below the full size, reads every entry; an 8-bit DIB with
        // biClrUsed 16 reads 16 entries and leaves the other 240 black.
        const DWORD count = header.biClrUsed != 0 && header.biClrUsed < full ? header.biClrUsed : full;
        // Sized for every index the depth can hold, so pixel lookups never depend on the supplied
        // count.
        bitmap->colors.assign(full, RGBQUAD{});
        if (usage == DIB_RGB_COLORS) {
            std::memcpy(bitmap->colors.data(), colorTable, count * sizeof(RGBQUAD));
        } else {
            // Indices into the palette selected into the DC.
            const DeviceContextObject* context = table.FindDC(dc);
            // Entries are WORD palette indexes; the stock default palette is used when dc is not a
            // DC, and an index past the palette leaves that colour black.
            const win32layer::PaletteObject* palette = table.FindPalette(
                context != nullptr ? context->palette : static_cast<HPALETTE>(table.Stock(DEFAULT_PALETTE)));
            for (DWORD i = 0; i < count && palette != nullptr; ++i) {
                WORD index = 0;
                std::memcpy(&index, colorTable + i * sizeof(WORD), sizeof index);
                if (index < palette->entries.size()) {
                    const PALETTEENTRY& entry = palette->entries[index];
                    bitmap->colors[i] = RGBQUAD{entry.peBlue, entry.peGreen, entry.peRed, 0};
                }
            }
        }
    }
    // Taken before the object moves into the table; moving the unique_ptr does not move the
    // vector's storage.
    void* pixels = bitmap->bits.data();
    const HBITMAP handle = static_cast<HBITMAP>(table.Add(std::move(bitmap)));
    if (bits != nullptr) {
        *bits = pixels;
    }
    return handle;
}

// Answers bitmaps with a BITMAP and palettes with their entry count; a null buffer asks for the
// size only, a short buffer yields 0, and any other kind of handle fails with
// ERROR_INVALID_HANDLE.
int WINAPI GetObjectA(HGDIOBJ object, int size, LPVOID buffer)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    if (BitmapObject* bitmap = table.FindBitmap(static_cast<HBITMAP>(object))) {
        if (buffer == nullptr) {
            return sizeof(BITMAP);
        }
        if (size < static_cast<int>(sizeof(BITMAP))) {
            return 0;
        }
        BITMAP description{};
        description.bmWidth = bitmap->width;
        // The stored height is already positive, so a top-down DIB reports a positive height.
        description.bmHeight = bitmap->height;
        description.bmWidthBytes = static_cast<LONG>(bitmap->bytesPerRow);
        description.bmPlanes = 1;
        description.bmBitsPixel = static_cast<WORD>(bitmap->bitsPerPixel);
        // Only DIB sections expose their pixels; device-dependent bitmaps report no bits pointer.
        description.bmBits = bitmap->dibSection ? bitmap->bits.data() : nullptr;
        std::memcpy(buffer, &description, sizeof description);
        return sizeof(BITMAP);
    }
    if (const win32layer::PaletteObject* palette = table.FindPalette(static_cast<HPALETTE>(object))) {
        if (buffer == nullptr) {
            return sizeof(WORD);
        }
        if (size < static_cast<int>(sizeof(WORD))) {
            return 0;
        }
        const WORD count = static_cast<WORD>(palette->entries.size());
        std::memcpy(buffer, &count, sizeof count);
        return sizeof(WORD);
    }
    SetLastError(ERROR_INVALID_HANDLE);
    return 0;
}

// Copies as many entries as fit after start: a 16-entry table with start 12 and count 10 stores 4
// and returns 4.
UINT WINAPI SetDIBColorTable(HDC dc, UINT start, UINT count, const RGBQUAD* colors)
{
    BitmapObject* bitmap = SelectedDib(dc);
    if (bitmap == nullptr || colors == nullptr || start >= bitmap->colors.size()) {
        return 0;
    }
    const UINT stored = std::min<UINT>(count, static_cast<UINT>(bitmap->colors.size()) - start);
    std::copy_n(colors, stored, bitmap->colors.begin() + start);
    return stored;
}

// Mirrors SetDIBColorTable; a start past the table, or a depth with no table, gives 0.
UINT WINAPI GetDIBColorTable(HDC dc, UINT start, UINT count, RGBQUAD* colors)
{
    const BitmapObject* bitmap = SelectedDib(dc);
    if (bitmap == nullptr || colors == nullptr || start >= bitmap->colors.size()) {
        return 0;
    }
    const UINT read = std::min<UINT>(count, static_cast<UINT>(bitmap->colors.size()) - start);
    std::copy_n(bitmap->colors.begin() + start, read, colors);
    return read;
}

}  // extern "C"
