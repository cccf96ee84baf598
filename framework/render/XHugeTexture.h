// A picture larger than one renderer texture may be (the splash picture, a
// screen's background), loaded from an image file and cut into a grid of
// tiles of at most a given size, each a renderer texture drawn at its place.
// It listens to the framework events so that it lets go of its textures at
// shutdown and when the renderer is replaced.
#pragma once

#include "Common/Grafik/mesh/TextureSection.h"
#include "Common/events/EventListener.h"
#include "Common/events/IEventProducer.h"
#include "framework/events/XFrameEvent.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

class XRenderer;

namespace Osk::Graphic {
class ImageData;
}

class XHugeTexture : public EventListener<Osk::Gamebase::tXFrameEvent> {
public:
    using Notifier = IEventProducer<Osk::Gamebase::tXFrameEvent>;

    explicit XHugeTexture(XRenderer* renderer = nullptr, Notifier* notifier = nullptr);
    // The copy holds no tiles and no file, so that the two never destroy the
    // same textures; it listens to the same notifier as the original.
    XHugeTexture(const XHugeTexture& other);
    XHugeTexture& operator=(const XHugeTexture&) = delete;
    ~XHugeTexture() override;

    // Moves the listener from the old notifier to the new one; the tiles stay.
    void SetRenderer(XRenderer* renderer, Notifier* notifier);
    // Adds the picture's tiles to those already held. False without renderer,
    // with a tile size below 1, when the file cannot be read or a texture
    // cannot be made (the tiles made by this call are then destroyed).
    bool Load(const std::string& fileName, int tileWidth, int tileHeight);
    // Copies the picture into the tiles of the last load.
    bool Upload(const Osk::Graphic::ImageData& image);
    // Every tile held, at its own size, with the given renderer.
    void Draw(XRenderer* renderer, int x, int y, uint32_t colour) const;
    // Destroys the tile textures; sizes, counts and file name stay.
    void Release();
    // The index must be below TileCount.
    TextureSection TileSection(size_t index) const { return tiles_[index]; }
    bool ProcessEvent(const Osk::Gamebase::tXFrameEvent& event) override;

    size_t TileCount() const { return tiles_.size(); }
    bool HasTiles() const { return !tiles_.empty(); }
    const std::string& FileName() const { return fileName_; }
    XRenderer* Renderer() const { return renderer_; }
    Notifier* EventNotifier() const { return notifier_; }
    int TilesAcross() const { return across_; }
    int TilesDown() const { return down_; }

private:
    // Tile (column, row) is entry column x down + row of the list.
    std::vector<TextureSection> tiles_;
    XRenderer* renderer_ = nullptr;
    Notifier* notifier_ = nullptr;
    std::string fileName_;
    int tileWidth_ = 0;
    int tileHeight_ = 0;
    int across_ = 0;
    int down_ = 0;
};
