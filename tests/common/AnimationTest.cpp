/*
 * Tests Animation, a list of image frames with per-frame delays, a play position and play flags. A
 * parameterised suite steps Advance from a start position and checks position and flags after each
 * step for many flag values. Further tests cover adding, inserting, removing and replacing frames
 * and who owns each image afterwards, out-of-range positions, compression with a shared key and
 * drawing the current frame to a memory page. The rest cover the binary files: saving, loading
 * from a file or a MemoryStream, the older form, the ani list read by LoadAni, and unopenable or
 * corrupt input, each refused with a log line.
 */
#include "Common/Grafik/image/Animation.h"

#include "Common/Grafik/image/Image.h"
#include "Common/io/MemoryStream.h"

#include "ByteFixture.h"
#include "LogCapture.h"
#include "MemoryPage.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using testsupport::ByteFixture;
using testsupport::TempFolder;

// Copies the float's bytes into an integer, so a test can write or compare the exact bit pattern a
// saved delay must have.
uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

// An image whose pixel bytes count up from `first`.
Image* Counting(uint16_t width, uint16_t height, uint8_t depth, uint8_t first, uint32_t transparent = 0)
{
    auto* image = new Image(width, height, depth, 0, transparent);
    // The uint8_t cast wraps, so counting goes past 255 back to 0; the bytes depend only on size,
    // depth and first, which lets PixelsOf rebuild the expected pixels of any frame.
    for (size_t i = 0; i < image->DataSize(); ++i) {
        image->Data()[i] = uint8_t(first + i);
    }
    return image;
}

std::string Pixels(const Image& image)
{
    // The whole pixel buffer as a byte string, so two images compare with a single EXPECT_EQ.
    return std::string(reinterpret_cast<const char*>(image.Data()), image.DataSize());
}

std::string PixelsOf(uint16_t width, uint16_t height, uint8_t depth, uint8_t first)
{
    // Builds a throwaway image only for its bytes; the unique_ptr deletes it on return.
    const std::unique_ptr<Image> image(Counting(width, height, depth, first));
    return Pixels(*image);
}

// Advance over the play flags: from a start position, the positions and
// flags after each step.

struct AdvanceCase {
    const char* name;
    uint32_t frames;
    uint32_t flags;
    uint32_t start;
    std::vector<uint32_t> positions;
    std::vector<uint32_t> flagsAfter;  // one entry: the flags after every step
};

// Lets gtest print a case by its name rather than its raw bytes.
void PrintTo(const AdvanceCase& c, std::ostream* out) { *out << c.name; }

class AnimationAdvance : public testing::TestWithParam<AdvanceCase> {};

TEST_P(AnimationAdvance, StepsByTheFlags)
{
    const AdvanceCase& c = GetParam();
    Animation animation(c.flags);
    for (uint32_t i = 0; i < c.frames; ++i) {
        // Each frame is a 1 x 1 image with delay 1; only the frame count matters for stepping.
        animation.AddFrame(new Image(1, 1, 8, 0, 0), 1.0f);
    }
    // The cases without frames all start at 0 and skip SetPosition, so only Advance acts on the
    // empty list.
    if (c.frames > 0) {
        animation.SetPosition(c.start);
    }
    for (size_t step = 0; step < c.positions.size(); ++step) {
        animation.Advance();
        EXPECT_EQ(animation.Position(), c.positions[step]) << "step " << step + 1;
        // A single entry is the expected flags after every step; otherwise there is one entry per
        // step.
        const uint32_t flags = c.flagsAfter.size() == 1 ? c.flagsAfter[0] : c.flagsAfter[step];
        EXPECT_EQ(animation.Flags(), flags) << "step " << step + 1;
    }
}

