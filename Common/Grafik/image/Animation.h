// An ordered list of older-style images, each shown for its own time, with a
// current frame and play flags that say how Advance steps through the frames.
// The animation owns its images. It reads and writes its own animation file
// and reads the older ANI list, and draws its current frame onto a page.
//
// Animation file, little-endian: u8 kind (8; any other value is the older
// form without flags and delays), u8 depth of every frame (16 is read as 15),
// u32 frame count, u32 play flags (kind 8 only); then per frame, in kind 8,
// f32 delay in seconds and a u32 0, and in every kind an image body (u16
// width, u16 height, u32 transparent colour, pixels).
//
// ANI list: u16 frame count, then per frame u16 width, u16 height and the
// pixels at a depth the caller names.
#pragma once

#include "win32/win32.h"

#include <cstdint>
#include <memory>
#include <vector>

class IIOStream;
class Image;
class ImageFileReader;
namespace Osk::Graphic {
class GFXPage;
}

class Animation {
public:
    // Play flags; loop combines with forward and backward play.
    static constexpr uint32_t kForward = 0x01;
    static constexpr uint32_t kLoop = 0x02;
    static constexpr uint32_t kPingPongForward = 0x04;
    static constexpr uint32_t kPingPongBackward = 0x08;
    static constexpr uint32_t kBackward = 0x10;
    static constexpr uint32_t kDefaultFlags = kForward | kLoop;

    explicit Animation(uint32_t flags = kDefaultFlags);
    explicit Animation(const char* fileName);
    explicit Animation(IIOStream& stream);
    Animation(const Animation&) = delete;
    Animation& operator=(const Animation&) = delete;
    ~Animation();

    // Clear, then the given flags and position 0.
    void Reset(uint32_t flags);
    // Deletes every image; flags and position become 0.
    void Clear();

    // The frame functions answer 1 when they took the image over, and 0 when
    // they did not (a null image, or n not a frame index); the image then
    // stays the caller's. The position does not move.
    int AddFrame(Image* image, float delay);
    // Before frame n.
    int InsertFrame(uint32_t n, Image* image, float delay);
    // After frame n; it may become the last.
    int InsertFrameAfter(uint32_t n, Image* image, float delay);
    // Removes the first frame holding the image and hands the image back.
    int RemoveFrame(const Image* image);
    // The same, deleting the image.
    int RemoveImage(const Image* image);
    // Deletes frame n's image and puts `image` in its place, keeping the
    // delay.
    int ReplaceImage(uint32_t n, Image* image);
    Image* FrameImage(uint32_t n) const;
    Image* FirstImage() const;
    uint32_t FrameCount() const { return uint32_t(frames_.size()); }
    // Those of the first frame, 0 without frames.
    uint16_t Width() const;
    uint16_t Height() const;
    // Gives every image this transparent colour (0xRRGGBB) and its compress
    // list.
    void Compress(uint32_t rgb);

    uint32_t Position() const { return position_; }
    // Logged and ignored when n is not a frame index.
    void SetPosition(uint32_t n);
    uint32_t Flags() const { return flags_; }
    void SetFlags(uint32_t flags) { flags_ = flags; }
    // One step by the flags. Forward play without loop ends one past the last
    // frame; ping-pong shows the last and the first frame twice at the turns.
    void Advance();
    // Draws the current frame with Image::PutImage; 1 whatever the drawing
    // gave, 0 (logged) when the position names no frame.
    int PutAnimation(Osk::Graphic::GFXPage* page, int x, int y, uint32_t flags, Image* mask);

    // The loaders check every count and size against the bytes the file still
    // holds, and refuse frames without pixels. A file that does not open
    // leaves the animation as it was; a corrupt one leaves it without frames.
    int Load(const char* fileName);
    // Closes the stream afterwards.
    bool LoadFromStream(IIOStream& stream);
    // Every frame must hold pixels of the first frame's depth; 0 otherwise,
    // before anything is written.
    int Save(const char* fileName) const;
    int LoadAni(const char* fileName, uint8_t depth);
    int LoadAniAt(HANDLE file, uint8_t depth);

private:
    struct Frame {
        std::unique_ptr<Image> image;
        float delay = 1.0f;
    };

    // Reads an animation file from its first byte; `function` names the
    // caller in log lines.
    int ReadAnimation(ImageFileReader& in, const char* function);
    // Appends frame `index`, filled by a body reader whose result is
    // `loaded`; false (logged) when the read failed or gave no pixels.
    bool TakeLoadedFrame(std::unique_ptr<Image> image, int loaded, float delay, uint32_t index, const char* function);
    // The first frame holding the image, or FrameCount().
    uint32_t IndexOf(const Image* image) const;

    uint32_t position_ = 0;
    std::vector<Frame> frames_;
    uint32_t flags_ = kDefaultFlags;
};
