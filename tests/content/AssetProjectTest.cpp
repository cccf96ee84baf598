// The asset project in the program folder holds every asset the game looks
// up by name, of the right kind, and every file it names is there: the
// pictures as PNG with alpha and every image section inside its picture at
// the size the game draws it, the font, the sounds and the music.
#include "framework/assets/XAssetLoader.h"
#include "game/level/KindRegistry.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <map>
#include <sstream>
#include <string>
#include <vector>

using Vantor::Asset::XAssetLoader;

namespace {

// The kind numbers passed to the loader's AssetCount, AssetName and AssetAttribute.
constexpr int kImage = 1;
constexpr int kImageSection = 2;
constexpr int kSound = 4;
constexpr int kFont = 5;

// A missing file yields an empty string, so later prefix comparisons fail instead of throwing.
std::string ReadBytes(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Width, height and colour type are filled only when valid is set.
struct PngHeader {
    bool valid = false;
    int width = 0;
    int height = 0;
    int colourType = -1;
};

// 33 bytes is the minimum: the 8-byte signature, the 4-byte length and 4-byte type of the IHDR
// chunk, its 13 data bytes and a 4-byte CRC. Anything shorter, or with another signature or first
// chunk, gives an invalid header.
PngHeader ReadPngHeader(const std::string& path)
{
    const std::string bytes = ReadBytes(path);
    PngHeader header;
    if (bytes.size() < 33 || bytes.compare(0, 8, "\x89PNG\r\n\x1a\n") != 0 || bytes.compare(12, 4, "IHDR") != 0) {
        return header;
    }
    // Reads a big-endian 32-bit value, as PNG stores its numbers.
    auto u32 = [&](size_t at) {
        return static_cast<int>((static_cast<uint8_t>(bytes[at]) << 24) | (static_cast<uint8_t>(bytes[at + 1]) << 16) |
                                (static_cast<uint8_t>(bytes[at + 2]) << 8) | static_cast<uint8_t>(bytes[at + 3]));
    };
    header.valid = true;
    // Width begins at 16, right after the signature and the chunk length and type. Height follows
    // at 20; byte 24 is the bit depth and byte 25 the colour type.
    header.width = u32(16);
    header.height = u32(20);
    header.colourType = static_cast<uint8_t>(bytes[25]);
    return header;
}

class AssetProjectTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The project path is fixed when the tests are built, through TARNEL_BIN_DIR.
        ASSERT_TRUE(loader.LoadAssetProject(TARNEL_BIN_DIR "/Tarnel.assetproject"));
        for (int kind : {kImage, kImageSection, kSound, kFont}) {
            for (int i = 0; i < loader.AssetCount(kind); ++i) {
                // Maps each name to its position for its kind; if a name appears twice, the later
                // position wins.
                index[kind][loader.AssetName(kind, i)] = i;
            }
        }
    }
    // Uses count so that looking up a missing name does not add it to the map.
    bool Has(int kind, const std::string& name) { return index[kind].count(name) != 0; }
    std::string Attribute(int kind, const std::string& name, const std::string& attribute)
    {
        // operator[] quietly maps an unknown name to position 0, so callers check Has first.
        return loader.AssetAttribute(kind, index[kind][name], attribute);
    }
    int Number(int kind, const std::string& name, const std::string& attribute)
    {
        // stoi throws on non-numeric text, and gtest reports that as a test failure.
        return std::stoi(Attribute(kind, name, attribute));
    }

    XAssetLoader loader;
    std::map<int, std::map<std::string, int>> index;
};

const char* const kTileSections[] = {
    "Tile.Grass", "Tile.Earth",       "Tile.Brick.Floor",     "Tile.Brick.Wall", "Tile.Water.Floor", "Tile.Water.Side",
    "Tile.Sky",   "Tile.Column.Wall", "Tile.Brick.Wall.Trap", "Tile.Wood.Plank", "Tile.Wood.Side",
};

}  // namespace

TEST_F(AssetProjectTest, EveryTileFaceIsA32PixelSquareOnTheTilePicture)
{
    ASSERT_TRUE(Has(kImage, "Tiles.1"));
    for (const char* name : kTileSections) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Has(kImageSection, name));
        EXPECT_EQ(Attribute(kImageSection, name, "Image"), "Tiles.1");
        EXPECT_EQ(Number(kImageSection, name, "W"), 32);
        EXPECT_EQ(Number(kImageSection, name, "H"), 32);
    }
}