// Read PingPongShowsTheEndsTwice: from 0 with flags 0x04 the steps give 1, 2, then 2 again with
// the flags turned to 0x08, then 1, 0, then 0 again with the flags back to 0x04, then 1.
// ForwardEndsPastTheLastFrame stops at 3, one past the last of three frames, and 0x05 moves
// exactly like forward alone.
INSTANTIATE_TEST_SUITE_P(
    Animation, AnimationAdvance,
    testing::Values(
        AdvanceCase{"ForwardLoopWraps", 3, 0x03, 1, {2, 0, 1}, {0x03}},
        AdvanceCase{"ForwardEndsPastTheLastFrame", 3, 0x01, 2, {3, 3}, {0x01}},
        AdvanceCase{"ForwardWinsOverPingPong", 3, 0x05, 0, {1, 2, 3, 3}, {0x05}},
        AdvanceCase{
            "PingPongShowsTheEndsTwice", 3, 0x04, 0, {1, 2, 2, 1, 0, 0, 1}, {0x04, 0x04, 0x08, 0x08, 0x08, 0x04, 0x04}},
        AdvanceCase{"PingPongBackwardTurnsAtZero", 3, 0x08, 1, {0, 0, 1}, {0x08, 0x04, 0x04}},
        AdvanceCase{"BackwardLoopWraps", 4, 0x12, 0, {3, 2}, {0x12}},
        AdvanceCase{"BackwardStopsAtZero", 4, 0x10, 1, {0, 0}, {0x10}},
        AdvanceCase{"NoFlagsDoNothing", 3, 0x00, 1, {1, 1}, {0x00}},
        AdvanceCase{"PingPongWithoutFramesStaysAtZero", 0, 0x04, 0, {0, 0}, {0x08, 0x04}},
        AdvanceCase{"BackwardLoopWithoutFramesStaysAtZero", 0, 0x12, 0, {0}, {0x12}},
        AdvanceCase{"ForwardLoopWithoutFramesStaysAtZero", 0, 0x03, 0, {0}, {0x03}}),
    [](const testing::TestParamInfo<AdvanceCase>& caseInfo) { return std::string(caseInfo.param.name); });

// The frame list

TEST(Animation, FramesAreAddedInsertedAndRemovedInOrder)
{
    Animation animation;
    // A default Animation starts with flags 3, the value the forward looping case uses.
    EXPECT_EQ(animation.Flags(), 3u);
    Image* a = Counting(2, 1, 8, 10);
    Image* b = Counting(1, 1, 8, 20);
    Image* c = Counting(1, 1, 8, 30);
    Image* d = Counting(1, 1, 8, 40);
    // A null image is refused with 0; each accepted frame returns 1.
    EXPECT_EQ(animation.AddFrame(nullptr, 1.0f), 0);
    EXPECT_EQ(animation.AddFrame(b, 1.0f), 1);
    // The frame list after each call: b; then a, b; then a, b, c; then a, d, b, c.
    EXPECT_EQ(animation.InsertFrame(0, a, 1.0f), 1);
    EXPECT_EQ(animation.InsertFrameAfter(1, c, 1.0f), 1);  // after the last: appended
    EXPECT_EQ(animation.InsertFrame(1, d, 1.0f), 1);
    // Position 2 is set before the removals to show they leave it in place, even once only two
    // frames remain.
    animation.SetPosition(2);
    ASSERT_EQ(animation.FrameCount(), 4u);
    EXPECT_EQ(animation.FirstImage(), a);
    EXPECT_EQ(animation.FrameImage(1), d);
    EXPECT_EQ(animation.FrameImage(2), b);
    EXPECT_EQ(animation.FrameImage(3), c);
    EXPECT_EQ(animation.FrameImage(4), nullptr);
    // Only a is 2 x 1 and the rest are 1 x 1, so the reported width of 2 comes from a.
    EXPECT_EQ(animation.Width(), 2);
    EXPECT_EQ(animation.Height(), 1);

    // The image comes back to the caller (deleting it here must be safe)...
    EXPECT_EQ(animation.RemoveFrame(d), 1);
    delete d;
    // ... or is deleted with its frame.
    EXPECT_EQ(animation.RemoveImage(a), 1);
    // Removing a null image still returns 1 and removes nothing: b and c remain.
    EXPECT_EQ(animation.RemoveImage(nullptr), 1);
    EXPECT_EQ(animation.FrameCount(), 2u);
    EXPECT_EQ(animation.FirstImage(), b);
    EXPECT_EQ(animation.Position(), 2u);  // frame changes do not move it

    Image* e = Counting(1, 1, 8, 50);
    // Index 1 is c at this point; index 2 is past the end, so replacing there returns 0.
    EXPECT_EQ(animation.ReplaceImage(1, e), 1);
    EXPECT_EQ(animation.FrameImage(1), e);
    EXPECT_EQ(animation.ReplaceImage(2, nullptr), 0);

    // Reset empties the list and takes new flags; Clear then zeroes the flags too.
    animation.Reset(0x10);
    EXPECT_EQ(animation.FrameCount(), 0u);
    EXPECT_EQ(animation.Flags(), 0x10u);
    EXPECT_EQ(animation.Width(), 0);
    animation.Clear();
    EXPECT_EQ(animation.Flags(), 0u);
}

