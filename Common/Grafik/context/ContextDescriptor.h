// The software drawing context: a pixel buffer that draws into its own pixels.
// It adds an inclusive clip rectangle, a switch that turns drawing off, a
// colour depth and a table of drawing routines chosen once for that depth, so
// that each operation clips once and then works on raw rows. Large pictures are
// cut into texture tiles with it: the picture is wrapped with SetData, each tile
// is made with CreateData in the picture's format and filled with CopyArea.
#pragma once

#include "Common/Grafik/image/ImageData.h"

#include <cstdint>
#include <optional>

class Image;

namespace Osk::Graphic {

class GFXPage;

class ContextDescriptor : public ImageData {
public:
    // The routines of one depth; defined with the primitives.
    struct PrimitiveTable;

    // Empty, drawing disabled, depth 0, no routines.
    ContextDescriptor();
    // An owned copy of the source's rows and palette (not its transparent
    // colour or auxiliary flag); empty when the buffer cannot be made.
    explicit ContextDescriptor(const ImageData& source);
    ContextDescriptor(const ContextDescriptor& source);
    // Drawing on a page's view or an image's pixels, which stay theirs; the
    // palette is copied at depths up to 8.
    ContextDescriptor(GFXPage* page, const ::Palette* palette);
    ContextDescriptor(::Image* image, const ::Palette* palette);
    // A view of the rectangle at (x, y) of an image; w or h of 0 mean the
    // image's width or height. The caller keeps the rectangle inside the image.
    ContextDescriptor(::Image* image, int x, int y, int w, int h, const ::Palette* palette);
    ContextDescriptor& operator=(const ImageData& source);
    ContextDescriptor& operator=(const ContextDescriptor& source);
    ~ContextDescriptor() override;

    // As the pixel buffer's, then the depth, routines and row sizes are renewed;
    // the clip rectangle and the drawing switch stay. A line offset other than
    // 0 is kept as the distance of the converted rows.
    bool ConvertSelfTo(::ImageFormat format, int lineOffset = 0, uint8_t keyFlag = 0, uint32_t key = 0, int x = 0,
                       int y = 0, int w = 0, int h = 0) override;
    // Draws on outside pixels, which stay the caller's; line offset 0 means the
    // packed row size. False (context unchanged) when the buffer refuses them.
    bool SetData(int width, int height, int lineOffset, ::ImageFormat format, uint8_t* data) override;
    // An owned, zeroed buffer; a line offset other than 0 only sizes it, the
    // rows are packed.
    bool CreateData(int width, int height, ::ImageFormat format, int lineOffset = 0) override;

    // Draws on the image's pixels; false for a null image.
    virtual bool AttachImage(::Image* image, const ::Palette* palette);
    // Draws on the page's view, inside the page's clip rectangle; false for a
    // null page.
    virtual bool AttachPage(GFXPage* page, const ::Palette* palette);

    // Empties the context.
    void Reset();

    int ColorDepth() const { return depth_; }
    bool DrawingDisabled() const { return drawingDisabled_; }
    void SetDrawingDisabled(bool disabled) { drawingDisabled_ = disabled; }
    int ClipLeft() const { return clipLeft_; }
    int ClipTop() const { return clipTop_; }
    int ClipRight() const { return clipRight_; }
    int ClipBottom() const { return clipBottom_; }
    // Sides outside the buffer, or a near side beyond the far one, fall back
    // to the buffer's edges.
    void SetClipRect(int left, int top, int right, int bottom);

    // Row sizes and routine table for the current depth.
    void SetupPrimitives();
    // The stored value of a colour 0xRRGGBB (0xAARRGGBB at depth 32).
    uint32_t MapColor(uint32_t colour) const;
    // The nearest palette entry, 0 without palette entries.
    int PaletteIndex(uint32_t colour) const;

