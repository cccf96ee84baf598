/*
 * Exercises the IGF plug-in: single images saved and read back, older files of kinds 5 and 7 with
 * their compress list, refusal of corrupt files and of formats it cannot save, image sets saved as
 * plain or animation files, and dispatch through the process's ImageFormatManager. Header builds
 * the 14-byte header that expected files begin with, and LoadFile loads through a fresh
 * CFormatIGF. SetOf builds multi-frame sets with numbered bytes. LogCapture must hold exactly one
 * line for a refused corrupt file and none for a file refused by its name.
 */
#include "Common/Grafik/formats/FormatIGF.h"

#include "Common/Grafik/image/Animation.h"
#include "Common/Grafik/image/Image.h"
#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"
#include "Common/Grafik/image/Palette.h"

#include "ByteFixture.h"
#include "ImageBytes.h"
#include "LogCapture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ImageData;
using testsupport::B;
using testsupport::ByteFixture;
using testsupport::Patterned;
using testsupport::Rows;
using testsupport::SavableFormats;
using testsupport::TempFolder;

// The 14-byte header as the plug-in writes it.
ByteFixture Header(uint8_t kind, uint8_t bits, uint16_t width, uint16_t height)
{
    ByteFixture bytes;
    // Kind and depth bytes, a 32-bit 1, the 16-bit width and height, and a 32-bit 0, making 14
    // bytes. In the animation file below, the same 32-bit position holds the frame count.
    bytes.U8(kind).U8(bits).U32(1).U16(width).U16(height).U32(0);
    return bytes;
}

// Returns null when the plug-in refuses; otherwise it owns the loaded set.
std::unique_ptr<ImageSet> LoadFile(const TempFolder& folder, const std::string& name)
{
    return std::unique_ptr<ImageSet>(CFormatIGF().Load(folder.WindowsPath(name).c_str()));
}

// saved is the format written and loaded the format Load gives back. kind and bits are the first
// two header bytes expected.
struct RoundTripCase {
    ImageFormat saved;
    ImageFormat loaded;
    uint8_t kind;
    uint8_t bits;
};

// Prints the case by its format number.
void PrintTo(const RoundTripCase& c, std::ostream* out) { *out << "format " << c.saved; }

class IgfRoundTrip : public testing::TestWithParam<RoundTripCase> {};

TEST_P(IgfRoundTrip, SavedImageLoadsBackTheSame)
{
    const RoundTripCase& c = GetParam();
    // Patterned rows carry padding, which the file leaves out.
    const ImageData image = Patterned(c.saved, 3, 2);
    TempFolder folder;
    const std::string path = folder.WindowsPath("picture.igf");
    ASSERT_TRUE(CFormatIGF().Save(path.c_str(), &image, nullptr));
    const std::string file = folder.ReadFile("picture.igf");
    // Only kind 6 carries a palette block.
    const bool withPalette = c.kind == 6;
    // The header must match byte for byte, with width 3 and height 2.
    EXPECT_EQ(file.substr(0, 14), Header(c.kind, c.bits, 3, 2).Text());
    EXPECT_EQ(file.substr(14, size_t(2 * image.BytesPerLine())), Rows(image));
    // 14 header bytes, height times BytesPerLine of pixels, and for kind 6 another 769 palette
    // bytes.
    EXPECT_EQ(file.size(), 14 + size_t(2 * image.BytesPerLine()) + (withPalette ? 769 : 0));

    const std::unique_ptr<ImageSet> set = LoadFile(folder, "picture.igf");
    ASSERT_NE(set, nullptr);
    ASSERT_EQ(set->FrameCount(), 1u);
    EXPECT_EQ(set->Frame(0)->Layer(0)->Mask(), nullptr);
    const ImageData* back = set->Image(0, 0);
    EXPECT_EQ(back->ImageFormat(), c.loaded);
    EXPECT_EQ(Rows(*back), Rows(image));
    // Every loaded image has 256 palette entries. Without a palette block they equal a default
    // Palette(256).
    ASSERT_EQ(back->Palette().Entries(), 256u);
    if (withPalette) {
        EXPECT_TRUE(back->Palette() == image.Palette());
    } else {
        EXPECT_TRUE(back->Palette() == Palette(256));
    }
}