TEST(Animation, RefusedFramesStayTheCallers)
{
    Animation animation;
    for (int i = 0; i < 3; ++i) {
        animation.AddFrame(new Image(1, 1, 8, 0, 0), 1.0f);
    }
    // The unique_ptr frees this image at the end, so every refused call below must leave it with
    // the caller.
    const std::unique_ptr<Image> image(new Image(1, 1, 8, 0, 0));
    // With three frames, inserting at 5, inserting after 3 and replacing at 3 are all past the end
    // and return 0.
    EXPECT_EQ(animation.InsertFrame(5, image.get(), 1.0f), 0);
    EXPECT_EQ(animation.InsertFrameAfter(3, image.get(), 1.0f), 0);
    EXPECT_EQ(animation.ReplaceImage(3, image.get()), 0);
    EXPECT_EQ(animation.FrameCount(), 3u);
    Animation empty;
    // An empty list has no frame to insert after, not even index 0.
    EXPECT_EQ(empty.InsertFrameAfter(0, image.get(), 1.0f), 0);
    EXPECT_EQ(empty.FrameCount(), 0u);
}

TEST(Animation, SetPositionOutOfRangeIsLoggedAndIgnored)
{
    Animation animation;
    for (int i = 0; i < 3; ++i) {
        animation.AddFrame(new Image(1, 1, 8, 0, 0), 1.0f);
    }
    animation.SetPosition(1);
    // The capture starts after the valid call, so only the refused call's line is in it.
    LogCapture log;
    animation.SetPosition(3);
    // Position 3 equals the frame count and is refused, leaving the earlier 1.
    EXPECT_EQ(animation.Position(), 1u);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Fehler: Animation.SetPosition Position 3 out of Range."});
}

TEST(Animation, CompressGivesEveryFrameItsKeyAndList)
{
    Animation animation;
    auto* image = new Image(4, 1, 8, 0, 0);
    const uint8_t row[] = {7, 7, 3, 7};
    std::memcpy(image->Data(), row, sizeof row);
    animation.AddFrame(image, 1.0f);
    animation.AddFrame(new Image(2, 1, 8, 0, 0), 1.0f);
    // Compress with key 7 sets 7 as the transparent colour of every frame, the second included;
    // the first frame's row 7, 7, 3, 7 yields the five-byte list checked below.
    animation.Compress(7);
    const std::vector<uint8_t> expected = {0x03, 0x00, 0x82, 0x01, 0x81};
    ASSERT_EQ(image->CompressListSize(), 5);
    EXPECT_EQ(std::vector<uint8_t>(image->CompressList(), image->CompressList() + 5), expected);
    EXPECT_EQ(animation.FrameImage(1)->TransparentColor(), 7u);
    EXPECT_EQ(animation.FrameImage(1)->CompressListSize(), 3);  // one opaque run: 01 00 00
}

