// Pictures split into texture tiles: the grid, the pixels of each tile, a
// renderer that refuses textures, and the framework events.
#include "GuiRecordingRenderer.h"
#include "TgaPicture.h"

#include "Common/events/EventProducer.h"
#include "TempFolder.h"
#include "framework/render/XHugeTexture.h"

#include <gtest/gtest.h>

namespace guitest {
namespace {

using Osk::Gamebase::tXFrameEvent;
using Strings = std::vector<std::string>;

// Fixture holding a temporary folder for pictures, a recording renderer that logs its calls and
// keeps the first pixel of each texture, and an event producer that sends frame events.
class XHugeTextureTest : public ::testing::Test {
protected:
    std::string Picture(int width, int height)
    {
        // The file is named by its size, so loading the same size twice writes and reads one file.
        const std::string name = std::to_string(width) + "x" + std::to_string(height) + ".tga";
        folder.WriteFile(name, TgaPicture(width, height));
        return folder.LinuxPath(name);
    }

    testsupport::TempFolder folder;
    GuiRecordingRenderer renderer;
    EventProducer<tXFrameEvent> framework;
};

TEST_F(XHugeTextureTest, SixHundredByThreeHundredGivesThreeByTwoTiles)
{
    XHugeTexture picture(&renderer, &framework);
    // 600 by 300 over tiles of 256 needs 3 columns (256, 256, 88) and 2 rows (256, 44).
    ASSERT_TRUE(picture.Load(Picture(600, 300), 256, 256));
    EXPECT_EQ(picture.TilesAcross(), 3);
    EXPECT_EQ(picture.TilesDown(), 2);
    // Tiles run down each column first: index i is column i / 2 and row i % 2.
    const int sizes[6][2] = {{256, 256}, {256, 44}, {256, 256}, {256, 44}, {88, 256}, {88, 44}};
    ASSERT_EQ(picture.TileCount(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(picture.TileSection(i).width, sizes[i][0]) << i;
        EXPECT_EQ(picture.TileSection(i).height, sizes[i][1]) << i;
    }
    // Each tile holds the part of the picture at its place in the grid.
    ASSERT_EQ(renderer.firstPixels.size(), 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(renderer.firstPixels[i].first, picture.TileSection(i).texture);
        // TgaPicture writes 16 × column + row into the blue byte, the lowest byte here; tile 3
        // (column 1, row 1) reads 17.
        EXPECT_EQ(renderer.firstPixels[i].second & 0xFFu, 16u * (i / 2) + i % 2) << i;
    }
    renderer.Forget();
    // Each tile is drawn at the origin plus 256 per column and per row: 10 + 512 = 522 across, 20
    // + 256 = 276 down.
    picture.Draw(&renderer, 10, 20, 0xFF808080u);
    EXPECT_EQ(renderer.Lines(), (Strings{"RenderTextureSection 10 20 256x256 ff808080 -1 -1",
                                         "RenderTextureSection 10 276 256x44 ff808080 -1 -1",
                                         "RenderTextureSection 266 20 256x256 ff808080 -1 -1",
                                         "RenderTextureSection 266 276 256x44 ff808080 -1 -1",
                                         "RenderTextureSection 522 20 88x256 ff808080 -1 -1",
                                         "RenderTextureSection 522 276 88x44 ff808080 -1 -1"}));
}

TEST_F(XHugeTextureTest, GridOfAThousandBySixHundredRunsDownEachColumn)
{
    XHugeTexture picture(&renderer, nullptr);
    ASSERT_TRUE(picture.Load(Picture(1000, 600), 256, 256));
    // 1000 = 3 × 256 + 232 and 600 = 2 × 256 + 88. With three rows per column, tile 9 opens column
    // 3 and tile 2 closes column 0.
    EXPECT_EQ(picture.TilesAcross(), 4);
    EXPECT_EQ(picture.TilesDown(), 3);
    EXPECT_EQ(picture.TileSection(9).width, 232);
    EXPECT_EQ(picture.TileSection(2).height, 88);
    // Tile 5 is column 1, row 2, so its blue byte is 16 + 2.
    EXPECT_EQ(renderer.firstPixels[5].second & 0xFFu, 16u * 1 + 2);
    picture.Release();
}

TEST_F(XHugeTextureTest, PictureSmallerThanATileIsOneTileOfItsOwnSize)
{
    XHugeTexture picture(&renderer, nullptr);
    ASSERT_TRUE(picture.Load(Picture(30, 20), 256, 256));
    ASSERT_EQ(picture.TileCount(), 1u);
    EXPECT_EQ(picture.TileSection(0).width, 30);
    EXPECT_EQ(picture.TileSection(0).height, 20);
}

TEST_F(XHugeTextureTest, RendererThatRefusesTheFormatLeavesNothingDrawn)
{
    // Every texture request fails, so Load fails, keeps no tiles, and Draw issues no call.
    renderer.refuseTextures = true;
    XHugeTexture picture(&renderer, &framework);
    EXPECT_FALSE(picture.Load(Picture(600, 300), 256, 256));
    EXPECT_EQ(picture.TileCount(), 0u);
    renderer.Forget();
    picture.Draw(&renderer, 0, 0, 0xFFFFFFFFu);
    EXPECT_TRUE(renderer.lines.empty());
}

TEST_F(XHugeTextureTest, AFailedTextureDestroysOnlyTheTilesOfThatLoad)
{
    struct RefusesThird : GuiRecordingRenderer {
        TextureRecord* CreateTexture(int w, int h, uint32_t f, int a, int b) override
        {
            // Fails only the third request, after two textures were made.
            return ++asked == 3 ? nullptr : GuiRecordingRenderer::CreateTexture(w, h, f, a, b);
        }
        int asked = 0;
    } refusing;
    XHugeTexture picture(&refusing, nullptr);
    EXPECT_FALSE(picture.Load(Picture(600, 300), 256, 256));
    EXPECT_EQ(refusing.LiveTextures(), 0u);
    // By the time Load reports failure, both textures it made have been destroyed.
    EXPECT_EQ(refusing.Lines({"DestroyTexture"}), Strings(2, "DestroyTexture ok"));
}

TEST_F(XHugeTextureTest, LoadIsRefusedWithoutRendererFileOrTileSize)
{
    XHugeTexture none;
    // Constructed without a renderer, the picture refuses to load.
    EXPECT_FALSE(none.Load(Picture(10, 10), 256, 256));
    XHugeTexture picture(&renderer, nullptr);
    EXPECT_FALSE(picture.Load(Picture(10, 10), 0, 256));
    EXPECT_FALSE(picture.Load(Picture(10, 10), 256, -1));
    EXPECT_FALSE(picture.Load(folder.LinuxPath("missing.tga"), 256, 256));
    // None of the refused loads reached the renderer.
    EXPECT_EQ(renderer.texturesMade, 0);
}

TEST_F(XHugeTextureTest, ShutdownReleasesOnceAndLeavesTheFramework)
{
    {
        XHugeTexture picture(&renderer, &framework);
        ASSERT_TRUE(picture.Load(Picture(300, 10), 256, 256));
        // 300 by 10 gives two tiles. Shutdown destroys both and drops the renderer, so a later
        // Load fails.
        framework.SendEvent(tXFrameEvent(tXFrameEvent::kShutdown, 0, 0));
        EXPECT_EQ(renderer.LiveTextures(), 0u);
        EXPECT_EQ(picture.Renderer(), nullptr);
        EXPECT_FALSE(picture.Load(Picture(300, 10), 256, 256));
    }
    // The destructor found nothing left: still only the two destroys from shutdown.
    EXPECT_EQ(renderer.Lines({"DestroyTexture"}), Strings(2, "DestroyTexture ok"));
    // The picture is gone and no longer listens.
    framework.SendEvent(tXFrameEvent(tXFrameEvent::kShutdown, 0, 0));
}

TEST_F(XHugeTextureTest, RendererChangeForgetsTheTilesWithoutCallingTheOldRenderer)
{
    auto old = std::make_unique<GuiRecordingRenderer>();
    XHugeTexture picture(old.get(), &framework);
    ASSERT_TRUE(picture.Load(Picture(300, 10), 256, 256));
    // The change event drops the tiles without calling the old renderer, which is destroyed right
    // after.
    framework.SendEvent(tXFrameEvent(tXFrameEvent::kRendererChanged, 0, 0));
    old.reset();
    EXPECT_FALSE(picture.HasTiles());
    // A new renderer has to be set before loading again.
    picture.SetRenderer(&renderer, &framework);
    EXPECT_TRUE(picture.Load(Picture(300, 10), 256, 256));
    picture.Release();
    EXPECT_EQ(renderer.LiveTextures(), 0u);
}

TEST_F(XHugeTextureTest, LoadingTwiceKeepsTheFirstTilesAheadAndACopyHoldsNone)
{
    XHugeTexture picture(&renderer, &framework);
    ASSERT_TRUE(picture.Load(Picture(300, 10), 256, 256));
    // A second Load appends: 2 tiles from 300 by 10, then 1 tile 30 wide, 3 in all.
    ASSERT_TRUE(picture.Load(Picture(30, 20), 256, 256));
    ASSERT_EQ(picture.TileCount(), 3u);
    EXPECT_EQ(picture.TileSection(0).width, 256);
    EXPECT_EQ(picture.TileSection(2).width, 30);
    {
        // A copy gets the renderer but no tiles, so ending it destroys none of the three.
        XHugeTexture copy(picture);
        EXPECT_FALSE(copy.HasTiles());
        EXPECT_EQ(copy.Renderer(), &renderer);
    }
    EXPECT_EQ(renderer.LiveTextures(), 3u);
    picture.Release();
    EXPECT_EQ(renderer.LiveTextures(), 0u);
    // A resize is reported used even with no tiles left.
    EXPECT_TRUE(picture.ProcessEvent(tXFrameEvent(tXFrameEvent::kWindowResized, 0, 0)));
}

}  // namespace
}  // namespace guitest
