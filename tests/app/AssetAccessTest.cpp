/*
 * Tests the application's asset accessors. TextureSection's sizes and texture coordinates are
 * checked, then AdvanceAnimation's steps through a frame list. Each named accessor is tried with
 * no AssetLoader service, with a loaded project lacking the asked names, and with a small tile
 * set. On failure an accessor returns an empty value and writes one log line naming itself and the
 * missing item, and the tests compare those lines exactly. AccessorTest loads its project through
 * the XAssetLoader singleton and the application's LoadAssets, and releases the assets again in
 * TearDown.
 */
#include "AppTestSupport.h"
#include "Common/services/Environment.h"
#include "LogCapture.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/assets/XAssetTileset.h"

#include <cstring>

namespace {

using Vantor::Asset::AnimationFrame;
using Vantor::Asset::AnimationPosition;
using Vantor::Asset::FrameList;

// withTexture picks the 256 by 128 texture or none; width and height of -1 ask for a size from the
// texture; the want fields and u/v are the expected results.
struct SectionCase {
    bool withTexture;
    int x, y, width, height, flags;
    int wantWidth, wantHeight;
    float u0, u1, v0, v1;
};

TEST(TextureSectionTest, SetTakesTheTextureSizeAndUpdatesTheEdges)
{
    TextureRecord texture;
    texture.width = 256;
    texture.height = 128;
    // u is x over the texture width and v is y over its height at each edge: x 64 and width 64
    // give u0 64/256 = 0.25 and u1 128/256 = 0.5, while height 32 gives v1 32/128 = 0.25. Both
    // sizes at -1 take 256 by 128, but in the fourth case a lone -1 width becomes 0, so u stays 0
    // while v runs 64/128 = 0.5 to 80/128 = 0.625. Without a texture every coordinate stays 0 and
    // given sizes are kept.
    const SectionCase cases[] = {
        {true, 0, 0, -1, -1, 0, 256, 128, 0.0f, 1.0f, 0.0f, 1.0f},
        {false, 0, 0, -1, -1, 0, 0, 0, 0.0f, 0.0f, 0.0f, 0.0f},
        {true, 64, 0, 64, 32, 1, 64, 32, 0.25f, 0.5f, 0.0f, 0.25f},
        {true, 0, 64, -1, 16, 6, 0, 16, 0.0f, 0.0f, 0.5f, 0.625f},
        {false, 10, 20, 30, 40, 0, 30, 40, 0.0f, 0.0f, 0.0f, 0.0f},
    };
    for (const SectionCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.y << " " << c.width << " " << c.height);
        TextureSection section;
        section.Set(c.withTexture ? &texture : nullptr, c.x, c.y, c.width, c.height, c.flags);
        EXPECT_EQ(section.width, c.wantWidth);
        EXPECT_EQ(section.height, c.wantHeight);
        EXPECT_EQ(section.x, c.x);
        EXPECT_EQ(section.y, c.y);
        EXPECT_EQ(section.flags, c.flags);
        EXPECT_FLOAT_EQ(section.u0, c.u0);
        EXPECT_FLOAT_EQ(section.u1, c.u1);
        EXPECT_FLOAT_EQ(section.v0, c.v0);
        EXPECT_FLOAT_EQ(section.v1, c.v1);
    }
}

TEST(TextureSectionTest, ATextureOfNoSizeGivesNoCoordinates)
{
    TextureRecord empty;
    TextureSection section;
    // A default TextureRecord has no size, and Set then leaves the far edges at 0 even for an 8 by
    // 8 section.
    section.Set(&empty, 4, 4, 8, 8, 0);
    EXPECT_EQ(section.u1, 0.0f);
    EXPECT_EQ(section.v1, 0.0f);
}

// Builds a FrameList from name and length pairs, keeping their order.
FrameList Frames(std::initializer_list<std::pair<const char*, float>> frames)
{
    FrameList list;
    for (const auto& [name, length] : frames) {
        AnimationFrame frame;
        frame.sectionName = name;
        frame.length = length;
        list.frames.push_back(frame);
    }
    return list;
}

// id, frame and spent form the starting position and by is the time added; name is the returned
// section name, wantFrame and wantSpent the position afterwards.
struct AdvanceCase {
    uint32_t id;
    uint32_t frame;
    float spent;
    float by;
    const char* name;
    uint32_t wantFrame;
    float wantSpent;
};

