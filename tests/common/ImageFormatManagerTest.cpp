/*
 * Tests the image format manager, which keeps format plug-ins under their descriptions and asks
 * them in description order to identify, load and save images. The fixture registers three
 * recording fakes that share one call log, so each test can see which plug-in was asked what, and
 * in which order. Each fake loads an image of its own width, so a result shows which plug-in made
 * it. The last three tests use the process-wide manager with the plug-ins the library registers,
 * on real files in a temporary folder.
 */
#include "Common/Grafik/formats/AbstractFormat.h"
#include "Common/Grafik/formats/ImageFormatManager.h"
#include "Common/Grafik/image/ImageSet.h"

#include "PngFixture.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Osk::Graphic::ImageData;
using testsupport::TempFolder;

// A plug-in whose answers the test sets, and which records what it was asked
// in one log shared by all fakes of a test.
class FakeFormat : public CAbstractFormat {
public:
    // The log is held by reference, so it must outlive the fake.
    FakeFormat(const char* description, std::vector<std::string>& calls) : description_(description), calls_(calls) {}

    // These are the answers of IsFileOfType, Load, CanSave and Save. All start true, so a test
    // changes only the one it needs.
    bool takes = true;
    bool loads = true;
    bool canSave = true;
    bool saves = true;
    // The width of what this plug-in loads, so results show who made them.
    int loadedWidth = 1;

    bool IsFileOfType(const char* fileName) const override
    {
        calls_.push_back(description_ + std::string(" IsFileOfType"));
        return takes;
    }
    // CanSave is not logged, so a log lists only the Save calls a plug-in actually received.
    bool CanSave(const ImageData* image) const override { return canSave; }
    const char* Description() const override { return description_; }
    const char* FilterMask() const override { return "*.x"; }
    ImageSet* Load(const char* fileName) const override
    {
        calls_.push_back(description_ + std::string(" Load"));
        if (!loads) {
            return nullptr;
        }
        // The returned set holds one frame with a single row in R8G8B8 whose width is loadedWidth,
        // and no mask.
        auto* image = new ImageData;
        image->CreateData(loadedWidth, 1, R8G8B8);
        auto* set = new ImageSet;
        set->AddFrame(image, nullptr);
        return set;
    }
    bool Save(const char* fileName, const ImageData* image, const ImageData* mask) const override
    {
        calls_.push_back(description_ + std::string(" Save"));
        return saves;
    }

private:
    const char* description_;
    std::vector<std::string>& calls_;
};

class Manager : public testing::Test {
protected:
    Manager() : tga("TGA Image", calls), bmp("BMP Image", calls), png("PNG Image", calls)
    {
        // Registered out of order: the manager sorts by description.
        manager.RegisterFormat(tga.Description(), &tga);
        manager.RegisterFormat(bmp.Description(), &bmp);
        manager.RegisterFormat(png.Description(), &png);
        // The widths are distinct, BMP 1, PNG 2, TGA 3, so a loaded image's width names the
        // plug-in that made it.
        tga.loadedWidth = 3;
        bmp.loadedWidth = 1;
        png.loadedWidth = 2;
    }

    // Members are built in declaration order, so the log exists before the fakes that hold it. The
    // manager comes last and is therefore destroyed before the fakes it was given.
    std::vector<std::string> calls;
    FakeFormat tga;
    FakeFormat bmp;
    FakeFormat png;
    ImageFormatManager manager;
};

TEST_F(Manager, AsksThePlugInsInDescriptionOrder)
{
    // The sorted order is BMP, PNG, TGA. With BMP declining, PNG is the first to take "x", so TGA
    // is never asked, as the expected log shows.
    bmp.takes = false;
    EXPECT_EQ(manager.FormatDescription("x"), "PNG Image");
    EXPECT_EQ(calls, (std::vector<std::string>{"BMP Image IsFileOfType", "PNG Image IsFileOfType"}));
    // Once every plug-in declines, the description falls back to "Unknown".
    png.takes = false;
    tga.takes = false;
    EXPECT_EQ(manager.FormatDescription("x"), "Unknown");
}

TEST_F(Manager, LoadGoesOnPastAPlugInThatTakesTheFileButFails)
{
    // BMP takes the file but its Load yields null. The manager must go on to PNG, whose width of 2
    // proves it made the image, and must report PNG through used.
    bmp.loads = false;
    const CAbstractFormatInterface* used = nullptr;
    const std::unique_ptr<ImageData> image(manager.LoadData("x", &used));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 2);
    EXPECT_EQ(used, &png);
    EXPECT_EQ(calls, (std::vector<std::string>{"BMP Image IsFileOfType", "BMP Image Load", "PNG Image IsFileOfType",
                                               "PNG Image Load"}));

    // LoadSet walks the same path but returns the whole set instead of its first image.
    const std::unique_ptr<ImageSet> set(manager.LoadSet("x", &used));
    ASSERT_NE(set, nullptr);
    EXPECT_EQ(set->Image(0, 0)->Width(), 2);
}

TEST_F(Manager, FailedLoadLeavesTheUsedFormatAlone)
{
    // BMP and PNG take the file but fail, and TGA declines, so no plug-in yields an image.
    bmp.loads = png.loads = false;
    tga.takes = false;
    // used is preset to a non-null value, so an overwrite on failure would show.
    const CAbstractFormatInterface* used = &tga;
    EXPECT_EQ(manager.LoadData("x", &used), nullptr);
    EXPECT_EQ(manager.LoadSet("x", &used), nullptr);
    EXPECT_EQ(used, &tga);
    // A plug-in that does not take the file is not asked to load it.
    for (const std::string& call : calls) {
        EXPECT_NE(call, "TGA Image Load");
    }
}