    // A new context, owned by the caller, holding the converted window (w and
    // h of 0 mean the whole width and height); null on failure.
    ContextDescriptor* ConvertTo(::ImageFormat format, int lineOffset = 0, uint8_t keyFlag = 0, uint32_t key = 0,
                                 int x = 0, int y = 0, int w = 0, int h = 0) const;
    ContextDescriptor* ConvertToDepth(int depth, int lineOffset = 0, uint8_t keyFlag = 0, uint32_t key = 0, int x = 0,
                                      int y = 0, int w = 0, int h = 0) const;
    bool ConvertSelfToDepth(int depth, int lineOffset = 0, uint8_t keyFlag = 0, uint32_t key = 0, int x = 0, int y = 0,
                            int w = 0, int h = 0);
    // A new image of w x h pixels at this depth, owned by the caller, holding
    // the part of the rectangle at (x, y) that lies inside this context; the
    // rest stays zero. The clip rectangle plays no part. Null without pixels,
    // or for a size an image cannot hold.
    ::Image* GetSubImage(int x, int y, int w, int h) const;
    // A new image, owned by the caller, holding a copy of every row; null for
    // a size an image cannot hold.
    ::Image* ToImage() const;
    // Sets every pixel whose colour is oldColour (0xAARRGGBB as GetPixelRGB
    // reads it) to newColour; true when a pixel matched.
    bool ReplaceColor(uint32_t oldColour, uint32_t newColour);

    // Single pixels. The clipped forms draw nothing and read 0 outside the clip
    // rectangle or while drawing is disabled; the direct forms take raw values
    // and only refuse points outside the buffer.
    void PutPixel(int x, int y, uint32_t colour);
    // The caller keeps (x, y) inside the buffer.
    void PutPixelUnclipped(int x, int y, uint32_t colour);
    void PutDirectPixel(int x, int y, uint32_t raw);
    uint32_t GetPixel(int x, int y) const;
    uint32_t GetDirectPixel(int x, int y) const;
    // Blends the colour over the pixel by alpha 0 to 255.
    void PutPixelAlpha(int x, int y, uint32_t colour, int alpha);

    // Rows. HLine draws every pixel from x1 to x2 inside the clip rectangle.
    void HLine(int x1, int x2, int y, uint32_t colour);
    // Copies count pixels of row y from column x to row ty from column tx of
    // the target (null: this context), which must have this depth; the run is
    // cut to both clip rectangles.
    void CopyLine(int x, int y, int count, int tx, int ty, ContextDescriptor* target);
    // Leaves the target pixel wherever the source pixel's raw value is rawKey.
    // No tests: the caller passes a run inside both clip rectangles.
    void CopyLineTransparent(int x, int y, int count, int tx, int ty, uint32_t rawKey, ContextDescriptor* target);

    // Pixel addresses of contexts of this depth, for the area loops; no tests.
    void CopyPixel(uint8_t* target, const uint8_t* source) const;
    void BlendPixel(uint8_t* target, const uint8_t* source, int alpha) const;
    void CopyPixelIfMask(uint8_t* target, const uint8_t* source, const uint8_t* mask) const;

    // Area copies of the rectangle x, y, w, h to (tx, ty) of the target (null:
    // this context), cut to both clip rectangles. Where the formats differ this
    // context first converts itself to the target's format, for good.
    void CopyArea(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target);
    // Converts only when the pixel sizes differ; a source with alpha in another
    // format than the target's is blended by its alpha.
    void CopyAreaAlphaAware(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target);
    // Source pixels of the key colour leave the target as it is.
    void CopyAreaTransparent(int x, int y, int w, int h, int tx, int ty, uint32_t keyColour, ContextDescriptor* target);
    // Each byte of source and target added, stopping at 255.
    void CopyAreaAdditive(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target);
    void CopyAreaAdditiveTransparent(int x, int y, int w, int h, int tx, int ty, uint32_t keyColour,
                                     ContextDescriptor* target);
    // What is added is the source colour modulated by modColour (-1: none).
    void CopyAreaAdditiveModulated(int x, int y, int w, int h, int tx, int ty, uint32_t keyColour,
                                   ContextDescriptor* target, uint32_t modColour);
    // Colours modulated by modColour (-1: a plain copy); works across formats.
    void CopyAreaModulated(int x, int y, int w, int h, int tx, int ty, uint32_t modColour, ContextDescriptor* target);
    // The rectangle mirrored left to right, or turned upside down; whole bytes
    // per pixel only (nothing at depths 1 and 4).
    void CopyAreaMirrored(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target);
    void CopyAreaFlipped(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target);

    // Run-list copies. The list describes the rows of the rectangle from the
    // top: per row a little-endian u16 count n, then n run bytes, each a length
    // in bits 0 to 5 (0: this context's width) and a kind in bits 6 and 7 (0x00
    // copied, 0x40 blended by the mask, 0x80 and 0xC0 left out). The list is
    // trusted to hold every row up to the rectangle's bottom. The mask, an
    // 8-bit context of alphas, is read relative to the requested rectangle's
    // top-left corner. This context takes the target's format first.
    void CopyAreaCompressed(int x, int y, int w, int h, int tx, int ty, const uint8_t* const* runList,
                            const ContextDescriptor* mask, ContextDescriptor* target);
    // Colours modulated by modColour (-1: the plain form), each pixel put with
    // the mask's alpha (255 without a mask); kind 0xC0 is drawn too. Works
    // across formats.
    void CopyAreaCompressedModulated(int x, int y, int w, int h, int tx, int ty, const uint8_t* const* runList,
                                     uint32_t modColour, const ContextDescriptor* mask, ContextDescriptor* target);

