// The run-list copies of ContextDescriptor: a rectangle copied under a list
// that says for each run of pixels whether it is copied, blended through a
// mask or left out, so that sprites with holes need no per-pixel key test.
#include "Common/Grafik/context/ContextDescriptor.h"

#include "Common/Grafik/image/ColorHelpers.h"

#include "Common/services/DebugLog.h"

#include <algorithm>
#include <cstring>

namespace Osk::Graphic {

namespace {

constexpr uint8_t kRunLength = 0x3F;
constexpr uint8_t kRunKind = 0xC0;
constexpr uint8_t kRunOpaque = 0x00;
constexpr uint8_t kRunBlended = 0x40;
constexpr uint8_t kRunSkipped = 0x80;

// A row is a little-endian u16 count and that many run bytes.
int RunCount(const uint8_t* row) { return row[0] | row[1] << 8; }

const uint8_t* NextRow(const uint8_t* row) { return row + 2 + RunCount(row); }

const uint8_t* SkipRows(const uint8_t* row, int count)
{
    for (int i = 0; i < count; ++i) {
        row = NextRow(row);
    }
    return row;
}

// Walks the runs of one row: the first `skip` pixels (cut off at the left) are
// passed over, the rest is cut at `room` pixels, and draw (kind, column,
// length) is called for each run part that is left, column counting from the
// first pixel after the skip. Runs beyond the room are not read.
template <typename Draw>
void WalkRuns(const uint8_t* row, int fullWidth, int skip, int room, Draw draw)
{
    const int count = RunCount(row);
    int column = 0;
    for (int r = 0; r < count && room > 0; ++r) {
        const uint8_t run = row[2 + r];
        int length = (run & kRunLength) != 0 ? run & kRunLength : fullWidth;
        const int skipped = std::min(skip, length);
        skip -= skipped;
        length = std::min(length - skipped, room);
        if (length <= 0) {
            continue;
        }
        room -= length;
        draw(run & kRunKind, column, length);
        column += length;
    }
}

// A mask's raw value as an alpha.
int MaskAlpha(const ContextDescriptor& mask, int x, int y) { return int(std::min(mask.GetDirectPixel(x, y), 255u)); }

}  // namespace

void ContextDescriptor::CopyAreaCompressed(int x, int y, int w, int h, int tx, int ty, const uint8_t* const* runList,
                                           const ContextDescriptor* mask, ContextDescriptor* target)
{
    if (runList == nullptr || *runList == nullptr) {
        return;
    }
    ContextDescriptor& t = target != nullptr ? *target : *this;
    const int before = int(format_);
    if (!MatchFormat(t, false)) {
        DebugLog("ContextDescriptor::CopyAreaCompressed Conversion from %d to %d failed", before, int(t.format_));
        return;
    }
    const int requestedX = x;
    const int requestedY = y;
    if (!CanDraw() || t.data_ == nullptr || !ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    const int ox = x - requestedX;
    const int oy = y - requestedY;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ReadSource(t, copy);
    if (source == nullptr) {
        return;
    }
    const int bytes = BytesPerPixel();
    const uint8_t* row = SkipRows(*runList, oy);
    for (int i = 0; i < h; ++i, row = NextRow(row)) {
        const uint8_t* s = source->PixelAddress(x, y + i);
        uint8_t* d = t.PixelAddress(tx, ty + i);
        WalkRuns(row, width_, ox, w, [&](int kind, int column, int length) {
            if (kind == kRunBlended && mask != nullptr) {
                for (int k = column; k < column + length; ++k) {
                    BlendPixel(d + k * bytes, s + k * bytes, MaskAlpha(*mask, ox + k, oy + i));
                }
            } else if (kind == kRunOpaque || kind == kRunBlended) {
                std::memmove(d + column * bytes, s + column * bytes, size_t(length) * size_t(bytes));
            }
        });
    }
}

void ContextDescriptor::CopyAreaCompressedModulated(int x, int y, int w, int h, int tx, int ty,
                                                    const uint8_t* const* runList, uint32_t modColour,
                                                    const ContextDescriptor* mask, ContextDescriptor* target)
{
    if (modColour == 0xFFFFFFFF) {
        CopyAreaCompressed(x, y, w, h, tx, ty, runList, mask, target);
        return;
    }
    if (runList == nullptr || *runList == nullptr || !CanDraw()) {
        return;
    }
    ContextDescriptor& t = target != nullptr ? *target : *this;
    const int requestedX = x;
    const int requestedY = y;
    if (!ClipArea(x, y, w, h, tx, ty, t)) {
        return;
    }
    const int ox = x - requestedX;
    const int oy = y - requestedY;
    std::optional<ContextDescriptor> copy;
    const ContextDescriptor* source = ReadSource(t, copy);
    if (source == nullptr) {
        return;
    }
    // Pixels go through colours, so the formats may differ; every kind but
    // 0x80 is drawn, with the mask's alpha.
    const uint8_t* row = SkipRows(*runList, oy);
    for (int i = 0; i < h; ++i, row = NextRow(row)) {
        WalkRuns(row, width_, ox, w, [&](int kind, int column, int length) {
            if (kind == kRunSkipped) {
                return;
            }
            for (int k = column; k < column + length; ++k) {
                const int alpha = mask != nullptr ? MaskAlpha(*mask, ox + k, oy + i) : 255;
                const uint32_t colour = ModulateColor(modColour, source->GetPixel(x + k, y + i));
                t.PutPixelAlpha(tx + k, ty + i, colour, alpha);
            }
        });
    }
}

}  // namespace Osk::Graphic
