/*
 * Implements the animation: a vector of frames, each owning its image and a delay, plus a position
 * and play flags that Advance changes and PutAnimation reads. The frame functions edit the vector
 * and leave the position alone. Load and LoadFromStream wrap a handle or a stream in
 * ImageFileReader and both go through ReadAnimation, which resets the animation and appends frames
 * through TakeLoadedFrame; LoadAniAt does the same with BTN pictures. Save writes the kind-8 form
 * with each frame's delay and body.
 */
#include "Common/Grafik/image/Animation.h"

#include "Common/services/DebugLog.h"
#include "Common/Grafik/image/Image.h"
#include "Common/Grafik/formats/ImageFileReader.h"
#include "Common/io/IIOStream.h"

#include <cstring>

namespace {

// The only kind with play flags and per-frame delays; Save writes this kind every time.
constexpr uint8_t kKindWithFlags = 8;
// Bytes every frame record holds at least: the delay and the zero word of
// kind 8, then width, height and transparent colour of the body.
constexpr uint64_t kFrameExtraBytes = 8;
// With the 8 extra bytes of kind 8, a frame record is at least 16 bytes.
constexpr uint64_t kBodyHeadBytes = 8;
// Width and height of a BTN body.
constexpr uint64_t kPictureHeadBytes = 4;

// Refuses both null and INVALID_HANDLE_VALUE, the two values that name no open handle.
bool IsValidHandle(HANDLE file) { return file != nullptr && file != INVALID_HANDLE_VALUE; }

// Lowest byte first.
void PutU32(uint8_t* bytes, uint32_t value)
{
    for (int i = 0; i < 4; ++i) {
        bytes[i] = uint8_t(value >> (8 * i));
    }
}

// True only when WriteFile succeeds and writes every byte.
bool WriteBytes(HANDLE file, const uint8_t* bytes, DWORD count)
{
    DWORD written = 0;
    return WriteFile(file, bytes, count, &written, nullptr) && written == count;
}

HANDLE OpenToRead(const char* fileName)
{
    return CreateFileA(fileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_FLAG_SEQUENTIAL_SCAN,
                       nullptr);
}

}  // namespace

Animation::Animation(uint32_t flags) : flags_(flags) {}

// The result of Load is dropped; a file that does not open leaves the default flags and no frames.
Animation::Animation(const char* fileName) { Load(fileName); }

Animation::Animation(IIOStream& stream) { LoadFromStream(stream); }

Animation::~Animation() { Clear(); }

void Animation::Reset(uint32_t flags)
{
    // Clear sets flags and position to 0, so the new flags must come after it.
    Clear();
    flags_ = flags;
    position_ = 0;
}

void Animation::Clear()
{
    frames_.clear();
    flags_ = 0;
    position_ = 0;
}

// Frames

int Animation::AddFrame(Image* image, float delay)
{
    if (image == nullptr) {
        return 0;
    }
    // From here on the frame owns the image.
    frames_.push_back(Frame{std::unique_ptr<Image>(image), delay});
    return 1;
}

int Animation::InsertFrame(uint32_t n, Image* image, float delay)
{
    // n must name an existing frame, so an empty animation takes its first frame only through
    // AddFrame.
    if (image == nullptr || n >= FrameCount()) {
        return 0;
    }
    frames_.insert(frames_.begin() + n, Frame{std::unique_ptr<Image>(image), delay});
    return 1;
}

int Animation::InsertFrameAfter(uint32_t n, Image* image, float delay)
{
    if (image == nullptr || n >= FrameCount()) {
        return 0;
    }
    // n + 1 is at most FrameCount(), so inserting after the last frame appends.
    frames_.insert(frames_.begin() + n + 1, Frame{std::unique_ptr<Image>(image), delay});
    return 1;
}

uint32_t Animation::IndexOf(const Image* image) const
{
    uint32_t n = 0;
    // A null image matches no frame, so the search runs to the end and gives FrameCount().
    while (n < FrameCount() && (image == nullptr || frames_[n].image.get() != image)) {
        ++n;
    }
    return n;
}

int Animation::RemoveFrame(const Image* image)
{
    const uint32_t n = IndexOf(image);
    if (n < FrameCount()) {
        // The caller has the pointer already; the animation just lets go.
        [[maybe_unused]] Image* const released = frames_[n].image.release();
        // The image was released just before, so erasing the frame does not delete the image the
        // caller still holds.
        frames_.erase(frames_.begin() + n);
    }
    // 1 whether or not the image was found.
    return 1;
}

int Animation::RemoveImage(const Image* image)
{
    const uint32_t n = IndexOf(image);
    if (n < FrameCount()) {
        // Erasing destroys the unique_ptr and with it the image.
        frames_.erase(frames_.begin() + n);
    }
    return 1;
}

int Animation::ReplaceImage(uint32_t n, Image* image)
{
    if (image == nullptr || n >= FrameCount()) {
        return 0;
    }
    // reset deletes the old image; the delay stays with the frame.
    frames_[n].image.reset(image);
    return 1;
}