TEST(Animation, PutAnimationDrawsTheCurrentFrame)
{
    Animation animation(Animation::kForward);
    for (uint8_t first : {10, 20, 30}) {
        animation.AddFrame(Counting(2, 1, 8, first), 1.0f);
    }
    // A 4 x 2 page at depth 8, so each pixel is one byte read back with At.
    testsupport::MemoryPage page(4, 2, 8);
    animation.SetPosition(1);
    // Frame 1 holds bytes 20 and 21, drawn at (1, 1) and (2, 1); the pixels to its left and above
    // it stay 0.
    EXPECT_EQ(animation.PutAnimation(&page, 1, 1, 0, nullptr), 1);
    EXPECT_EQ(page.At(1, 1), 20u);
    EXPECT_EQ(page.At(2, 1), 21u);
    EXPECT_EQ(page.At(0, 1), 0u);
    EXPECT_EQ(page.At(1, 0), 0u);

    // The result does not depend on the drawing.
    {
        // This scoped capture keeps any line from drawing to a null page out of the check at the
        // end.
        LogCapture log;
        EXPECT_EQ(animation.PutAnimation(nullptr, 0, 0, 0, nullptr), 1);
    }

    // Forward play without loop ends past the last frame, where nothing is drawn.
    animation.SetPosition(2);
    // Forward without loop moves from the last frame, 2, to 3, one past the end.
    animation.Advance();
    EXPECT_EQ(animation.Position(), 3u);
    LogCapture log;
    EXPECT_EQ(animation.PutAnimation(&page, 0, 0, 0, nullptr), 0);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"Fehler: Animation.PutAnimation No Image found."});
}

// Files

// The file of two 15-bit 2 x 1 frames with delays 0.1 and 0.25 and flags 3.
std::string TwoFrameFile()
{
    // Ten header bytes of kind 8, depth 15, two frames and flags 3; then for each frame its delay
    // bits, a zero word, width, height, transparent colour and pixel bytes, in the order Save must
    // write them.
    return ByteFixture()
        .U8(8)
        .U8(15)
        .U32(2)
        .U32(3)
        .U32(FloatBits(0.1f))
        .U32(0)
        .U16(2)
        .U16(1)
        .U32(0x7C1F)
        .Raw(PixelsOf(2, 1, 15, 1))
        .U32(FloatBits(0.25f))
        .U32(0)
        .U16(2)
        .U16(1)
        .U32(0)
        .Raw(PixelsOf(2, 1, 15, 101))
        .Text();
}

TEST(Animation, SavesAndLoadsBackFramesDelaysAndFlags)
{
    TempFolder folder;
    Animation animation;
    animation.AddFrame(Counting(2, 1, 15, 1, 0x7C1F), 0.1f);
    animation.AddFrame(Counting(2, 1, 15, 101), 0.25f);
    const std::string path = folder.WindowsPath("walk.ani");
    ASSERT_EQ(animation.Save(path.c_str()), 1);
    // The saved bytes must equal the hand-built file exactly, including the first frame's
    // transparent colour 0x7C1F given to Counting.
    EXPECT_EQ(folder.ReadFile("walk.ani"), TwoFrameFile());

    Animation fromFile(path.c_str());
    const std::string bytes = TwoFrameFile();
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), uint32_t(bytes.size()), 1);
    Animation fromStream;
    ASSERT_TRUE(fromStream.LoadFromStream(stream));
    // LoadFromStream leaves the stream closed once it has read the animation.
    EXPECT_FALSE(stream.IsOpen());
    // The file path and the stream path must produce the same animation.
    for (const Animation* loaded : {&fromFile, &fromStream}) {
        ASSERT_EQ(loaded->FrameCount(), 2u);
        EXPECT_EQ(loaded->Flags(), 3u);
        EXPECT_EQ(loaded->FrameImage(0)->Depth(), 15);
        EXPECT_EQ(loaded->FrameImage(0)->TransparentColor(), 0x7C1Fu);
        EXPECT_EQ(Pixels(*loaded->FrameImage(0)), PixelsOf(2, 1, 15, 1));
        EXPECT_EQ(Pixels(*loaded->FrameImage(1)), PixelsOf(2, 1, 15, 101));
        // The delays come back: saving again gives the same bytes.
        ASSERT_EQ(loaded->Save(folder.WindowsPath("again.ani").c_str()), 1);
        EXPECT_EQ(folder.ReadFile("again.ani"), TwoFrameFile());
    }
}