TEST_F(Manager, SaveUsesTheFirstPlugInThatCanSaveAndSucceeds)
{
    ImageData image;
    image.CreateData(1, 1, R8G8B8);
    // BMP refuses in CanSave and is never asked to save. PNG is asked but fails, so the manager
    // goes on to TGA. The .bmp name plays no part in the choice.
    bmp.canSave = false;
    png.saves = false;
    EXPECT_TRUE(manager.Save("x.bmp", &image));
    EXPECT_EQ(calls, (std::vector<std::string>{"PNG Image Save", "TGA Image Save"}));
    // Once every plug-in that can save has failed, Save reports false.
    tga.saves = false;
    EXPECT_FALSE(manager.Save("x.bmp", &image));
    calls.clear();
    // A null image is refused before any plug-in is asked, so the log stays empty.
    EXPECT_FALSE(manager.Save("x.bmp", nullptr));
    EXPECT_TRUE(calls.empty());
}

TEST_F(Manager, ASecondRegistrationReplacesTheFirst)
{
    // This fake has the same description as bmp, and its width of 7 shows that loads now go
    // through it.
    FakeFormat other("BMP Image", calls);
    other.loadedWidth = 7;
    manager.RegisterFormat("BMP Image", &other);
    const std::unique_ptr<ImageData> image(manager.LoadData("x"));
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->Width(), 7);
}

// The process's manager, with the plug-ins that the library registered.

TEST(ImageFormatManager, IsOneObjectWithTheLibrarysPlugIns)
{
    // Two calls give the same pointer, so there is one manager for the process.
    EXPECT_EQ(GetImageFormatManager(), GetImageFormatManager());
    TempFolder folder;
    // a.bmp starts with BM and b.dat ends with the TGA footer signature. c.png's contents match no
    // format, so only its name can identify it. d.dat matches nothing.
    folder.WriteFile("a.bmp", "BM and nothing else");
    folder.WriteFile("b.dat", "TGA by its footer" + std::string(8, '\0') + "TRUEVISION-XFILE." + std::string(1, '\0'));
    folder.WriteFile("c.png", "not looked at");
    folder.WriteFile("d.dat", "nothing known");
    EXPECT_EQ(GetImageFormatManager()->FormatDescription(folder.WindowsPath("a.bmp").c_str()), "BMP Image");
    EXPECT_EQ(GetImageFormatManager()->FormatDescription(folder.WindowsPath("b.dat").c_str()), "TGA Image");
    EXPECT_EQ(GetImageFormatManager()->FormatDescription(folder.WindowsPath("c.png").c_str()), "PNG Image");
    EXPECT_EQ(GetImageFormatManager()->FormatDescription(folder.WindowsPath("d.dat").c_str()), "Unknown");
}

TEST(ImageFormatManager, LoadsAPngWithoutNamingItsPlugIn)
{
    testsupport::PngPicture picture;
    picture.width = 2;
    picture.height = 1;
    // Two pixels whose channel bytes are 0x10 0x20 0x30 and 0x40 0x50 0x60.
    picture.rows = {std::string("\x10\x20\x30\x40\x50\x60", 6)};
    TempFolder folder;
    // The file name is in upper case, yet used must still name the PNG plug-in.
    folder.WriteFile("splash.PNG", testsupport::EncodePng(picture));
    const CAbstractFormatInterface* used = nullptr;
    const std::unique_ptr<ImageData> image(
        GetImageFormatManager()->LoadData(folder.WindowsPath("splash.PNG").c_str(), &used));
    ASSERT_NE(image, nullptr);
    ASSERT_NE(used, nullptr);
    EXPECT_STREQ(used->Description(), "PNG Image");
    EXPECT_STREQ(used->FilterMask(), "*.png");
    EXPECT_EQ(image->ImageFormat(), R8G8B8);
    // GetPixelRGB sets 0xFF in the top byte above the three channels, so pixel (0, 0) reads
    // 0xFF102030.
    EXPECT_EQ(image->GetPixelRGB(0, 0), 0xFF102030u);
    EXPECT_EQ(image->GetPixelRGB(1, 0), 0xFF405060u);
}

TEST(ImageFormatManager, SaveChoosesTheWriterByFormatNotByName)
{
    TempFolder folder;
    ImageData image;
    ASSERT_TRUE(image.CreateData(2, 2, X8R8G8B8));
    // The name ends in .tga, yet the file starts with BM: the writer follows the image's X8R8G8B8
    // format.
    EXPECT_TRUE(GetImageFormatManager()->Save(folder.WindowsPath("shot.tga").c_str(), &image));
    EXPECT_EQ(folder.ReadFile("shot.tga").substr(0, 2), "BM");

    ImageData noWriter;
    // No registered plug-in saves A1R5G5B5, so Save fails and no file is left behind.
    ASSERT_TRUE(noWriter.CreateData(2, 2, A1R5G5B5));
    EXPECT_FALSE(GetImageFormatManager()->Save(folder.WindowsPath("none.bmp").c_str(), &noWriter));
    EXPECT_FALSE(folder.Exists("none.bmp"));
}

}  // namespace