// A8R8G8B8 is written as 32-bit kind 1 and reads back as X8R8G8B8. Each instance is named after
// its saved format number.
INSTANTIATE_TEST_SUITE_P(FormatIGF, IgfRoundTrip,
                         testing::Values(RoundTripCase{Palette8, Palette8, 6, 8},
                                         RoundTripCase{X1R5G5B5, X1R5G5B5, 1, 15}, RoundTripCase{R5G6B5, R5G6B5, 1, 16},
                                         RoundTripCase{R8G8B8, R8G8B8, 1, 24}, RoundTripCase{X8R8G8B8, X8R8G8B8, 1, 32},
                                         RoundTripCase{A8R8G8B8, X8R8G8B8, 1, 32}),
                         [](const testing::TestParamInfo<RoundTripCase>& caseInfo) {
                             return "Format" + std::to_string(caseInfo.param.saved);
                         });

// An image read from a palette-less file carries a default palette, so saving it again writes kind
// 6.
TEST(FormatIGF, ImageReadWithoutPaletteIsSavedAgainWithItsBlackPalette)
{
    TempFolder folder;
    const ImageData image = Patterned(R8G8B8, 1, 1);
    ASSERT_TRUE(CFormatIGF().Save(folder.WindowsPath("a.igf").c_str(), &image, nullptr));
    const std::unique_ptr<ImageSet> set = LoadFile(folder, "a.igf");
    ASSERT_NE(set, nullptr);
    ASSERT_TRUE(CFormatIGF().Save(folder.WindowsPath("b.igf").c_str(), set->Image(0, 0), nullptr));
    const std::string again = folder.ReadFile("b.igf");
    // Kind 6 at 24 bits: the header, 3 pixel bytes, and then 769 zero bytes from offset 17.
    EXPECT_EQ(again.substr(0, 14), Header(6, 24, 1, 1).Text());
    EXPECT_EQ(again.substr(17), std::string(769, '\0'));
}

TEST(FormatIGF, ReadsKindsWithACompressList)
{
    TempFolder folder;
    // Kind 5: the list after the pixels is skipped.
    folder.WriteFile("kind5.igf", Header(5, 8, 2, 1).Raw(B({4, 9})).U32(3).Raw(B({1, 0, 0})).Text());
    // The kind 5 file holds the header, the pixels 4 and 9, a 32-bit list length of 3 and the
    // three list bytes, which must not end up in the image.
    const std::unique_ptr<ImageSet> kind5 = LoadFile(folder, "kind5.igf");
    ASSERT_NE(kind5, nullptr);
    EXPECT_EQ(Rows(*kind5->Image(0, 0)), B({4, 9}));
    EXPECT_TRUE(kind5->Image(0, 0)->Palette() == Palette(256));

    // Kind 7 as the older image class writes it, with a list and a palette.
    Image older(3, 2, 8, 0, 5);
    // Fills the 3 x 2 image row by row. Pixel i at (i % 3, i / 3) gets 10 + i, except pixel 4,
    // which gets 5.
    for (uint32_t i = 0; i < 6; ++i) {
        older.SetPixel(i % 3, i / 3, i == 4 ? 5 : 10 + i);
    }
    older.Compress(true);
    Palette palette(256);
    palette.SetColor(10, 1, 2, 3);
    palette.SetColor(255, 250, 251, 252);
    // Saves with a palette in which entries 10 and 255 are set. The first byte checked below shows
    // the file is kind 7.
    ASSERT_EQ(older.Save(folder.WindowsPath("kind7.igf").c_str(), true, &palette), 1);
    ASSERT_EQ(folder.ReadFile("kind7.igf")[0], 7);
    const std::unique_ptr<ImageSet> kind7 = LoadFile(folder, "kind7.igf");
    ASSERT_NE(kind7, nullptr);
    const ImageData* image = kind7->Image(0, 0);
    EXPECT_EQ(image->ImageFormat(), Palette8);
    // The loaded pixels must equal the first six bytes of the older image's data after Compress.
    EXPECT_EQ(Rows(*image), std::string(reinterpret_cast<const char*>(older.Data()), 6));
    EXPECT_TRUE(image->Palette() == palette);
    EXPECT_EQ(image->TransparentColor(), 0u);  // the file's key is not taken over
}