    // Lines and shapes, built on the clipped pixel and row operations, so at
    // every depth. Both ends of a line are drawn.
    void Line(int x1, int y1, int x2, int y2, uint32_t colour);
    // Two pixels per step weighted by their distance from the exact line; the
    // ends opaque. Horizontal and vertical lines are plain lines.
    void LineAA(int x1, int y1, int x2, int y2, uint32_t colour);
    // Boxes of w x h pixels at (x, y); nothing for a width or height below 1.
    void Box(int x, int y, int w, int h, uint32_t colour);
    void FilledBox(int x, int y, int w, int h, uint32_t colour);
    // Radii are taken as their absolute values.
    void Ellipse(int cx, int cy, int rx, int ry, uint32_t colour);
    void FilledEllipse(int cx, int cy, int rx, int ry, uint32_t colour);
    void Circle(int cx, int cy, int r, uint32_t colour);
    void FilledCircle(int cx, int cy, int r, uint32_t colour);

    // Area blends of the rectangle x, y, w, h into (tx, ty) of the target
    // (null: this context), clipped as the area copies and after the same
    // conversion to the target's format. Alpha runs from 0 (the target stays)
    // to 255 (the source replaces it); values beyond count as the nearer end.
    void CopyAreaAlpha(int x, int y, int w, int h, int tx, int ty, int alpha, ContextDescriptor* target);
    // Source pixels of the key colour leave the target. At depth 32 alpha runs
    // from 0 to 32.
    void CopyAreaTransparentAlpha(int x, int y, int w, int h, int tx, int ty, int alpha, uint32_t keyColour,
                                  ContextDescriptor* target);
    // Each pixel blended by alpha x its mask byte / 255; the mask is an 8-bit
    // context of this context's size, read at the source's position. Nothing
    // with any other mask.
    void CopyAreaAlphaMask(int x, int y, int w, int h, int tx, int ty, int alpha, const ContextDescriptor* mask,
                           ContextDescriptor* target);
    // The source modulated by modColour (-1: none) and then blended through
    // the mask as CopyAreaAlphaMask blends it.
    void CopyAreaAlphaMaskModulated(int x, int y, int w, int h, int tx, int ty, int alpha, uint32_t modColour,
                                    const ContextDescriptor* mask, ContextDescriptor* target);
    // Called on an 8-bit context of alphas: paints the colour into the target
    // (of depth 15, 16, 24 or 32) through this context's bytes.
    void PaintMask(int x, int y, int w, int h, int tx, int ty, uint32_t colour, ContextDescriptor* target) const;
    // Blends the colour into the box, cut to the clip rectangle; at depths 15
    // and 16 only.
    void FillBoxAlpha(int x, int y, int w, int h, uint32_t colour, int alpha);