TEST(Animation, EmptyAnimationSavesItsHeaderOnly)
{
    TempFolder folder;
    Animation animation(0x12);
    ASSERT_EQ(animation.Save(folder.WindowsPath("empty.ani").c_str()), 1);
    // Header only: kind 8, depth 0 with no frame to take it from, count 0 and the flags.
    EXPECT_EQ(folder.ReadFile("empty.ani"), ByteFixture().U8(8).U8(0).U32(0).U32(0x12).Text());
    Animation loaded(folder.WindowsPath("empty.ani").c_str());
    EXPECT_EQ(loaded.FrameCount(), 0u);
    EXPECT_EQ(loaded.Flags(), 0x12u);
}

TEST(Animation, OlderFormHasDefaultFlagsAndDelaysAndSixteenBitsReadAsFifteen)
{
    TempFolder folder;
    // The older form, here kind 0: kind, depth 16 and count, then per frame only width, height,
    // transparent colour and pixels, with no flags, delay or zero word.
    folder.WriteFile("old.ani", ByteFixture()
                                    .U8(0)
                                    .U8(16)
                                    .U32(2)
                                    .U16(1)
                                    .U16(1)
                                    .U32(5)
                                    .U16(0x1234)
                                    .U16(2)
                                    .U16(1)
                                    .U32(0)
                                    .U16(0x5678)
                                    .U16(0x9ABC)
                                    .Text());
    Animation animation(folder.WindowsPath("old.ani").c_str());
    ASSERT_EQ(animation.FrameCount(), 2u);
    // This form stores no flags, so they come out as 3.
    EXPECT_EQ(animation.Flags(), 3u);
    EXPECT_EQ(animation.FrameImage(0)->Depth(), 15);
    EXPECT_EQ(animation.FrameImage(0)->TransparentColor(), 5u);
    EXPECT_EQ(animation.FrameImage(0)->GetPixel(0, 0), 0x1234u);
    EXPECT_EQ(animation.FrameImage(1)->GetPixel(1, 0), 0x9ABCu);
    // Every delay is one second.
    ASSERT_EQ(animation.Save(folder.WindowsPath("new.ani").c_str()), 1);
    const std::string saved = folder.ReadFile("new.ani");
    // The second delay ends at offset 32, so at least 34 bytes guarantee both reads below stay
    // inside the file.
    ASSERT_GE(saved.size(), 34u);
    EXPECT_EQ(saved.substr(10, 4), ByteFixture().U32(FloatBits(1.0f)).Text());
    // The re-save uses the new form: the first delay follows the ten header bytes, and the second
    // follows 8 bytes of delay and zero word plus 10 bytes of width, height, transparent colour
    // and one 2-byte pixel, at offset 28.
    EXPECT_EQ(saved.substr(10 + 8 + 10, 4), ByteFixture().U32(FloatBits(1.0f)).Text());
}