TEST_F(AppTest, AdvanceAnimationTable)
{
    TestApp& app = App();
    const int walk = app.AddAnimation(Frames({{"A", 100.0f}, {"B", 50.0f}}));
    const int still = app.AddAnimation(Frames({{"Z", 0.0f}, {"Y", 50.0f}}));
    const int hold = app.AddAnimation(Frames({{"H", -1.0f}}));
    const int stopAt = app.AddAnimation(Frames({{"P", 10.0f}, {"Q", 0.0f}}));
    const int none = app.AddAnimation(FrameList());
    const uint32_t W = static_cast<uint32_t>(walk);
    // In walk (A 100, B 50), adding 120 passes A's 100 and leaves 20 in B; 40 more from B at 20
    // wraps to A with 10. Exactly 100, and also 400, end on A with 100 spent. An index past the
    // end restarts at A. A zero-length first frame or a negative length holds with time 0; a later
    // zero-length frame, Q, stops there. An empty list gives an empty name, and the unknown id 99
    // leaves the position unchanged.
    const AdvanceCase cases[] = {
        {W, 0, 0.0f, 120.0f, "B", 1, 20.0f},
        {W, 1, 20.0f, 40.0f, "A", 0, 10.0f},
        {W, 0, 0.0f, 100.0f, "A", 0, 100.0f},
        {W, 0, 0.0f, 400.0f, "A", 0, 100.0f},
        {W, 5, 0.0f, 10.0f, "A", 0, 10.0f},
        {static_cast<uint32_t>(still), 0, 0.0f, 100.0f, "Z", 0, 0.0f},
        {static_cast<uint32_t>(hold), 0, 0.0f, 100.0f, "H", 0, 0.0f},
        {static_cast<uint32_t>(stopAt), 0, 0.0f, 25.0f, "Q", 1, 0.0f},
        {static_cast<uint32_t>(none), 0, 0.0f, 10.0f, "", 0, 0.0f},
        {99, 2, 3.0f, 10.0f, "", 2, 3.0f},
    };
    for (const AdvanceCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.id << " " << c.frame << " by " << c.by);
        AnimationPosition position;
        position.animationId = c.id;
        position.frameIndex = c.frame;
        position.frameTime = c.spent;
        EXPECT_EQ(app.AdvanceAnimation(position, c.by), c.name);
        EXPECT_EQ(position.frameIndex, c.wantFrame);
        EXPECT_FLOAT_EQ(position.frameTime, c.wantSpent);
    }
}

// Each accessor on an application without the "AssetLoader" service, then
// with a loader that holds a tile set of two tiles but nothing of the
// names asked for.
class AccessorTest : public AppTest {
protected:
    void TearDown() override
    {
        // Assets are released before the base fixture tears down.
        App().ReleaseAssets();
        AppTest::TearDown();
    }

    void LoadProject()
    {
        // One animation, water, with a single 100-long frame on section w1, and a set Tiles whose
        // tile 0 has type 3 on section grass and tile 1 type 7 animated by water.
        static const char kProject[] = R"(<AssetProject>
  <AssetGroup Type="Animation"><Anim Name="water"><Frame Section="w1" Length="100"/></Anim></AssetGroup>
  <AssetGroup Type="Tileset"><Set Name="Tiles"><Tile Type="3" Section="grass"/><Tile Type="7" Animation="water"/></Set>
  </AssetGroup>
</AssetProject>)";
        ASSERT_TRUE(Vantor::Asset::XAssetLoader::Instance().LoadAssetProjectText(kProject, std::strlen(kProject)));
        ASSERT_TRUE(App().LoadAssets());
    }

    void Ask(TestApp& app)
    {
        // Section is called twice, so with a loader it logs twice; TileFlags asks the real set
        // Tiles for index 2, past its two tiles, and MeshBounds is checked only through its log.
        EXPECT_EQ(app.Section("s").width, 0);
        EXPECT_EQ(app.Section("s").texture, nullptr);
        EXPECT_EQ(app.Texture("t"), nullptr);
        EXPECT_EQ(app.Font("f"), nullptr);
        EXPECT_EQ(app.Sound("n"), 0);
        EXPECT_EQ(app.VertexBuffer("v"), 0);
        EXPECT_EQ(app.Mesh("m"), nullptr);
        app.MeshBounds("b");
        EXPECT_TRUE(app.Spline("p").points.empty());
        EXPECT_TRUE(app.Animation("a").frames.empty());
        EXPECT_EQ(app.AnimationPos("a").animationId, 0u);
        EXPECT_EQ(app.TilesetCount("T"), 0);
        EXPECT_EQ(app.TileFlags("Tiles", 2), 0);
        EXPECT_EQ(app.TileName("T", 0), "");
        EXPECT_EQ(app.Tile("T", 0).texture, nullptr);
    }
};