    // Resampled copies of this whole context (its width and height, not its
    // clip rectangle) into the target (null: this context), cut to the
    // target's clip rectangle. Each target pixel takes the nearest source pixel
    // through 16.16 fixed point; target pixels whose source position lies
    // outside this context stay. This context takes the target's format first.
    // Scaled: the top-left srcW x srcH pixels onto the rectangle tx, ty, tw, th.
    void CopyAreaScaled(int srcW, int srcH, int tx, int ty, int tw, int th, ContextDescriptor* target);
    void CopyAreaScaledTransparent(int srcW, int srcH, int tx, int ty, int tw, int th, uint32_t keyColour,
                                   ContextDescriptor* target);
    // Alpha 0 to 32 times the mask byte (an 8-bit context of this context's
    // size) / 255; at depths 15, 24 and 32 only.
    void CopyAreaScaledAlphaMask(int srcW, int srcH, int tx, int ty, int tw, int th, int alpha,
                                 const ContextDescriptor* mask, ContextDescriptor* target);
    // Rotated: the source's centre lands on (cx, cy), the source turned by
    // angle degrees and scaled by scaleX and scaleY. A scale of 0 draws nothing.
    void CopyAreaRotated(int cx, int cy, float angle, float scaleX, float scaleY, ContextDescriptor* target);
    void CopyAreaRotatedTransparent(int cx, int cy, float angle, float scaleX, float scaleY, uint32_t keyColour,
                                    ContextDescriptor* target);
    void CopyAreaRotatedAlpha(int cx, int cy, float angle, float scaleX, float scaleY, int alpha,
                              ContextDescriptor* target);
    // Alpha 0 to 255 times the mask byte (an 8-bit context of this context's
    // size) / 255.
    void CopyAreaRotatedAlphaMask(int cx, int cy, float angle, float scaleX, float scaleY, int alpha,
                                  const ContextDescriptor* mask, ContextDescriptor* target);
    void CopyAreaRotatedAlphaMaskModulated(int cx, int cy, float angle, float scaleX, float scaleY, int alpha,
                                           uint32_t modColour, const ContextDescriptor* mask,
                                           ContextDescriptor* target);
    // Each byte of source and target added, stopping at 255; key pixels left
    // out.
    void CopyAreaRotatedAdditive(int cx, int cy, float angle, float scaleX, float scaleY, uint32_t keyColour,
                                 ContextDescriptor* target);
    void CopyAreaRotatedAdditiveModulated(int cx, int cy, float angle, float scaleX, float scaleY, uint32_t keyColour,
                                          uint32_t modColour, ContextDescriptor* target);

private:
    // The pixels to read while drawing into `target`: this context, or, when
    // the target is this same buffer, a copy of it (pixels, palette and clip
    // rectangle) made in `copy`, so that nothing is read after it has been
    // written. Null when the copy cannot be made.
    const ContextDescriptor* ReadSource(const ContextDescriptor& target, std::optional<ContextDescriptor>& copy) const;
    // The common start of the resampled copies: this context in the target's
    // format, both with pixels, drawing enabled here; then the source to read
    // as ReadSource gives it. Null when nothing is to be drawn.
    const ContextDescriptor* ResampleSource(const ContextDescriptor& target, std::optional<ContextDescriptor>& copy);
    // An 8-bit context of this context's size.
    bool FitsAsMask(const ContextDescriptor* mask) const;
    // Alpha below 0 counts as 0, above 255 as 255.
    static int ClampAlpha(int alpha);
    void CopyAreaRotatedMasked(int cx, int cy, float angle, float scaleX, float scaleY, int alpha, uint32_t modColour,
                               const ContextDescriptor* mask, ContextDescriptor* target);
    void CopyAreaRotatedAdding(int cx, int cy, float angle, float scaleX, float scaleY, uint32_t keyColour,
                               uint32_t modColour, ContextDescriptor* target);
    void BlendAreaThroughMask(int x, int y, int w, int h, int tx, int ty, int alpha, uint32_t modColour,
                              const ContextDescriptor* mask, ContextDescriptor* target);

private:
    // The rectangle cut to this clip rectangle and to the target's, source
    // and target moved together; false when nothing is left.
    bool ClipArea(int& x, int& y, int& w, int& h, int& tx, int& ty, const ContextDescriptor& target) const;
    // Converts this context to the target's format where they differ. `logged`
    // selects the log lines of the additive copies; false when it failed.
    bool MatchFormat(const ContextDescriptor& target, bool logged);
    // The target of a palette format takes this palette when it has no
    // colours of its own.
    void CarryPalette(ContextDescriptor& target) const;
    void AddArea(int x, int y, int w, int h, int tx, int ty, bool keyed, uint32_t keyColour, ContextDescriptor* target,
                 uint32_t modColour);
    void CopyAreaTurned(int x, int y, int w, int h, int tx, int ty, ContextDescriptor* target, bool mirrored);
    bool CanDraw() const { return data_ != nullptr && !drawingDisabled_; }
    bool InsideClip(int x, int y) const
    {
        return x >= clipLeft_ && x <= clipRight_ && y >= clipTop_ && y <= clipBottom_;
    }
    void ClipToBuffer();
    void MakeEmpty();
    void CopyRowsFrom(const ImageData& source);
    // Borrows outside pixels of the given size and depth.
    void Borrow(uint8_t* data, int width, int height, int depth, const ::Palette* palette);

    bool drawingDisabled_ = true;
    uint32_t depth_ = 0;
    int32_t clipLeft_ = 0;
    int32_t clipTop_ = 0;
    int32_t clipRight_ = 0;
    int32_t clipBottom_ = 0;
    const PrimitiveTable* primitives_ = nullptr;
};

}  // namespace Osk::Graphic