Image* Animation::FrameImage(uint32_t n) const { return n < FrameCount() ? frames_[n].image.get() : nullptr; }

Image* Animation::FirstImage() const { return FrameImage(0); }

// Only the first frame is read; later frames may have other sizes.
uint16_t Animation::Width() const { return frames_.empty() ? 0 : frames_[0].image->Width(); }

uint16_t Animation::Height() const { return frames_.empty() ? 0 : frames_[0].image->Height(); }

void Animation::Compress(uint32_t rgb)
{
    for (Frame& frame : frames_) {
        // Each image gets the colour first, because its compress list is rebuilt from it.
        frame.image->SetTransparentColor(rgb);
        frame.image->Compress(true);
    }
}

// Playing

void Animation::SetPosition(uint32_t n)
{
    // Any index when empty, or past the end, leaves the position where it was.
    if (n >= FrameCount()) {
        DebugLog("Fehler: Animation.SetPosition Position %lu out of Range.", static_cast<unsigned long>(n));
        return;
    }
    position_ = n;
}

void Animation::Advance()
{
    const uint32_t n = FrameCount();
    // The last index, or 0 without frames.
    const uint32_t last = n > 0 ? n - 1 : 0;
    // Forward with loop wraps from the last frame to 0; without loop the position goes to
    // FrameCount(), where PutAnimation finds no image. With none of the four direction bits set,
    // nothing moves.
    if ((flags_ & kForward) != 0) {
        if (position_ >= last) {
            position_ = (flags_ & kLoop) != 0 ? 0 : n;
        } else {
            ++position_;
        }
    } else if ((flags_ & kPingPongForward) != 0) {
        // Three frames in ping-pong show 0, 1, 2, 2, 1, 0, 0, 1: the step that reaches an end only
        // turns the direction.
        if (position_ >= last) {
            position_ = last;
            flags_ = (flags_ & ~kPingPongForward) | kPingPongBackward;
        } else {
            ++position_;
        }
    } else if ((flags_ & kPingPongBackward) != 0) {
        if (position_ > 0) {
            --position_;
        } else {
            flags_ = (flags_ & ~kPingPongBackward) | kPingPongForward;
        }
    } else if ((flags_ & kBackward) != 0) {
        if (position_ > 0) {
            --position_;
        } else if ((flags_ & kLoop) != 0) {
            // Backward with loop wraps to the last frame; without loop it stays at 0.
            position_ = last;
        }
    }
}

int Animation::PutAnimation(Osk::Graphic::GFXPage* page, int x, int y, uint32_t flags, Image* mask)
{
    // The position is not checked here; FrameImage gives null for any index past the last frame.
    Image* image = FrameImage(position_);
    if (image == nullptr) {
        DebugLog("Fehler: Animation.PutAnimation No Image found.");
        return 0;
    }
    // The drawing's own result is not looked at.
    image->PutImage(page, x, y, flags, mask);
    return 1;
}

// Files

bool Animation::TakeLoadedFrame(std::unique_ptr<Image> image, int loaded, float delay, uint32_t index,
                                const char* function)
{
    // A failed body read or a width or height of 0 refuses the frame; the image is freed when the
    // unique_ptr goes out of scope.
    if (loaded != 1 || image->Width() == 0 || image->Height() == 0) {
        DebugLog("Fehler: %s Frame %lu refused.", function, static_cast<unsigned long>(index));
        return false;
    }
    frames_.push_back(Frame{std::move(image), delay});
    return true;
}

int Animation::ReadAnimation(ImageFileReader& in, const char* function)
{
    // All header fields are read before one check; after a short header they read as 0 and Failed
    // reports it.
    const uint8_t kind = in.U8();
    const uint8_t fileDepth = in.U8();
    const uint32_t count = in.U32();
    // Older kinds carry no flags field and play forward in a loop.
    const uint32_t flags = kind == kKindWithFlags ? in.U32() : kDefaultFlags;
    if (in.Failed()) {
        DebugLog("Fehler: %s Header too short.", function);
        Clear();
        return 0;
    }
    // The old frames go only once the header has been read; a short header clears them as well.
    Reset(flags);
    const uint8_t depth = fileDepth == 16 ? 15 : fileDepth;
    const uint64_t recordBytes = kBodyHeadBytes + (kind == kKindWithFlags ? kFrameExtraBytes : 0);
    // Each frame needs at least recordBytes, 16 in kind 8 and 8 otherwise, so 1000 frames of kind
    // 8 need 16000 bytes left before any image is made. The product is 64-bit and cannot overflow.
    if (uint64_t(count) * recordBytes > in.BytesLeft()) {
        DebugLog("Fehler: %s %lu Frames need more data than the file holds.", function,
                 static_cast<unsigned long>(count));
        Clear();
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i) {
        float delay = 1.0f;
        if (kind == kKindWithFlags) {
            delay = in.F32();
            // The word after the delay is read and not checked.
            in.U32();
        }
        auto image = std::make_unique<Image>();
        const int loaded = image->LoadAt(in, depth);
        // One refused frame clears the whole animation, so a corrupt file leaves no frames.
        if (!TakeLoadedFrame(std::move(image), loaded, delay, i, function)) {
            Clear();
            return 0;
        }
    }
    return 1;
}

