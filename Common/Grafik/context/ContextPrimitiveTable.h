// The drawing routines of one colour depth, chosen by
// ContextDescriptor::SetupPrimitives when the depth changes. Only the drawing
// context's own sources include this; a null entry means the depth has no such
// routine and the operation built on it draws nothing.
#pragma once

#include "Common/Grafik/context/ContextDescriptor.h"

#include <cstdint>

namespace Osk::Graphic {

struct ContextDescriptor::PrimitiveTable {
    void (*putPixel)(ContextDescriptor& context, int x, int y, uint32_t raw);
    void (*hLine)(ContextDescriptor& context, int x1, int x2, int y, uint32_t colour);
    uint32_t (*getPixel)(const ContextDescriptor& context, int x, int y);
    void (*copyPixel)(uint8_t* target, const uint8_t* source);
    // Alpha 0 to 255. The depths that have it also blend whole areas with it
    // (CopyAreaAlpha, PaintMask).
    void (*blendPixel)(uint8_t* target, const uint8_t* source, int alpha);
    void (*copyPixelIfMask)(uint8_t* target, const uint8_t* source, const uint8_t* mask);
    void (*copyLine)(ContextDescriptor& source, int x, int y, int count, int tx, int ty, ContextDescriptor& target);
    void (*copyLineTransparent)(ContextDescriptor& source, int x, int y, int count, int tx, int ty, uint32_t rawKey,
                                ContextDescriptor& target);

    // The per-pixel steps of the blending area copies.
    // Through an alpha mask, alpha 0 to 255 (CopyAreaAlphaMask).
    void (*maskBlendPixel)(uint8_t* target, const uint8_t* source, int alpha);
    // Around a colour key, alpha 0 to 255, or 0 to 32 at depth 32
    // (CopyAreaTransparentAlpha).
    void (*keyBlendPixel)(uint8_t* target, const uint8_t* source, int alpha);
    // In 32nds: alpha 0 to 32 (CopyAreaScaledAlphaMask).
    void (*blendPixel32nds)(uint8_t* target, const uint8_t* source, int alpha);
    // A colour blended into a box (FillBoxAlpha), alpha 0 to 255.
    void (*fillBlendPixel)(uint8_t* target, const uint8_t* source, int alpha);
    // blendPixel over `count` pixels of a row, in one call (CopyAreaAlpha).
    void (*blendRow)(uint8_t* target, const uint8_t* source, int count, int alpha);
};

}  // namespace Osk::Graphic