TEST_F(AssetProjectTest, EveryUnitAndScreenSectionExistsAtItsSize)
{
    // Name, width, height: the units at the sizes their boxes imply, the
    // frame pieces and the title art at the sizes the screens draw them.
    const struct {
        const char* name;
        int width, height;
    } sections[] = {
        {"Unit.Player.R.1", 32, 32},
        {"Unit.Player.R.2", 32, 32},
        {"Unit.Player.L.1", 32, 32},
        {"Unit.Player.L.2", 32, 32},
        {"Unit.Player.Dead.R", 32, 32},
        {"Unit.Player.Dead.L", 32, 32},
        {"Unit.Player.Dead.R.1", 16, 32},
        {"Unit.Player.Dead.R.2", 16, 32},
        {"Unit.Player.Dead.L.1", 16, 32},
        {"Unit.Player.Dead.L.2", 16, 32},
        {"Unit.Player.BlownUp.1", 48, 48},
        {"Unit.Player.BlownUp.2", 48, 48},
        {"Unit.Spike.1", 32, 32},
        {"Unit.Spike.2", 32, 32},
        {"Unit.Carrot", 32, 32},
        {"Unit.Fire.1", 32, 32},
        {"Unit.Fire.2", 32, 32},
        {"Unit.Fire.Small.1", 16, 16},
        {"Unit.Fire.Small.2", 16, 16},
        {"Unit.Saw", 64, 64},
        {"Unit.Blood.1", 8, 8},
        {"Unit.Blood.2", 8, 8},
        {"Unit.Blood.3", 8, 8},
        {"Unit.Blood.4", 8, 8},
        {"Unit.Flower.1", 16, 16},
        {"Unit.Flower.2", 16, 16},
        {"Unit.Flower.3", 16, 16},
        {"Unit.Flower.4", 16, 16},
        {"Unit.Cross", 32, 32},
        {"Unit.Arrow.L", 16, 8},
        {"Unit.Arrow.R", 16, 8},
        {"Unit.Spikeball", 32, 32},
        {"Unit.Tree", 48, 64},
        {"Unit.Fence", 32, 32},
        {"Unit.Shadow", 32, 32},
        {"GUI.TL", 16, 16},
        {"GUI.T", 16, 16},
        {"GUI.TR", 16, 16},
        {"GUI.L", 16, 16},
        {"GUI.M", 16, 16},
        {"GUI.R", 16, 16},
        {"GUI.BL", 16, 16},
        {"GUI.B", 16, 16},
        {"GUI.BR", 16, 16},
        {"Title.1", 410, 198},
        {"Title.2", 266, 176},
    };
    for (const auto& section : sections) {
        SCOPED_TRACE(section.name);
        ASSERT_TRUE(Has(kImageSection, section.name));
        EXPECT_EQ(Number(kImageSection, section.name, "W"), section.width);
        EXPECT_EQ(Number(kImageSection, section.name, "H"), section.height);
        // The picture a section names must itself be an image asset.
        EXPECT_TRUE(Has(kImage, Attribute(kImageSection, section.name, "Image")));
    }
}

TEST_F(AssetProjectTest, EveryPictureIsAPngWithAlphaThatHoldsItsSections)
{
    std::map<std::string, PngHeader> pictures;
    for (const auto& [name, i] : index[kImage]) {
        SCOPED_TRACE(name);
        const PngHeader header =
            ReadPngHeader(std::string(TARNEL_BIN_DIR "/") + loader.AssetAttribute(kImage, i, "File"));
        ASSERT_TRUE(header.valid);
        EXPECT_EQ(header.colourType, 6);  // RGBA
        pictures[name] = header;
    }
    for (const auto& [name, i] : index[kImageSection]) {
        SCOPED_TRACE(name);
        // A section that names an unknown picture gets a default header from operator[], whose
        // valid flag is false, so the assertion fails.
        const PngHeader& picture = pictures[loader.AssetAttribute(kImageSection, i, "Image")];
        ASSERT_TRUE(picture.valid);
        EXPECT_GE(Number(kImageSection, name, "X"), 0);
        EXPECT_GE(Number(kImageSection, name, "Y"), 0);
        // The section must end inside its picture; for example, with W 32 on a picture 128 pixels
        // wide, X may be at most 96.
        EXPECT_LE(Number(kImageSection, name, "X") + Number(kImageSection, name, "W"), picture.width);
        EXPECT_LE(Number(kImageSection, name, "Y") + Number(kImageSection, name, "H"), picture.height);
    }
    // The splash picture is read straight from its path, not through the project.
    const PngHeader splash = ReadPngHeader(TARNEL_BIN_DIR "/images/splashresized.png");
    EXPECT_TRUE(splash.valid);
    EXPECT_EQ(splash.width, 800);
    EXPECT_EQ(splash.height, 600);
}

TEST_F(AssetProjectTest, TheGuiFontAndEverySoundAndPieceOfMusicHaveTheirFiles)
{
    ASSERT_TRUE(Has(kFont, "GUI"));
    const int size = Number(kFont, "GUI", "Size");
    EXPECT_GE(size, 14);
    EXPECT_LE(size, 16);
    // The expected prefix is built with an explicit length of 4 because it contains zero bytes,
    // which would otherwise end the literal early.
    EXPECT_EQ(ReadBytes(TARNEL_BIN_DIR "/" + Attribute(kFont, "GUI", "File")).substr(0, 4), std::string("\0\1\0\0", 4));
    for (const char* name :
         {"Burning", "Carrot", "Impale.1", "Impale.2", "Impale.3", "Saw", "Jump", "Switch", "Menu"}) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(Has(kSound, name));
        EXPECT_EQ(ReadBytes(TARNEL_BIN_DIR "/" + Attribute(kSound, name, "File")).substr(0, 4), "RIFF");
    }
    for (const char* music : {"sounds/title.ogg", "sounds/ingame.ogg"}) {
        SCOPED_TRACE(music);
        EXPECT_EQ(ReadBytes(std::string(TARNEL_BIN_DIR "/") + music).substr(0, 4), "OggS");
    }
}

TEST_F(AssetProjectTest, EveryFaceAndPictureOfTheGamesKindsIsASection)
{
    KindRegistry kinds;
    kinds.AddGameKinds();
    for (const auto& [kind, tile] : kinds.Tiles()) {
        for (const std::string& face : tile.face) {
            // Tiles and units may leave a face or picture name empty; only names that are given
            // must exist as sections.
            EXPECT_TRUE(face.empty() || Has(kImageSection, face)) << kind << ": " << face;
        }
    }
    for (const auto& [kind, unit] : kinds.Units()) {
        EXPECT_TRUE(unit.image.empty() || Has(kImageSection, unit.image)) << kind << ": " << unit.image;
        EXPECT_TRUE(unit.image2.empty() || Has(kImageSection, unit.image2)) << kind << ": " << unit.image2;
    }
}
