// A renderer for the GUI tests that draws nothing and records every call the
// displayer makes as one line of text with its arguments, such as
// "SetViewport 0 0 800 600", "RenderBox 1 2 3 4 ff000000" or
// "RenderTextureSection 10 20 4x3 ffffffff -1 -1". Textures are records it
// owns; it can refuse to make them.
#pragma once

#include "NullRenderer.h"

#include <memory>
#include <string>
#include <vector>

namespace guitest {

// Every character 8 pixels wide, lines 10 high.
class FixedFont : public XFont {
public:
    int TextWidth(const char* text) override;
    int TextHeight(const char* text) override { return 10; }
};

class GuiRecordingRenderer : public NullRenderer {
public:
    GuiRecordingRenderer(int width = 800, int height = 600) : width_(width), height_(height) {}

    // The recorded lines whose operation is one of `ops` (all when empty).
    std::vector<std::string> Lines(const std::vector<std::string>& ops = {}) const;
    void Forget() { lines.clear(); }
    size_t LiveTextures() const;

    std::vector<std::string> lines;
    bool refuseTextures = false;
    int texturesMade = 0;
    int texturesDestroyed = 0;
    Viewport viewport;

    void DestroyTexture(TextureRecord* texture) override;
    void SetState(uint32_t state, uint32_t value, uint32_t stage) override;
    void SetViewport(const Viewport& next) override;
    void GetViewport(Viewport& out) const override { out = viewport; }
    int Width() const override { return width_; }
    int Height() const override { return height_; }
    TextureRecord* CreateTexture(int width, int height, uint32_t format, int, int) override;
    void SetTexture(int stage, TextureRecord* texture) override;
    void CopyToTexture(TextureRecord* texture, const Osk::Graphic::ContextDescriptor& source, int, int) override;
    XFont* DefaultFont() override { return &font; }
    void PrintTextScaled(XFont*, int x, int y, const char* text, float sx, float sy, uint32_t colour, int, int, int,
                         float) override;
    void PrintText(XFont*, int x, int y, const char* text, uint32_t colour, float) override;
    void RenderBox(int x, int y, int width, int height, uint32_t colour, int, int, int, float) override;
    void RenderTextureSection(int x, int y, const TextureSection* section, uint32_t colour, int width, int height,
                              uint32_t, float) override;
    void SetRenderMode(int mode) override;

    FixedFont font;
    // The first pixel copied into each texture, by texture.
    std::vector<std::pair<TextureRecord*, uint32_t>> firstPixels;

private:
    void Add(const char* format, ...) __attribute__((format(printf, 2, 3)));

    int width_;
    int height_;
    std::vector<std::unique_ptr<TextureRecord>> textures_;
};

}  // namespace guitest