TEST(FormatIGF, TakesFilesByTheirFirstByteAndLoadsOnlyByName)
{
    TempFolder folder;
    const CFormatIGF format;
    // Kinds 1, 5, 6 and 7 are accepted by their first byte, and 0, 2 and 8 are not. Kind 8 is the
    // byte that animation files start with.
    for (const int kind : {0, 1, 2, 5, 6, 7, 8}) {
        folder.WriteFile("kind.dat", ByteFixture().U8(kind).Text());
        EXPECT_EQ(format.IsFileOfType(folder.WindowsPath("kind.dat").c_str()),
                  kind == 1 || kind == 5 || kind == 6 || kind == 7)
            << kind;
    }
    folder.WriteFile("empty.igf", "");
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("empty.igf").c_str()));
    EXPECT_FALSE(format.IsFileOfType(folder.WindowsPath("missing.igf").c_str()));

    // A valid kind-1 1 x 1 file holding the pixel 42, written under a .tga name and a .IGF name.
    const std::string file = Header(1, 8, 1, 1).U8(42).Text();
    folder.WriteFile("picture.tga", file);
    folder.WriteFile("picture.IGF", file);
    LogCapture log;
    // IsFileOfType looks only at the content. Load still refuses the .tga name and a missing file
    // without logging anything.
    EXPECT_TRUE(format.IsFileOfType(folder.WindowsPath("picture.tga").c_str()));
    EXPECT_EQ(LoadFile(folder, "picture.tga"), nullptr);
    EXPECT_EQ(LoadFile(folder, "missing.igf"), nullptr);
    EXPECT_TRUE(log.Lines().empty());
    // The upper-case extension is accepted, so the name check ignores case.
    const std::unique_ptr<ImageSet> set = LoadFile(folder, "picture.IGF");
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(Rows(*set->Image(0, 0)), B({42}));
}

struct BadIgf {
    const char* name;
    std::string bytes;
};

TEST(FormatIGF, CorruptFilesAreRefusedWithALogLine)
{
    // Each file must be refused with exactly one log line. 0xFFFF x 0xFFFF at 32 bits comes with
    // 16 bytes of data. 2 x 2 at 24 bits needs 12 bytes but only 11 follow. After one pixel, only
    // 2 bytes stand where the 4-byte list size goes. Kind 7 announces 3 list bytes and has 2. Kind
    // 6 has 768 bytes after its pixel where 769 are needed.
    const BadIgf cases[] = {
        {"unknown kind", Header(2, 8, 1, 1).U8(0).Text()},
        {"header cut short", ByteFixture().U8(1).U8(8).U32(1).U16(1).Text()},
        {"unknown depth", Header(1, 12, 1, 1).U16(0).Text()},
        {"packed depth", Header(1, 4, 2, 1).U8(0).Text()},
        {"zero width", Header(1, 8, 0, 1).U8(0).Text()},
        {"zero height", Header(1, 8, 1, 0).U8(0).Text()},
        {"huge sizes", Header(1, 32, 0xFFFF, 0xFFFF).Repeat(16, 1).Text()},
        {"pixels cut short", Header(1, 24, 2, 2).Repeat(11, 1).Text()},
        {"list size missing", Header(5, 8, 1, 1).U8(0).U16(0).Text()},
        {"huge list", Header(5, 8, 1, 1).U8(0).U32(0xFFFFFFFF).U8(0).Text()},
        {"list beyond the data", Header(7, 8, 1, 1).U8(0).U32(3).U16(1).Text()},
        {"palette cut short", Header(6, 8, 1, 1).U8(0).U8(0).Repeat(767, 1).Text()},
    };
    TempFolder folder;
    for (const BadIgf& c : cases) {
        folder.WriteFile("bad.igf", c.bytes);
        LogCapture log;
        EXPECT_EQ(LoadFile(folder, "bad.igf"), nullptr) << c.name;
        ASSERT_EQ(log.Lines().size(), 1u) << c.name;
        EXPECT_EQ(log.Lines()[0].rfind("CFormatIGF::Load", 0), 0u) << c.name;
    }
}

