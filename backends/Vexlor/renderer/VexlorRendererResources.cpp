// What the renderer makes and hands out: textures, mesh buffers, fonts, and
// the screenshot file.
#include "VexlorRenderer.h"

#include "GlFunctions.h"
#include "MeshBuffer.h"
#include "TextureUpload.h"
#include "VexlorFont.h"
#include "VexlorTexture.h"

#include "Common/Grafik/formats/FormatTGA.h"
#include "Common/io/FileUtil.h"
#include "Common/services/DebugLog.h"

#include <cstring>
#include <vector>

namespace {

// The TrueType file the system's own text is set in.
constexpr const char* kDefaultFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr int kDefaultFontSize = 12;

}  // namespace

// Gives null without a context, for a side outside 1 to maxTextureSize_, or for a format
// TextureUpload does not know. The new record goes into textures_, so TextureName and the other
// calls accept it.
TextureRecord* VexlorRenderer::CreateTexture(int width, int height, uint32_t format, int, int)
{
    if (context_ == nullptr) {
        return nullptr;
    }
    if (width <= 0 || height <= 0 || width > maxTextureSize_ || height > maxTextureSize_) {
        DebugLog("Vexlor::CreateTexture %dx%d is outside 1 to %d", width, height, maxTextureSize_);
        return nullptr;
    }
    if (!TextureUpload::KnownFormat(format)) {
        DebugLog("Vexlor::CreateTexture unknown format %u", format);
        return nullptr;
    }
    auto* texture = new VexlorTexture;
    texture->format = format;
    texture->width = uint32_t(width);
    texture->height = uint32_t(height);
    // TextureUpload::Allocate works on the texture bound here, so the bind must come first.
    gl.GenTextures(1, &texture->name);
    gl.BindTexture(GL_TEXTURE_2D, texture->name);
    TextureUpload::Allocate(format, width, height);
    haveAppliedState_ = false;  // the texture binding moved
    textures_.insert(texture);
    return texture;
}

void VexlorRenderer::DestroyTexture(TextureRecord* texture)
{
    auto* own = static_cast<VexlorTexture*>(texture);
    if (texture == nullptr || textures_.count(own) == 0) {
        return;
    }
    // Batched quads that use this name are drawn while it still exists, and stageTexture_ is
    // cleared so later draws do not reach a freed record. The cache is reset because GL may hand
    // the deleted name out again, and an equal cached state would then skip the bind.
    Flush();
    if (stageTexture_ == texture) {
        stageTexture_ = nullptr;
    }
    gl.DeleteTextures(1, &own->name);
    haveAppliedState_ = false;
    textures_.erase(own);
    delete own;
}

void VexlorRenderer::CopyToTexture(TextureRecord* texture, const Osk::Graphic::ContextDescriptor& source, int x, int y)
{
    // The ContextDescriptor is passed on as ImageData.
    WriteTexture(texture, source, x, y);
}

void VexlorRenderer::WriteTexture(TextureRecord* texture, const Osk::Graphic::ImageData& source, int x, int y)
{
    const uint32_t name = TextureName(texture);
    // Name 0 means a null or foreign record, so nothing is written.
    if (name == 0) {
        return;
    }
    Flush();  // quads waiting for the old pixels
    gl.BindTexture(GL_TEXTURE_2D, name);
    // Write fills the texture bound above, so the cache must forget the old binding.
    haveAppliedState_ = false;
    TextureUpload::Write(source, texture->format, x, y, int(texture->width), int(texture->height));
}

// The handle is the MeshBuffer pointer itself. 0 comes back without a context, for a null mesh, or
// when Create fails, which frees the buffer.
XRenderer::VertexBuffer VexlorRenderer::CreateVertexBuffer(Mesh::IMesh* mesh, int vertexFormat)
{
    if (context_ == nullptr || mesh == nullptr) {
        return 0;
    }
    auto* buffer = new MeshBuffer;
    if (!buffer->Create(*mesh, vertexFormat)) {
        DebugLog("Vexlor::CreateVertexBuffer no triangles of format 0x%x", unsigned(vertexFormat));
        delete buffer;
        return 0;
    }
    meshBuffers_.insert(buffer);
    return reinterpret_cast<VertexBuffer>(buffer);
}

