/*
 * Splits an image file into a grid of renderer textures so that it can be drawn as one picture
 * larger than a single texture may be. Load measures the image and creates one texture per tile;
 * Upload then copies each tile's pixels in. Draw places every tile at its grid offset. Frame
 * events from the notifier let the object drop its textures when the renderer is replaced or shut
 * down.
 */
#include "framework/render/XHugeTexture.h"

#include "Common/Grafik/context/ContextDescriptor.h"
#include "Common/Grafik/formats/ImageFormatManager.h"
#include "framework/render/XRenderer.h"

#include <algorithm>
#include <memory>

using Osk::Gamebase::tXFrameEvent;

XHugeTexture::XHugeTexture(XRenderer* renderer, Notifier* notifier) { SetRenderer(renderer, notifier); }

// The copy gets the tile sizes but no tiles, and registers itself with the same notifier.
XHugeTexture::XHugeTexture(const XHugeTexture& other)
    : EventListener<tXFrameEvent>(other), tileWidth_(other.tileWidth_), tileHeight_(other.tileHeight_)
{
    SetRenderer(other.renderer_, other.notifier_);
}

XHugeTexture::~XHugeTexture()
{
    // Release runs first because it needs renderer_ to destroy the textures.
    Release();
    if (notifier_ != nullptr) {
        notifier_->RemoveListener(this);
    }
}

void XHugeTexture::SetRenderer(XRenderer* renderer, Notifier* notifier)
{
    // Leaving the old notifier first keeps the object from staying registered with two notifiers.
    if (notifier_ != nullptr) {
        notifier_->RemoveListener(this);
    }
    renderer_ = renderer;
    notifier_ = notifier;
    if (notifier_ != nullptr) {
        notifier_->AddListener(this);
    }
}

bool XHugeTexture::Load(const std::string& fileName, int tileWidth, int tileHeight)
{
    if (renderer_ == nullptr || tileWidth < 1 || tileHeight < 1) {
        return false;
    }
    const std::unique_ptr<Osk::Graphic::ImageData> image(GetImageFormatManager()->LoadData(fileName.c_str()));
    if (image == nullptr || image->Width() < 1 || image->Height() < 1) {
        return false;
    }
    fileName_ = fileName;
    tileWidth_ = tileWidth;
    tileHeight_ = tileHeight;
    // Rounds up so a partial last tile is kept: a 1000-pixel width with 256-pixel tiles gives 999
    // / 256 + 1 = 4 columns.
    across_ = (image->Width() - 1) / tileWidth + 1;
    down_ = (image->Height() - 1) / tileHeight + 1;
    const size_t first = tiles_.size();
    // Tiles are stored column by column, so tile (c, r) sits at index c * down_ + r; Upload and
    // Draw rely on this order.
    for (int c = 0; c < across_; ++c) {
        for (int r = 0; r < down_; ++r) {
            // The last column and row are narrower: with 1000 pixels and 256-pixel tiles the
            // fourth column is 1000 - 768 = 232 wide.
            const int width = std::min(tileWidth, image->Width() - c * tileWidth);
            const int height = std::min(tileHeight, image->Height() - r * tileHeight);
            TextureRecord* const texture = renderer_->CreateTexture(width, height, image->ImageFormat(), 0, 0);
            if (texture == nullptr) {
                // Only the tiles of this load: earlier ones stay held.
                for (size_t i = first; i < tiles_.size(); ++i) {
                    renderer_->DestroyTexture(tiles_[i].texture);
                }
                tiles_.resize(first);
                return false;
            }
            TextureSection tile;
            tile.texture = texture;
            tile.width = width;
            tile.height = height;
            // The renderer may create a larger texture than asked for, so u1 and v1 cover only the
            // used part, e.g. 232 / 256 = 0.90625.
            const float textureWidth = texture->width > 0 ? static_cast<float>(texture->width) : float(width);
            const float textureHeight = texture->height > 0 ? static_cast<float>(texture->height) : float(height);
            tile.u1 = static_cast<float>(width) / textureWidth;
            tile.v1 = static_cast<float>(height) / textureHeight;
            tiles_.push_back(tile);
        }
    }
    return Upload(*image);
}

bool XHugeTexture::Upload(const Osk::Graphic::ImageData& image)
{
    if (renderer_ == nullptr) {
        return false;
    }
    const size_t count = static_cast<size_t>(across_) * static_cast<size_t>(down_);
    if (count > tiles_.size()) {
        return false;
    }
    // Only the last across_ * down_ tiles, those made by the current Load, are filled.
    const size_t first = tiles_.size() - count;
    Osk::Graphic::ContextDescriptor source;
    source.SetData(image.Width(), image.Height(), image.LineOffset(), image.ImageFormat(),
                   const_cast<uint8_t*>(image.Data()));
    for (int c = 0; c < across_; ++c) {
        for (int r = 0; r < down_; ++r) {
            const TextureSection& tile = tiles_[first + static_cast<size_t>(c) * down_ + r];
            Osk::Graphic::ContextDescriptor target;
            // The buffer matches the texture's full size; the tile's pixels go to its top-left
            // corner.
            const int width = std::max<int>(tile.width, static_cast<int>(tile.texture->width));
            const int height = std::max<int>(tile.height, static_cast<int>(tile.texture->height));
            if (!target.CreateData(width, height, image.ImageFormat())) {
                // A tile whose buffer cannot be made is left unfilled, and Upload still returns
                // true.
                continue;
            }
            source.CopyArea(c * tileWidth_, r * tileHeight_, tile.width, tile.height, 0, 0, &target);
            renderer_->CopyToTexture(tile.texture, target, 0, 0);
        }
    }
    return true;
}

void XHugeTexture::Draw(XRenderer* renderer, int x, int y, uint32_t colour) const
{
    if (renderer == nullptr || down_ < 1) {
        return;
    }
    for (size_t i = 0; i < tiles_.size(); ++i) {
        // With down_ = 3, tile 7 is column 2, row 1, drawn at (x + 2 * tileWidth_, y +
        // tileHeight_).
        const int c = static_cast<int>(i / static_cast<size_t>(down_));
        const int r = static_cast<int>(i % static_cast<size_t>(down_));
        renderer->RenderTextureSection(x + c * tileWidth_, y + r * tileHeight_, &tiles_[i], colour, -1, -1, 0xFFFFFFFFu,
                                       0.0f);
    }
}

void XHugeTexture::Release()
{
    // Without a renderer the tiles are not destroyed and stay in the list.
    if (renderer_ == nullptr) {
        return;
    }
    for (const TextureSection& tile : tiles_) {
        renderer_->DestroyTexture(tile.texture);
    }
    tiles_.clear();
}

bool XHugeTexture::ProcessEvent(const tXFrameEvent& event)
{
    switch (event.type) {
    // Only a resize returns true; the other events return false.
    case tXFrameEvent::kWindowResized: return true;
    case tXFrameEvent::kRendererChanged:
        // The textures belonged to the renderer that is gone: forget them
        // without calling it.
        tiles_.clear();
        renderer_ = nullptr;
        return false;
    case tXFrameEvent::kShutdown:
        Release();
        // Clearing renderer_ after Release makes a later Release, such as the destructor's, do
        // nothing.
        renderer_ = nullptr;
        if (notifier_ != nullptr) {
            notifier_->RemoveListener(this);
            notifier_ = nullptr;
        }
        return false;
    default: return false;
    }
}