TEST(FormatIGF, SaveRefusesFormatsWithoutADepthOfTheFile)
{
    TempFolder folder;
    const CFormatIGF format;
    // The list order is part of the expectation. A4R4G4B4, Palette4 and Palette1 are not in it.
    EXPECT_EQ(SavableFormats(format),
              (std::vector<ImageFormat>{Palette8, X1R5G5B5, R5G6B5, R8G8B8, X8R8G8B8, A8R8G8B8}));
    EXPECT_FALSE(format.CanSave(nullptr));
    // A null image is refused.
    EXPECT_FALSE(format.Save(folder.WindowsPath("null.igf").c_str(), nullptr, nullptr));

    ImageData image;
    ASSERT_TRUE(image.CreateData(2, 2, A4R4G4B4));
    EXPECT_FALSE(format.Save(folder.WindowsPath("a4.igf").c_str(), &image, nullptr));
    // The refused A4R4G4B4 save still leaves an empty file at the path.
    EXPECT_TRUE(folder.Exists("a4.igf"));
    EXPECT_EQ(folder.ReadFile("a4.igf"), "");

    ImageData wide;
    // A width of 0x10000 does not fit the 16-bit width field, so Save fails and logs one line.
    ASSERT_TRUE(wide.CreateData(0x10000, 1, Palette8));
    LogCapture log;
    EXPECT_FALSE(format.Save(folder.WindowsPath("wide.igf").c_str(), &wide, nullptr));
    EXPECT_EQ(log.Lines().size(), 1u);
}

// Sets

std::unique_ptr<ImageSet> SetOf(std::initializer_list<std::pair<ImageFormat, uint32_t>> frames)
{
    // Each frame is a 2 x 1 image whose bytes continue the numbering of the previous frame, so two
    // R5G6B5 frames hold 1 to 4 and 5 to 8. The delay is set on the frame that AddFrame returns.
    auto set = std::make_unique<ImageSet>();
    uint8_t first = 1;
    for (const auto& [format, delay] : frames) {
        auto* image = new ImageData;
        image->CreateData(2, 1, format);
        for (int i = 0; i < image->BytesPerLine(); ++i) {
            image->Data()[i] = first++;
        }
        set->AddFrame(image, nullptr)->SetDelay(delay);
    }
    return set;
}

