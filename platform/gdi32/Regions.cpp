// Regions as lists of non-overlapping rectangles.
#include "GdiObjectTable.h"
#include "win32/kernel32.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <vector>

using win32layer::GdiObjectTable;
using win32layer::RegionObject;

namespace {

// Rectangles are half-open: left and top are inside, right and bottom are not. So {5, 5, 5, 10}
// has no width and is empty, and so is any rectangle whose corners are swapped.
bool IsEmpty(const RECT& r) { return r.left >= r.right || r.top >= r.bottom; }

// The parts of `a` outside `b`: up to four rectangles.
void Subtract(const RECT& a, const RECT& b, std::vector<RECT>& out)
{
    // Rectangles that only touch count as disjoint, because the right and bottom edges are
    // exclusive. For example, b.left == a.right leaves `a` whole.
    if (b.left >= a.right || b.right <= a.left || b.top >= a.bottom || b.bottom <= a.top) {
        out.push_back(a);
        return;
    }
    // The pieces are a full-width strip above the overlap band [top, bottom), one below it, and
    // the parts of the band left and right of `b`. Take a={0,0,10,10} and b={2,3,5,20}: top=3 and
    // bottom=10. That gives {0,0,10,3}, an empty strip below, {0,3,2,10} and {5,3,10,10}, and none
    // of them overlap.
    const LONG top = std::max(a.top, b.top);
    const LONG bottom = std::min(a.bottom, b.bottom);
    const RECT pieces[4] = {
        {a.left, a.top, a.right, top},
        {a.left, bottom, a.right, a.bottom},
        {a.left, top, std::max(a.left, b.left), bottom},
        {std::min(a.right, b.right), top, a.right, bottom},
    };
    // A piece is empty where `b` reaches or passes that side of `a`.
    for (const RECT& piece : pieces) {
        if (!IsEmpty(piece)) {
            out.push_back(piece);
        }
    }
}

// Adds what `extra` covers beyond `rects`, keeping the list free of overlaps.
void Unite(std::vector<RECT>& rects, const std::vector<RECT>& extra)
{
    // Each added rectangle is cut by every rectangle already in the list. Its surviving pieces are
    // appended before the next one is handled, so overlaps inside `extra` are removed as well.
    for (const RECT& added : extra) {
        std::vector<RECT> pieces{added};
        for (const RECT& existing : rects) {
            std::vector<RECT> rest;
            for (const RECT& piece : pieces) {
                Subtract(piece, existing, rest);
            }
            pieces.swap(rest);
            // Nothing is left, so `added` is fully covered; the remaining rectangles need not be
            // checked.
            if (pieces.empty()) {
                break;
            }
        }
        rects.insert(rects.end(), pieces.begin(), pieces.end());
    }
}

// The region object passes to the table, which returns its handle.
HRGN AddRegion(std::vector<RECT> rects)
{
    auto region = std::make_unique<RegionObject>();
    region->rects = std::move(rects);
    return static_cast<HRGN>(GdiObjectTable::Instance().Add(std::move(region)));
}

}  // namespace

extern "C" {

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom)
{
    // Swapped corners are put in order, so (10, 0, 0, 5) gives {0, 0, 10, 5}. A zero width or
    // height gives a region with no rectangles.
    const RECT r{std::min(left, right), std::min(top, bottom), std::max(left, right), std::max(top, bottom)};
    return AddRegion(IsEmpty(r) ? std::vector<RECT>{} : std::vector<RECT>{r});
}

HRGN WINAPI ExtCreateRegion(const XFORM* transform, DWORD count, const RGNDATA* data)
{
    // The rectangle count is checked by division, so nCount * sizeof(RECT) cannot overflow. With
    // count 64, dwSize 32 and 16-byte RECTs, at most 2 rectangles fit.
    if (transform != nullptr || data == nullptr || count < sizeof(RGNDATAHEADER) ||
        data->rdh.dwSize < sizeof(RGNDATAHEADER) || data->rdh.iType != RDH_RECTANGLES || data->rdh.dwSize > count ||
        data->rdh.nCount > (count - data->rdh.dwSize) / sizeof(RECT)) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    // The rectangles start at dwSize, not at sizeof(RGNDATAHEADER). They are copied out with
    // memcpy because that offset need not be aligned.
    const char* bytes = reinterpret_cast<const char*>(data) + data->rdh.dwSize;
    std::vector<RECT> given;
    for (DWORD i = 0; i < data->rdh.nCount; ++i) {
        RECT r;
        std::memcpy(&r, bytes + i * sizeof(RECT), sizeof r);
        // Empty or inverted rectangles are dropped and not put in order, unlike in CreateRectRgn.
        // Overlapping input is merged by Unite.
        if (!IsEmpty(r)) {
            given.push_back(r);
        }
    }
    std::vector<RECT> rects;
    Unite(rects, given);
    return AddRegion(std::move(rects));
}

int WINAPI CombineRgn(HRGN target, HRGN source1, HRGN source2, int mode)
{
    GdiObjectTable& table = GdiObjectTable::Instance();
    RegionObject* result = table.FindRegion(target);
    const RegionObject* first = table.FindRegion(source1);
    // RGN_COPY reads only source1, so source2 may be any handle, even an invalid one.
    const RegionObject* second = mode == RGN_COPY ? first : table.FindRegion(source2);
    if (result == nullptr || first == nullptr || second == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    // Handles are checked first, so a bad handle reports ERROR_INVALID_HANDLE even for a mode that
    // is not supported.
    if (mode != RGN_OR && mode != RGN_COPY) {
        SetLastError(ERROR_NOT_SUPPORTED);
        return ERROR;
    }
    // The list is built in a copy and then assigned, so `target` may be the same region as either
    // source.
    std::vector<RECT> rects = first->rects;
    if (mode == RGN_OR) {
        Unite(rects, second->rects);
    }
    result->rects = std::move(rects);
    return result->Kind();
}

int WINAPI GetRgnBox(HRGN handle, LPRECT box)
{
    const RegionObject* region = GdiObjectTable::Instance().FindRegion(handle);
    if (region == nullptr || box == nullptr) {
        SetLastError(ERROR_INVALID_HANDLE);
        return ERROR;
    }
    *box = RECT{0, 0, 0, 0};
    // The first rectangle seeds the box, and each later one widens it. An empty region leaves {0,
    // 0, 0, 0}.
    for (size_t i = 0; i < region->rects.size(); ++i) {
        const RECT& r = region->rects[i];
        *box = i == 0 ? r
                      : RECT{std::min(box->left, r.left), std::min(box->top, r.top), std::max(box->right, r.right),
                             std::max(box->bottom, r.bottom)};
    }
    return region->Kind();
}

BOOL WINAPI PtInRegion(HRGN handle, int x, int y)
{
    const RegionObject* region = GdiObjectTable::Instance().FindRegion(handle);
    if (region == nullptr) {
        return FALSE;
    }
    for (const RECT& r : region->rects) {
        // This is the half-open test: a point on the right or bottom edge is outside.
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) {
            return TRUE;
        }
    }
    return FALSE;
}

}  // extern "C"