int Animation::Load(const char* fileName)
{
    HANDLE file = OpenToRead(fileName);
    // Returning before ReadAnimation keeps the current frames and flags.
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Animation.Load Could'nt load %s.", fileName);
        return 0;
    }
    ImageFileReader in(file);
    const int result = ReadAnimation(in, "Animation.Load");
    CloseHandle(file);
    return result;
}

bool Animation::LoadFromStream(IIOStream& stream)
{
    if (!stream.IsOpen()) {
        return false;
    }
    ImageFileReader in(stream);
    const int result = ReadAnimation(in, "Animation.LoadFromStream");
    // The stream is closed whatever the result.
    stream.Close();
    return result == 1;
}

int Animation::Save(const char* fileName) const
{
    // The header names one depth for all frames, and a frame without pixels
    // would not read back.
    const uint8_t depth = frames_.empty() ? 0 : frames_[0].image->Depth();
    // Checked before the file is created, so a refused animation writes nothing.
    for (uint32_t i = 0; i < FrameCount(); ++i) {
        const Image& image = *frames_[i].image;
        if (image.Data() == nullptr || image.Depth() != depth) {
            DebugLog("Fehler: Animation.Save Frame %lu has no pixels of depth %u.", static_cast<unsigned long>(i),
                     unsigned(depth));
            return 0;
        }
    }
    HANDLE file = CreateFileA(fileName, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Animation.Save Could'nt save %s.", fileName);
        return 0;
    }
    // Kind and shared depth at bytes 0 and 1, frame count at 2, flags at 6.
    uint8_t header[10] = {kKindWithFlags, depth};
    PutU32(header + 2, FrameCount());
    PutU32(header + 6, flags_);
    uint32_t saved = 0;
    const bool headerWritten = WriteBytes(file, header, sizeof header);
    if (headerWritten) {
        for (const Frame& frame : frames_) {
            uint8_t record[8] = {};
            uint32_t delayBits = 0;
            // The delay float's bits, stored as a u32; the record's last four bytes stay 0.
            std::memcpy(&delayBits, &frame.delay, sizeof delayBits);
            PutU32(record, delayBits);
            // A failed frame does not stop the loop; saved counts only frames whose record and
            // body both went out whole.
            if (WriteBytes(file, record, sizeof record) && frame.image->SaveAt(file) == 1) {
                ++saved;
            }
        }
    }
    CloseHandle(file);
    // With 3 frames and the second failing, saved is 2 and the result is 0; the partly written
    // file stays on disk.
    if (!headerWritten || saved != FrameCount()) {
        DebugLog("Fehler: Animation.Save %lu Images saved out of %lu.", static_cast<unsigned long>(saved),
                 static_cast<unsigned long>(FrameCount()));
        DebugLog("Note: Animation.Save Please delete the File %s. It may contain errors now.", fileName);
        return 0;
    }
    return 1;
}

int Animation::LoadAni(const char* fileName, uint8_t depth)
{
    HANDLE file = OpenToRead(fileName);
    if (file == INVALID_HANDLE_VALUE) {
        DebugLog("Fehler: Animation.LoadAni Could'nt load %s.", fileName);
        return 0;
    }
    const int result = LoadAniAt(file, depth);
    CloseHandle(file);
    return result;
}

int Animation::LoadAniAt(HANDLE file, uint8_t depth)
{
    // The handle is the caller's and is not closed here; reading starts at its current position.
    if (!IsValidHandle(file)) {
        return 0;
    }
    ImageFileReader in(file);
    const uint16_t count = in.U16();
    if (in.Failed()) {
        DebugLog("Fehler: Animation.LoadAniAt Header too short.");
        Clear();
        return 0;
    }
    Reset(kDefaultFlags);
    // Each BTN picture needs at least its 4-byte head, so 500 frames need 2000 bytes left.
    if (uint64_t(count) * kPictureHeadBytes > in.BytesLeft()) {
        DebugLog("Fehler: Animation.LoadAniAt %lu Frames need more data than the file holds.",
                 static_cast<unsigned long>(count));
        Clear();
        return 0;
    }
    for (uint32_t i = 0; i < count; ++i) {
        auto image = std::make_unique<Image>();
        const int loaded = image->LoadBTNAt(in, depth);
        // BTN frames carry no delay, so each gets 1.
        if (!TakeLoadedFrame(std::move(image), loaded, 1.0f, i, "Animation.LoadAniAt")) {
            Clear();
            return 0;
        }
    }
    return 1;
}