uint32_t FloatBits(float value)
{
    uint32_t bits = 0;
    // Copies the float's bytes into an integer, giving its bit pattern without breaking aliasing
    // rules.
    std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

TEST(FormatIGF, SetOfOneFrameIsAPlainFile)
{
    TempFolder folder;
    const CFormatIGF format;
    const std::unique_ptr<ImageSet> set = SetOf({{R5G6B5, 100}});
    // Set saving is offered for true and not for false.
    EXPECT_TRUE(format.CanSaveSet(true));
    EXPECT_FALSE(format.CanSaveSet(false));
    ASSERT_TRUE(format.SaveSet(folder.WindowsPath("one.igf").c_str(), set.get()));
    ASSERT_TRUE(format.Save(folder.WindowsPath("plain.igf").c_str(), set->Image(0, 0), nullptr));
    // A one-frame set writes exactly what Save writes for its image.
    EXPECT_EQ(folder.ReadFile("one.igf"), folder.ReadFile("plain.igf"));
}

TEST(FormatIGF, SetOfSeveralFramesIsAnAnimationFile)
{
    TempFolder folder;
    const std::unique_ptr<ImageSet> set = SetOf({{R5G6B5, 100}, {R5G6B5, 250}});
    ASSERT_TRUE(CFormatIGF().SaveSet(folder.WindowsPath("walk.igf").c_str(), set.get()));
    // Kind 8, depth 16, the frame count 2 and a 32-bit 3, then for each frame: its delay as a
    // float (100 becomes 0.1 and 250 becomes 0.25), a 32-bit 0, width, height, another 32-bit 0
    // and its four pixel bytes.
    const std::string expected = ByteFixture()
                                     .U8(8)
                                     .U8(16)
                                     .U32(2)
                                     .U32(3)
                                     .U32(FloatBits(0.1f))
                                     .U32(0)
                                     .U16(2)
                                     .U16(1)
                                     .U32(0)
                                     .Raw(B({1, 2, 3, 4}))
                                     .U32(FloatBits(0.25f))
                                     .U32(0)
                                     .U16(2)
                                     .U16(1)
                                     .U32(0)
                                     .Raw(B({5, 6, 7, 8}))
                                     .Text();
    EXPECT_EQ(folder.ReadFile("walk.igf"), expected);
    // The Animation class must read the file back with both frames.
    Animation animation(folder.WindowsPath("walk.igf").c_str());
    EXPECT_EQ(animation.FrameCount(), 2u);
}

TEST(FormatIGF, SetsThatCannotBeStoredAreRefused)
{
    TempFolder folder;
    const CFormatIGF format;
    const std::string path = folder.WindowsPath("bad.igf");
    // The temporary set lives to the end of this statement, so its pointer stays valid during the
    // call.
    EXPECT_FALSE(format.SaveSet(nullptr, SetOf({{R8G8B8, 0}}).get()));
    EXPECT_FALSE(format.SaveSet(path.c_str(), nullptr));

    const std::unique_ptr<ImageSet> missing = SetOf({{R8G8B8, 0}, {R8G8B8, 0}});
    // TakeImage hands over frame 1's image and leaves the frame without one. Deleting it keeps the
    // test from leaking.
    delete missing->TakeImage(1, 0);
    const std::unique_ptr<ImageSet> mixed = SetOf({{R8G8B8, 0}, {X8R8G8B8, 0}});
    const std::unique_ptr<ImageSet> noDepth = SetOf({{A4R4G4B4, 0}, {A4R4G4B4, 0}});
    // A frame missing its image, frames of two formats, and a format without an IGF depth must
    // each be refused with at least one log line.
    for (const ImageSet* set : {missing.get(), mixed.get(), noDepth.get()}) {
        LogCapture log;
        EXPECT_FALSE(format.SaveSet(path.c_str(), set));
        EXPECT_FALSE(log.Lines().empty());
    }
}

// Through the process's manager, where the plug-in registered itself.

TEST(FormatIGF, ManagerWritesSixteenBitImagesAsIgfAndReadsThemBack)
{
    TempFolder folder;
    const ImageData image = Patterned(R5G6B5, 2, 2);
    // Saving through the manager under a .igf name writes kind 1 at 16 bits.
    ASSERT_TRUE(GetImageFormatManager()->Save(folder.WindowsPath("shot.igf").c_str(), &image));
    EXPECT_EQ(folder.ReadFile("shot.igf").substr(0, 2), B({1, 16}));
    const CAbstractFormatInterface* used = nullptr;
    // LoadData reports, through used, the plug-in that read the file.
    const std::unique_ptr<ImageData> back(
        GetImageFormatManager()->LoadData(folder.WindowsPath("shot.igf").c_str(), &used));
    ASSERT_NE(back, nullptr);
    ASSERT_NE(used, nullptr);
    EXPECT_STREQ(used->Description(), "IGF Image");
    EXPECT_STREQ(used->FilterMask(), "*.igf");
    EXPECT_EQ(Rows(*back), Rows(image));
}

TEST(FormatIGF, TgaFileWithAnImageIdOfOneGoesOnToTheTgaPlugIn)
{
    TempFolder folder;
    // Image-ID length 1, uncompressed true colour, 1 x 1 at 24 bits.
    const std::string tga = ByteFixture()
                                .Raw(B({1, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0, 0}))
                                .U16(1)
                                .U16(1)
                                .U8(24)
                                .U8(0)
                                .U8('x')
                                .Raw(B({10, 20, 30}))
                                .Text();
    // A TGA file whose first byte, the image-ID length, is 1. It has 12 bytes up to the origin,
    // then width, height, depth 24, the descriptor, the single ID byte 'x' and one 3-byte pixel.
    folder.WriteFile("id.tga", tga);
    const std::string path = folder.WindowsPath("id.tga");
    // That first byte matches IGF kind 1, so the manager describes the file as an IGF image.
    EXPECT_EQ(GetImageFormatManager()->FormatDescription(path.c_str()), "IGF Image");
    const CAbstractFormatInterface* used = nullptr;
    // IGF's Load refuses the .tga name, so LoadData ends up with the TGA plug-in, which returns
    // the pixel.
    const std::unique_ptr<ImageData> image(GetImageFormatManager()->LoadData(path.c_str(), &used));
    ASSERT_NE(image, nullptr);
    EXPECT_STREQ(used->Description(), "TGA Image");
    EXPECT_EQ(Rows(*image), B({10, 20, 30}));
}

}  // namespace