TEST(Animation, LoadsAnAniList)
{
    TempFolder folder;
    // An ani list: a 16-bit frame count, then per frame a 16-bit width and height and 2-byte
    // pixels, with no header and no flags.
    folder.WriteFile("old.lst",
                     ByteFixture().U16(2).U16(1).U16(1).U16(0x0102).U16(1).U16(2).U16(0x0304).U16(0x0506).Text());
    Animation animation(0x10);
    // The depth comes from the caller: 16 is stored as 15 as in the older form, and the flags 0x10
    // given to the constructor are replaced by 3.
    ASSERT_EQ(animation.LoadAni(folder.WindowsPath("old.lst").c_str(), 16), 1);
    ASSERT_EQ(animation.FrameCount(), 2u);
    EXPECT_EQ(animation.Flags(), 3u);
    EXPECT_EQ(animation.FrameImage(1)->Depth(), 15);
    EXPECT_EQ(animation.FrameImage(1)->Height(), 2);
    EXPECT_EQ(animation.FrameImage(1)->GetPixel(0, 1), 0x0506u);
    EXPECT_EQ(animation.FrameImage(0)->GetPixel(0, 0), 0x0102u);
}

TEST(Animation, SaveRefusesFramesOfAnotherDepthOrWithoutPixels)
{
    TempFolder folder;
    Animation mixed;
    mixed.AddFrame(new Image(1, 1, 16, 0, 0), 1.0f);
    mixed.AddFrame(new Image(1, 1, 24, 0, 0), 1.0f);
    Animation withEmpty;
    withEmpty.AddFrame(new Image(1, 1, 8, 0, 0), 1.0f);
    withEmpty.AddFrame(new Image(), 1.0f);
    for (const Animation* animation : {&mixed, &withEmpty}) {
        LogCapture log;
        // Mixed depths and a frame without pixels are each refused with exactly one log line, and
        // no file is left behind.
        EXPECT_EQ(animation->Save(folder.WindowsPath("bad.ani").c_str()), 0);
        EXPECT_EQ(log.Lines().size(), 1u);
        EXPECT_FALSE(folder.Exists("bad.ani"));
    }
}

TEST(Animation, FilesThatDoNotOpenAreLoggedAndLeaveTheAnimationAlone)
{
    TempFolder folder;
    Animation animation(0x10);
    animation.AddFrame(new Image(1, 1, 8, 0, 0), 1.0f);
    const std::string missing = folder.WindowsPath("missing.ani");
    const std::string unwritable = folder.WindowsPath("no/such/folder.ani");
    LogCapture log;
    EXPECT_EQ(animation.Load(missing.c_str()), 0);
    EXPECT_EQ(animation.LoadAni(missing.c_str(), 8), 0);
    EXPECT_EQ(animation.Save(unwritable.c_str()), 0);
    // An invalid handle returns 0 without a log line: only the three lines below are expected.
    EXPECT_EQ(animation.LoadAniAt(INVALID_HANDLE_VALUE, 8), 0);
    EXPECT_EQ(log.Lines(), (std::vector<std::string>{"Fehler: Animation.Load Could'nt load " + missing + ".",
                                                     "Fehler: Animation.LoadAni Could'nt load " + missing + ".",
                                                     "Fehler: Animation.Save Could'nt save " + unwritable + "."}));
    // Files that fail to open leave the existing frame and flags as they were.
    EXPECT_EQ(animation.FrameCount(), 1u);
    EXPECT_EQ(animation.Flags(), 0x10u);
}

struct BadFile {
    const char* name;
    std::string bytes;
};

// A kind-8 header with `count` frames at `depth`.
ByteFixture Header(uint32_t count, uint8_t depth = 8)
{
    ByteFixture bytes;
    // Kind 8, depth, count and flags 3: the ten header bytes of the new form.
    bytes.U8(8).U8(depth).U32(count).U32(3);
    return bytes;
}