void VexlorRenderer::DestroyVertexBuffer(VertexBuffer handle)
{
    auto* buffer = reinterpret_cast<MeshBuffer*>(handle);
    // erase gives 0 for an unknown or already destroyed handle, so a second destroy does nothing.
    // No flush is needed, since meshes never wait in the batch.
    if (handle == 0 || meshBuffers_.erase(buffer) == 0) {
        return;
    }
    delete buffer;
}

// On every failure the unique_ptr frees the partly built font and null comes back. On success the
// atlas becomes an Alpha8 texture of the same size, and fonts_ keeps the font, so the returned
// pointer holds until DestroyFont.
VexlorFont* VexlorRenderer::CreateFont(const char* fileName, int pixelSize)
{
    if (context_ == nullptr || fileName == nullptr) {
        return nullptr;
    }
    ByteBuffer bytes = Win::Util::ReadFileToBuffer(fileName);
    if (bytes.Empty()) {
        DebugLog("Vexlor::CreateFont cannot read %s", fileName);
        return nullptr;
    }
    auto font = std::make_unique<VexlorFont>();
    if (!font->Build(bytes.DataConst(), bytes.Size(), pixelSize)) {
        DebugLog("Vexlor::CreateFont %s at %d pixels cannot be made", fileName, pixelSize);
        return nullptr;
    }
    const Osk::Graphic::ImageData& atlas = font->Atlas();
    font->texture = CreateTexture(atlas.Width(), atlas.Height(), Alpha8, 0, 0);
    if (font->texture == nullptr) {
        return nullptr;
    }
    WriteTexture(font->texture, atlas, 0, 0);
    fonts_.push_back(std::move(font));
    return fonts_.back().get();
}

void VexlorRenderer::DestroyFont(VexlorFont* font)
{
    for (auto it = fonts_.begin(); it != fonts_.end(); ++it) {
        if (it->get() == font) {
            // The texture goes first, while the font is still alive to name it.
            DestroyTexture(font->texture);
            if (defaultFont_ == font) {
                // Cleared so the next DefaultFont call builds a new one instead of returning a
                // freed font.
                defaultFont_ = nullptr;
            }
            fonts_.erase(it);
            return;
        }
    }
}

XFont* VexlorRenderer::DefaultFont()
{
    if (defaultFont_ == nullptr) {
        // Built on first use; if building fails, null is returned and the next call tries again.
        defaultFont_ = CreateFont(kDefaultFontFile, kDefaultFontSize);
    }
    return defaultFont_;
}

void VexlorRenderer::SaveScreenshot(const char* fileName)
{
    if (context_ == nullptr || fileName == nullptr) {
        return;
    }
    Flush();
    Osk::Graphic::ImageData shot;
    if (!shot.CreateData(width_, height_, R8G8B8)) {
        return;
    }
    // Rows are tightly packed because pack alignment is set to 1 below: a width of 801 gives 2403
    // bytes a row with no padding.
    std::vector<uint8_t> rows(size_t(width_) * 3 * height_);
    gl.BindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer_);
    gl.PixelStorei(GL_PACK_ALIGNMENT, 1);
    gl.ReadPixels(0, 0, width_, height_, GL_BGR, GL_UNSIGNED_BYTE, rows.data());
    // GL's rows run from the bottom.
    for (int y = 0; y < height_; ++y) {
        // Example: with height 600, image row 0 comes from GL row 599.
        std::memcpy(shot.RowData(y), &rows[size_t(height_ - 1 - y) * width_ * 3], size_t(width_) * 3);
    }
    CFormatTGA tga;
    if (!tga.Save(fileName, &shot, nullptr)) {
        DebugLog("Vexlor::SaveScreenshot cannot write %s", fileName);
    }
}
