/*
 * A renderer that draws nothing and turns each overridden drawing or state call into one formatted
 * text line through Add; Lines later filters those lines by their first word. Textures are heap
 * records that the renderer owns in a vector of unique_ptr, and their addresses serve as the
 * handles it gives out. DestroyTexture finds a handle by address and frees it. The counters and
 * LiveTextures track records made, destroyed and still held, and text width comes from the fixed
 * font at 8 pixels per character.
 */
#include "GuiRecordingRenderer.h"

#include "Common/Grafik/context/ContextDescriptor.h"

#include <algorithm>
#include <cstdarg>
#include <cstdio>
#include <cstring>

namespace guitest {

// For "abc" this gives 24, and a null text has width 0.
int FixedFont::TextWidth(const char* text) { return text != nullptr ? 8 * static_cast<int>(std::strlen(text)) : 0; }

void GuiRecordingRenderer::Add(const char* format, ...)
{
    // Lines longer than this buffer are cut short by vsnprintf instead of overflowing it.
    char line[512];
    va_list arguments;
    va_start(arguments, format);
    std::vsnprintf(line, sizeof line, format, arguments);
    va_end(arguments);
    lines.emplace_back(line);
}

std::vector<std::string> GuiRecordingRenderer::Lines(const std::vector<std::string>& ops) const
{
    std::vector<std::string> result;
    for (const std::string& line : lines) {
        // The operation is the text before the first space. For a line with no space, find returns
        // npos and substr keeps the whole line.
        const std::string op = line.substr(0, line.find(' '));
        if (ops.empty() || std::find(ops.begin(), ops.end(), op) != ops.end()) {
            result.push_back(line);
        }
    }
    return result;
}

// Counts the records that were made and not yet destroyed.
size_t GuiRecordingRenderer::LiveTextures() const { return textures_.size(); }

void GuiRecordingRenderer::DestroyTexture(TextureRecord* texture)
{
    const auto found = std::find_if(textures_.begin(), textures_.end(),
                                    [texture](const std::unique_ptr<TextureRecord>& t) { return t.get() == texture; });
    // A texture destroyed twice or never made is a fault of the caller.
    Add("DestroyTexture %s", found != textures_.end() ? "ok" : "unknown");
    // Only a known record is erased and counted, so an unknown or repeated pointer leaves
    // textures_ and the counters unchanged.
    if (found != textures_.end()) {
        textures_.erase(found);
        ++texturesDestroyed;
    }
}

void GuiRecordingRenderer::SetState(uint32_t state, uint32_t value, uint32_t stage)
{
    Add("SetState %u %u %u", state, value, stage);
}

void GuiRecordingRenderer::SetViewport(const Viewport& next)
{
    // Kept so that GetViewport returns the last viewport that was set.
    viewport = next;
    Add("SetViewport %d %d %d %d", next.x, next.y, next.width, next.height);
}

TextureRecord* GuiRecordingRenderer::CreateTexture(int width, int height, uint32_t format, int, int)
{
    Add("CreateTexture %d %d %u", width, height, format);
    // The call is recorded even when refused, but a refused call makes no record and counts
    // nothing.
    if (refuseTextures) {
        return nullptr;
    }
    auto texture = std::make_unique<TextureRecord>();
    texture->width = static_cast<uint32_t>(width);
    texture->height = static_cast<uint32_t>(height);
    texture->format = format;
    textures_.push_back(std::move(texture));
    ++texturesMade;
    // The record lives on the heap behind its unique_ptr, so this pointer stays valid as the
    // vector grows, until DestroyTexture erases it.
    return textures_.back().get();
}

void GuiRecordingRenderer::SetTexture(int stage, TextureRecord* texture)
{
    // Records only whether a texture or none was set, not which one.
    Add("SetTexture %d %s", stage, texture != nullptr ? "texture" : "none");
}

void GuiRecordingRenderer::CopyToTexture(TextureRecord* texture, const Osk::Graphic::ContextDescriptor& source, int,
                                         int)
{
    Add("CopyToTexture %d %d", source.Width(), source.Height());
    // Keeps pixel (0, 0) of each copy, so a texture copied into twice appears twice.
    firstPixels.emplace_back(texture, source.GetPixel(0, 0));
}

void GuiRecordingRenderer::PrintTextScaled(XFont*, int x, int y, const char* text, float sx, float sy, uint32_t colour,
                                           int, int, int, float)
{
    // The floats are widened to double for %g, and the colour prints as lowercase hex without
    // leading zeros.
    Add("PrintTextScaled %d %d %s %g %g %x", x, y, text, static_cast<double>(sx), static_cast<double>(sy), colour);
}

void GuiRecordingRenderer::PrintText(XFont*, int x, int y, const char* text, uint32_t colour, float)
{
    Add("PrintText %d %d %s %x", x, y, text, colour);
}

void GuiRecordingRenderer::RenderBox(int x, int y, int width, int height, uint32_t colour, int, int, int, float)
{
    Add("RenderBox %d %d %d %d %x", x, y, width, height, colour);
}

void GuiRecordingRenderer::RenderTextureSection(int x, int y, const TextureSection* section, uint32_t colour, int width,
                                                int height, uint32_t, float)
{
    // The section is shown by its size, such as 4x3, followed by the width and height exactly as
    // passed.
    Add("RenderTextureSection %d %d %dx%d %x %d %d", x, y, section->width, section->height, colour, width, height);
}

void GuiRecordingRenderer::SetRenderMode(int mode) { Add("SetRenderMode %d", mode); }

}  // namespace guitest