TEST(Animation, CorruptFilesAreRefusedWithALogLine)
{
    // Each case breaks one check: a header two bytes short, a frame count far past the bytes
    // present, an older-form file with two frames but bytes for one, a zero size, sizes whose
    // pixels cannot fit, the unknown depth 7, and a second 4 x 4 frame at depth 8 that needs 16
    // pixel bytes but has 15.
    const BadFile cases[] = {
        {"header cut short", ByteFixture().U8(8).U8(8).U16(1).Text()},
        {"huge frame count", Header(0xFFFFFFFF).U32(0).U32(0).U16(1).U16(1).U32(0).U8(1).Text()},
        {"older form with more frames than bytes", ByteFixture().U8(1).U8(8).U32(2).U16(1).U16(1).U32(0).U8(1).Text()},
        {"zero width", Header(1).U32(0).U32(0).U16(0).U16(1).U32(0).Text()},
        {"zero height", Header(1).U32(0).U32(0).U16(1).U16(0).U32(0).Text()},
        {"huge sizes", Header(1, 32).U32(0).U32(0).U16(0xFFFF).U16(0xFFFF).U32(0).Repeat(16, 1).Text()},
        {"unknown depth", Header(1, 7).U32(0).U32(0).U16(1).U16(1).U32(0).U8(1).Text()},
        {"pixels cut short", Header(2)
                                 .U32(0)
                                 .U32(0)
                                 .U16(2)
                                 .U16(2)
                                 .U32(0)
                                 .Repeat(4, 1)
                                 .U32(0)
                                 .U32(0)
                                 .U16(4)
                                 .U16(4)
                                 .U32(0)
                                 .Repeat(15, 1)
                                 .Text()},
    };
    TempFolder folder;
    for (const BadFile& c : cases) {
        folder.WriteFile("bad.ani", c.bytes);
        Animation animation;
        // The animation already holds a frame, and a refused load must still leave it empty,
        // unlike a file that does not open.
        animation.AddFrame(new Image(1, 1, 8, 0, 0), 1.0f);
        LogCapture log;
        EXPECT_EQ(animation.Load(folder.WindowsPath("bad.ani").c_str()), 0) << c.name;
        EXPECT_EQ(animation.FrameCount(), 0u) << c.name;
        EXPECT_FALSE(log.Lines().empty()) << c.name;

        // The same bytes given through a MemoryStream must be refused as well.
        MemoryStream stream(reinterpret_cast<const uint8_t*>(c.bytes.data()), uint32_t(c.bytes.size()), 1);
        Animation fromStream;
        EXPECT_FALSE(fromStream.LoadFromStream(stream)) << c.name;
        EXPECT_EQ(fromStream.FrameCount(), 0u) << c.name;
    }
}

TEST(Animation, CorruptAniListsAreRefusedWithALogLine)
{
    // List cases: a one-byte count, 65535 frames for a few bytes, zero width, sizes far past the
    // bytes present, and a second 3 x 1 frame at depth 8 with only one pixel byte.
    const BadFile cases[] = {
        {"count cut short", ByteFixture().U8(1).Text()},
        {"huge frame count", ByteFixture().U16(0xFFFF).U16(1).U16(1).U8(0).Text()},
        {"zero width", ByteFixture().U16(1).U16(0).U16(5).Text()},
        {"huge sizes", ByteFixture().U16(1).U16(0xFFFF).U16(0xFFFF).Repeat(8, 1).Text()},
        {"pixels cut short", ByteFixture().U16(2).U16(1).U16(1).U8(1).U16(3).U16(1).U8(1).Text()},
    };
    TempFolder folder;
    for (const BadFile& c : cases) {
        folder.WriteFile("bad.lst", c.bytes);
        Animation animation;
        LogCapture log;
        EXPECT_EQ(animation.LoadAni(folder.WindowsPath("bad.lst").c_str(), 8), 0) << c.name;
        EXPECT_EQ(animation.FrameCount(), 0u) << c.name;
        EXPECT_FALSE(log.Lines().empty()) << c.name;
    }
    // A well-formed one-frame list, refused only because depth 3 is passed to LoadAni.
    folder.WriteFile("depth.lst", ByteFixture().U16(1).U16(1).U16(1).U8(1).Text());
    Animation animation;
    LogCapture log;
    EXPECT_EQ(animation.LoadAni(folder.WindowsPath("depth.lst").c_str(), 3), 0);
    EXPECT_FALSE(log.Lines().empty());
}

}  // namespace