TEST_F(AccessorTest, WithoutAnAssetLoader)
{
    LogCapture log;
    Ask(App());
    // Section writes nothing without a loader. The XFrameApp lines are untagged, the CXFrameApp
    // ones carry [Error], and AnimationPos names CXFrameApp2d.
    const std::vector<std::string> expected = {
        "XFrameApp::Texture No AssetLoader found",
        "XFrameApp::Font No AssetLoader found",
        "XFrameApp::Sound No AssetLoader found",
        "XFrameApp::VertexBuffer No AssetLoader found",
        "XFrameApp::Mesh No AssetLoader found",
        "XFrameApp::MeshBounds No AssetLoader found",
        "XFrameApp::Spline No AssetLoader found",
        "[Error]CXFrameApp::Animation Missing AssetLoader Service",
        "[Error]CXFrameApp2d::AnimationPos Missing AssetLoader Service",
        "[Error]CXFrameApp::TilesetCount Missing AssetLoader Service",
        "[Error]CXFrameApp::TileFlags Missing AssetLoader Service",
        "[Error]CXFrameApp::TileName Missing AssetLoader Service",
        "[Error]CXFrameApp::Tile Missing AssetLoader Service",
    };
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(AccessorTest, WithMissingAssets)
{
    LoadProject();
    LogCapture log;
    Ask(App());
    // TileFlags reports the missing index rather than the set, since Tiles exists.
    const std::vector<std::string> expected = {
        "XFrameApp::Section Section (s) not found",
        "XFrameApp::Section Section (s) not found",
        "XFrameApp::Texture Texture t not found",
        "XFrameApp::Font Font f not found",
        "XFrameApp::Sound Sound n not found",
        "XFrameApp::VertexBuffer VertexBuffer v not found",
        "XFrameApp::Mesh Mesh m not found",
        "XFrameApp::MeshBounds MeshBounds b not found",
        "XFrameApp::Spline Spline p not found",
        "[Error]CXFrameApp::Animation Animation a not found",
        "[Error]CXFrameApp2d::AnimationPos Animation a not found",
        "[Error]CXFrameApp::TilesetCount Tileset T not found",
        "[Error]CXFrameApp::TileFlags Tile 2 not found",
        "[Error]CXFrameApp::TileName Tileset T not found",
        "[Error]CXFrameApp::Tile Tileset T not found",
    };
    EXPECT_EQ(log.Lines(), expected);
}

TEST_F(AccessorTest, TilesByIndexAndTheirAnimations)
{
    LoadProject();
    TestApp& app = App();
    // SetupGUIFromAssets ties the animated tile to its animation; water is then expected as the
    // last entry of Animations().
    app.SetupGUIFromAssets();
    LogCapture log;
    EXPECT_EQ(app.TilesetCount("Tiles"), 2);
    // TileFlags returns the tile's Type, 7 for tile 1.
    EXPECT_EQ(app.TileFlags("Tiles", 1), 7);
    EXPECT_EQ(app.TileName("Tiles", 0), "grass");
    // A tile animated by water has no section name of its own.
    EXPECT_EQ(app.TileName("Tiles", 1), "");
    EXPECT_EQ(app.AnimationPos("water").animationId, static_cast<uint32_t>(app.Animations().size() - 1));
    EXPECT_TRUE(log.Lines().empty());
    // Past the end, and a negative index seen as unsigned.
    EXPECT_EQ(app.TileName("Tiles", 2), "");
    EXPECT_EQ(app.Tile("Tiles", -1).texture, nullptr);
    EXPECT_EQ(app.TileFlags("Tiles", 2), 0);
    const std::vector<std::string> expected = {"[Error]CXFrameApp::TileName Tile 2 not found",
                                               "[Error]CXFrameApp::Tile Tile -1 not found",
                                               "[Error]CXFrameApp::TileFlags Tile 2 not found"};
    EXPECT_EQ(log.Lines(), expected);
    // The animated tile asks for the section of its current frame.
    log.Clear();
    app.Tile("Tiles", 1);
    EXPECT_EQ(log.Lines(), std::vector<std::string>{"XFrameApp::Section Section (w1) not found"});
}

TEST_F(AccessorTest, TileAnimationsAdvanceWithTheFrames)
{
    LoadProject();
    TestApp& app = App();
    app.SetupGUIFromAssets();
    auto* const tiles =
        dynamic_cast<Vantor::Asset::XAssetTileset*>(Vantor::Asset::XAssetLoader::Instance().Asset(10, "Tiles"));
    ASSERT_NE(tiles, nullptr);
    // 0.03 becomes 30 in frame time, a factor of a thousand; the static tile 0 does not move.
    app.UpdateTileAnimations(0.03f);
    EXPECT_FLOAT_EQ(tiles->Tiles()[1].position.frameTime, 30.0f);
    EXPECT_FLOAT_EQ(tiles->Tiles()[0].position.frameTime, 0.0f);
    // A second SetupGUIFromAssets puts the animated tile back at time 0.
    app.SetupGUIFromAssets();
    EXPECT_FLOAT_EQ(tiles->Tiles()[1].position.frameTime, 0.0f);
}

}  // namespace
