/*
 * Checks the typed assets that the XAssetLoader singleton builds from an asset project, and the
 * framework lookups over them. The TypedAssets fixture registers the framework as the
 * "GlobalRegistry" service and reads kProject before each test. LoadAssets then builds the assets,
 * copies the animations and registers the loader as "AssetLoader". Teardown releases the
 * framework's assets, then the loader's, then removes the service. The project mixes valid entries
 * with wrongly named elements and text that is not a number, so the tests show what is skipped,
 * defaulted or sorted, and that each miss logs one error line.
 */
#include "TestFramework.h"

#include "Common/data/KeyTable.h"
#include "Common/io/AppPath.h"
#include "Common/io/FileStream.h"
#include "Common/io/Path.h"
#include "Common/services/Environment.h"
#include "framework/assets/XAssetAnimation.h"
#include "framework/assets/XAssetLayeredMap.h"
#include "framework/assets/XAssetLoader.h"
#include "framework/assets/XAssetSpline.h"
#include "framework/assets/XAssetTileset.h"
#include "framework/assets/XAssetValueList.h"
#include "framework/assets/XAssetValueTable.h"

#include "LogCapture.h"
#include "TempFolder.h"

#include "win32/layer.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace {

using namespace Vantor::Asset;
using Osk::Service::Environment;
using testsupport::TestFramework;

// Inside each asset, elements of an unexpected name are skipped: <Other> in the spline, <Still> in
// the animation and <Block> in the tileset.
const char* const kProject = R"(<AssetProject>
  <AssetGroup Type="Spline">
    <Spline Name="Path">
      <Point X="1" Y="1" ControlX1="0" ControlY1="1" ControlX2="5" ControlY2="7"/>
      <Point X="1" Y="1" ControlX1="0" ControlY1="1" ControlX2="1" ControlY2="1"/>
      <Other X="9"/>
      <Point X="3" Y="2" ControlX1="3" ControlY1="2" ControlX2="9" ControlY2="9"/>
    </Spline>
    <Curve Name="Wrong"><Point X="1" Y="1"/></Curve>
  </AssetGroup>
  <AssetGroup Type="Layered Map">
    <Map Name="Level2" DataFile="levels/two.txt"/><Map Name="Level1" DataFile="levels/one.txt"/><Map Name="Bare"/>
  </AssetGroup>
  <AssetGroup Type="Animation">
    <Anim Name="walk"><Frame Section="w1" Length="100"/><Still Section="x"/><Frame Section="w2" Length="62.5"/></Anim>
    <Anim Name="Idle"><Frame Section="i1" Length="slow"/></Anim>
  </AssetGroup>
  <AssetGroup Type="Tileset">
    <Set Name="Tiles"><Tile Type="3" Section="grass"/><Tile Type="7" Animation="water" Section="ignored"/>
      <Tile Type="many"/><Block Type="1" Section="no tile"/></Set>
  </AssetGroup>
  <AssetGroup Type="ParameterTable">
    <Params Name="Player"><P Name="speed" Value="5"/><P Name="jump" Value="9"/><P Name="speed" Value="6"/>
      <!-- a comment is no entry --><Q Value="anonymous"/></Params>
  </AssetGroup>
  <AssetGroup Type="ValueTable">
    <Values Name="Lives"><V>3</V><W>seven</W><V>-1</V></Values>
  </AssetGroup>
</AssetProject>
)";

XAssetLoader& Loader() { return XAssetLoader::Instance(); }

// Fetches an asset by kind and name and downcasts it; a missing asset, or one of another type,
// gives null.
template <typename Asset>
Asset* Built(int kind, const std::string& name)
{
    return dynamic_cast<Asset*>(Loader().Asset(kind, name));
}

// The framework served as "GlobalRegistry", so that it finds the loader once
// that is registered, with the fixture project read.
class TypedAssets : public ::testing::Test {
protected:
    void SetUp() override
    {
        Environment::Instance().SetService("GlobalRegistry", static_cast<LocalRegistry*>(&framework));
        // The length comes from char_traits, so the text is read without its terminating zero.
        ASSERT_TRUE(Loader().LoadAssetProjectText(kProject, std::char_traits<char>::length(kProject)));
    }
    void TearDown() override
    {
        // The framework's assets are released first, while the loader still exists.
        framework.ReleaseAssets();
        Loader().ReleaseAll();
        Environment::Instance().RemoveService("GlobalRegistry");
    }

    TestFramework framework;
};

TEST_F(TypedAssets, AnimationsAreNumberedInNameOrderAndCopiedToTheFramework)
{
    ASSERT_TRUE(framework.LoadAssets());
    XAssetAnimation* const idle = Built<XAssetAnimation>(3, "Idle");
    XAssetAnimation* const walk = Built<XAssetAnimation>(3, "walk");
    ASSERT_NE(idle, nullptr);
    ASSERT_NE(walk, nullptr);
    EXPECT_EQ(idle->AnimationId(), 0);  // "I" sorts before "w"
    EXPECT_EQ(walk->AnimationId(), 1);
    // Get matches "animationid" and "ANIMATION" whatever their case, but "Frames" is unknown. The
    // id comes back as a pointer value, and the frames come back as their address.
    EXPECT_EQ(walk->Get("animationid"), reinterpret_cast<void*>(intptr_t{1}));
    EXPECT_EQ(walk->Get("ANIMATION"), &walk->Frames());
    EXPECT_EQ(walk->Get("Frames"), nullptr);

    ASSERT_EQ(framework.Animations().size(), 2u);
    // The framework's copies are indexed by animation id, so [1] is walk. Its <Still> element was
    // skipped, which leaves two frames.
    const FrameList& frames = framework.Animations()[1];
    ASSERT_EQ(frames.frames.size(), 2u);
    EXPECT_EQ(frames.frames[0].sectionName, "w1");
    EXPECT_EQ(frames.frames[0].length, 100.0f);
    EXPECT_EQ(frames.frames[1].sectionName, "w2");
    EXPECT_EQ(frames.frames[1].length, 62.5f);
    EXPECT_EQ(framework.Animations()[0].frames.at(0).length, 0.0f);  // no number

    // Reset reports false and leaves the frames in place.
    EXPECT_FALSE(walk->Reset());
    EXPECT_EQ(walk->Frames().frames.size(), 2u);
}

TEST_F(TypedAssets, SplinePointsMirrorTheSecondControlPoint)
{
    ASSERT_TRUE(framework.LoadAssets());
    XAssetSpline* const path = Built<XAssetSpline>(8, "Path");
    ASSERT_NE(path, nullptr);
    const Spline* const spline = static_cast<const Spline*>(path->Get("spline"));
    ASSERT_EQ(spline, &path->GetSpline());
    ASSERT_EQ(spline->points.size(), 3u);
    // Point 0 has control 1 at (0, 1), one unit left of its position (1, 1). Control 2 therefore
    // becomes the mirror point (2, 1), and the stored (5, 7) is not used. The <Other> element is
    // skipped, leaving three points.
    const Vector3 expected[] = {{2, 1, 0}, {1, 1, 0}, {3, 2, 0}};
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_FLOAT_EQ(spline->points[i].control2.x, expected[i].x);
        EXPECT_FLOAT_EQ(spline->points[i].control2.y, expected[i].y);
        EXPECT_EQ(spline->points[i].control2.z, 0.0f);
    }
    EXPECT_EQ(spline->points[0].control1.x, 0.0f);
    EXPECT_TRUE(spline->points[0].mirrorDirection && spline->points[0].mirrorLength);

    XAssetSpline* const wrong = Built<XAssetSpline>(8, "Wrong");
    // "Wrong" is a <Curve> element, not a <Spline>, so its point is not read.
    ASSERT_NE(wrong, nullptr);  // attached with an empty spline
    EXPECT_TRUE(wrong->GetSpline().points.empty());
    // Reset reports false and keeps the points.
    EXPECT_FALSE(path->Reset());
    EXPECT_EQ(path->GetSpline().points.size(), 3u);
}

TEST(XAssetSpline, InsertPointPlacesByIndexAndAppendsOutOfRange)
{
    XAssetSpline spline;
    SplinePoint point;
    point.mirrorDirection = false;
    point.mirrorLength = false;
    const float xs[] = {1, 2, 3, 4};
    point.position.x = xs[0];
    // -1, or any index past the end, appends, and the return value is where the point landed.
    // Trace: 1 goes at 0, 2 is appended at 1, 3 goes to the front at 0, and 4 is appended at 3,
    // giving the order 3, 1, 2, 4.
    EXPECT_EQ(spline.InsertPoint(point, -1), 0);
    point.position.x = xs[1];
    EXPECT_EQ(spline.InsertPoint(point, 99), 1);
    point.position.x = xs[2];
    EXPECT_EQ(spline.InsertPoint(point, 0), 0);
    point.position.x = xs[3];
    EXPECT_EQ(spline.InsertPoint(point, -1), 3);
    const float order[] = {3, 1, 2, 4};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(spline.GetSpline().points[i].position.x, order[i]);
    }
    // A failed load from null also empties the points.
    EXPECT_FALSE(spline.Load(nullptr));
    EXPECT_TRUE(spline.GetSpline().points.empty());
}

TEST_F(TypedAssets, TilesAreAnimatedWhenTheyNameAnAnimation)
{
    ASSERT_TRUE(framework.LoadAssets());
    XAssetTileset* const tiles = Built<XAssetTileset>(10, "Tiles");
    ASSERT_NE(tiles, nullptr);
    // The <Block> element is skipped, which leaves three tiles.
    ASSERT_EQ(tiles->Tiles().size(), 3u);
    EXPECT_EQ(tiles->Tiles()[0].sectionName, "grass");
    EXPECT_EQ(tiles->Tiles()[0].animationName, "");
    EXPECT_EQ(tiles->Tiles()[0].type, 3);
    // A tile that names an animation drops its section, so "ignored" is not kept.
    EXPECT_EQ(tiles->Tiles()[1].animationName, "water");
    EXPECT_EQ(tiles->Tiles()[1].sectionName, "");
    EXPECT_EQ(tiles->Tiles()[1].type, 7);
    EXPECT_EQ(tiles->Tiles()[1].position.animationId, 0u);
    // The type "many" is not a number and becomes 0.
    EXPECT_EQ(tiles->Tiles()[2].type, 0);
    EXPECT_EQ(tiles->Get("Tiles"), nullptr);
    // Unlike the animation, the tileset's Reset empties its tiles.
    EXPECT_FALSE(tiles->Reset());
    EXPECT_TRUE(tiles->Tiles().empty());
}

TEST_F(TypedAssets, ParameterTablesAreLookedUpByNameAndByNameOrder)
{
    ASSERT_TRUE(framework.LoadAssets());
    EXPECT_EQ(framework.ParameterList("Player", "speed"), "6");  // the later entry wins
    EXPECT_EQ(framework.ParameterList("Player", ""), "anonymous");
    EXPECT_EQ(framework.ParameterList("Player", "height"), "");
    // There are three keys: "speed", counted once; "jump"; and the empty key of the unnamed <Q>.
    // The XML comment adds no entry.
    EXPECT_EQ(framework.ParameterListCount("Player"), 3);
    const char* const byIndex[] = {"anonymous", "9", "6"};  // "", "jump", "speed"
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(framework.ParameterList("Player", i), byIndex[i]);
    }
    // Indexes outside 0..2 give empty text.
    EXPECT_EQ(framework.ParameterList("Player", -1), "");
    EXPECT_EQ(framework.ParameterList("Player", 3), "");

    const XAssetValueList* const list = Built<XAssetValueList>(12, "Player");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Get("jump"), "9");
    // Reset through a second lookup reports false and empties the same list that `list` points at.
    EXPECT_FALSE(Built<XAssetValueList>(12, "Player")->Reset());
    EXPECT_EQ(list->Count(), 0);
}

TEST_F(TypedAssets, ValueTablesKeepDocumentOrder)
{
    ASSERT_TRUE(framework.LoadAssets());
    // The element names <V> and <W> don't matter: all three entries count, in document order.
    EXPECT_EQ(framework.ValueTableCount("Lives"), 3);
    EXPECT_EQ(framework.ValueList("Lives", 0), "3");
    EXPECT_EQ(framework.ValueList("Lives", 1), "seven");
    EXPECT_EQ(framework.ValueList("Lives", 3), "");
    EXPECT_EQ(framework.ValueList("Lives", -1), "");
    EXPECT_EQ(framework.ValueListAsInt("Lives", 0), 3u);
    // "-1" converts to 0xFFFFFFFF as an unsigned value, and "seven" converts to 0.
    EXPECT_EQ(framework.ValueListAsInt("Lives", 2), 0xFFFFFFFFu);
    EXPECT_EQ(framework.ValueListAsInt("Lives", 1), 0u);
}

TEST(XAssetValueTable, SetGrowsWithEmptyEntriesAndResetEmpties)
{
    XAssetValueTable table;
    // Set(2) fills positions 0 and 1 with empty entries, and a negative index is ignored.
    table.Set(2, "c");
    table.Set(-1, "ignored");
    EXPECT_EQ(table.Count(), 3);
    EXPECT_EQ(table.At(0), "");
    EXPECT_EQ(table.At(2), "c");
    EXPECT_EQ(&table.At(5), &table.At(-3));  // the one empty text
    EXPECT_FALSE(table.Reset());
    EXPECT_EQ(table.Count(), 0);
}

TEST_F(TypedAssets, LayeredMapsAreFoundByIndexAndByName)
{
    ASSERT_TRUE(framework.LoadAssets());
    EXPECT_EQ(framework.LayeredMapCount(), 3);
    // Maps are ordered by name, "Bare", "Level1", "Level2", not by their order in the document.
    EXPECT_EQ(framework.LayeredMapName(0), "Bare");
    EXPECT_EQ(framework.LayeredMapFile(0), "");
    EXPECT_EQ(framework.LayeredMapFile(1), "levels/one.txt");
    EXPECT_EQ(framework.LayeredMapName(2), "Level2");
    EXPECT_EQ(framework.LayeredMapFile("Level2"), "levels/two.txt");
    XAssetLayeredMap* const map = Built<XAssetLayeredMap>(11, "Level1");
    ASSERT_NE(map, nullptr);
    // Unlike the other kinds, a layered map's Reset reports true and keeps its data file.
    EXPECT_TRUE(map->Reset());
    EXPECT_EQ(map->DataFile(), "levels/one.txt");
    EXPECT_EQ(map->Get("Name"), nullptr);
}

struct MissCase {
    const char* name;
    std::function<void(const TestFramework&)> lookup;
    const char* line;
};

// Each miss logs one line, but some use another lookup's name: ValueListAsInt logs as ValueList,
// and LayeredMapName logs as LayeredMapFile. A miss by map name logs nothing, and "Lives" is a
// value table, so it is not found as a parameter list.
const MissCase kMisses[] = {
    {"parameterByKey", [](const TestFramework& f) { EXPECT_EQ(f.ParameterList("Nope", "a"), ""); },
     "[Error]Framework::ParameterList ValueList Nope not found"},
    {"parameterByIndex", [](const TestFramework& f) { EXPECT_EQ(f.ParameterList("Nope", 0), ""); },
     "[Error]Framework::ParameterList ValueList Nope not found"},
    {"parameterCount", [](const TestFramework& f) { EXPECT_EQ(f.ParameterListCount("Nope"), 0); },
     "[Error]Framework::ParameterListCount ValueList Nope not found"},
    {"value", [](const TestFramework& f) { EXPECT_EQ(f.ValueList("Nope", 0), ""); },
     "[Error]Framework::ValueList ValueList Nope not found"},
    {"valueAsInt", [](const TestFramework& f) { EXPECT_EQ(f.ValueListAsInt("Nope", 0), 0u); },
     "[Error]Framework::ValueList ValueList Nope not found"},
    {"valueCount", [](const TestFramework& f) { EXPECT_EQ(f.ValueTableCount("Nope"), 0); },
     "[Error]Framework::ValueTableCount ValueList Nope not found"},
    {"mapFile", [](const TestFramework& f) { EXPECT_EQ(f.LayeredMapFile(3), ""); },
     "[Error]Framework::LayeredMapFile Map not found"},
    {"mapFileNegative", [](const TestFramework& f) { EXPECT_EQ(f.LayeredMapFile(-1), ""); },
     "[Error]Framework::LayeredMapFile Map not found"},
    {"mapName", [](const TestFramework& f) { EXPECT_EQ(f.LayeredMapName(3), ""); },
     "[Error]Framework::LayeredMapFile Map not found"},
    {"mapByName", [](const TestFramework& f) { EXPECT_EQ(f.LayeredMapFile("Nope"), ""); }, nullptr},
    {"tableIsNoList", [](const TestFramework& f) { EXPECT_EQ(f.ParameterListCount("Lives"), 0); },
     "[Error]Framework::ParameterListCount ValueList Lives not found"},
};

TEST_F(TypedAssets, MissesAreLoggedByTheLookupsName)
{
    ASSERT_TRUE(framework.LoadAssets());
    for (const MissCase& miss : kMisses) {
        SCOPED_TRACE(miss.name);
        // A fresh capture for each case keeps the cases' log lines apart.
        LogCapture log;
        miss.lookup(framework);
        if (miss.line != nullptr) {
            EXPECT_EQ(log.Lines(), std::vector<std::string>{miss.line});
        } else {
            EXPECT_TRUE(log.Lines().empty());
        }
    }
}

TEST_F(TypedAssets, ReleaseFreesTheObjectsAndUnregistersTheLoader)
{
    ASSERT_TRUE(framework.LoadAssets());
    // LoadAssets registered the loader as the "AssetLoader" service.
    ASSERT_EQ(Environment::Instance().GetService("AssetLoader"), &Loader());
    LogCapture log;
    framework.ReleaseAssets();
    EXPECT_TRUE(log.Lines().empty());  // nothing still attached
    EXPECT_EQ(Environment::Instance().GetService("AssetLoader"), nullptr);
    // The spline assets are freed, but the framework's copied animations stay.
    EXPECT_EQ(Loader().AssetCount(8), 0);
    EXPECT_EQ(framework.Animations().size(), 2u);  // kept

    const struct {
        std::function<void()> lookup;
        const char* line;
    } missing[] = {
        {[this] { framework.ParameterList("Player", "a"); },
         "[Error]Framework::ParameterList Missing AssetLoader Service"},
        {[this] { framework.ParameterListCount("Player"); },
         "[Error]Framework::ParameterListCount Missing AssetLoader Service"},
        {[this] { framework.ValueList("Lives", 0); }, "[Error]Framework::ValueList Missing AssetLoader Service"},
        {[this] { framework.ValueTableCount("Lives"); },
         "[Error]Framework::ValueTableCount Missing AssetLoader Service"},
        {[this] { framework.LayeredMapFile(0); }, "[Error]Framework::LayeredMapFile Missing AssetLoader Service"},
        {[this] { framework.LayeredMapFile("Bare"); }, "[Error]Framework::LayeredMapFile Missing AssetLoader Service"},
        {[this] { framework.LayeredMapName(0); }, "[Error]Framework::LayeredMapFile Missing AssetLoader Service"},
        {[this] { framework.LayeredMapCount(); }, "[Error]Framework::LayeredMapCount Missing AssetLoader Service"},
    };
    // After release, each lookup logs that the service is missing. Each logs under its own name,
    // except LayeredMapName, which logs as LayeredMapFile.
    for (const auto& lookup : missing) {
        log.Clear();
        lookup.lookup();
        EXPECT_EQ(log.Lines(), std::vector<std::string>{lookup.line});
    }
    framework.ReleaseAssets();  // a second time finds no loader
}

TEST(TypedAssetsUnregistered, LoadFailsWhenTheFrameworkKnowsNoRegistry)
{
    TestFramework framework;
    // Without a "GlobalRegistry" service, LoadAssets fails and copies no animations.
    EXPECT_FALSE(framework.LoadAssets());
    EXPECT_TRUE(framework.Animations().empty());
    // Removes the "AssetLoader" service, so none is registered for the tests that follow.
    Environment::Instance().RemoveService("AssetLoader");
}

TEST(TypedAssetsTextbase, FirstTextbaseIsReadIntoTheTextDatabase)
{
    testsupport::TempFolder folder;
    {
        // Writes a database file in the temporary folder holding one table, "Texts", with column 9
        // and one text.
        Osk::Database::Database texts;
        auto table = std::make_unique<Osk::Database::KeyTable>();
        table->AddColumn(9, 0);
        table->SetText("hello", "Hello", 9);
        texts.SetTable("Texts", std::move(table));
        Osk::IO::FileStream file(folder.WindowsPath("100%s.db").c_str(), 2);
        texts.Save(file);
    }
    // A percent sign in the name shows that the name is never taken as a format.
    const std::string file =
        Path::RelativePath(AppPathText("%s", ""), true, folder.WindowsPath("100%s.db"), false, "\\/");
    // The project lists two textbases; the test checks that the first, "A", reached the text
    // database.
    const std::string project = "<AssetProject><AssetGroup Type=\"Textbase\"><T Name=\"A\" File=\"" + file +
                                "\"/><T Name=\"B\" File=\"other.db\"/></AssetGroup></AssetProject>";

    TestFramework framework;
    // There is no fixture here, so the framework is registered and later unregistered by hand.
    Environment::Instance().SetService("GlobalRegistry", static_cast<LocalRegistry*>(&framework));
    ASSERT_TRUE(Loader().LoadAssetProjectText(project.data(), project.size()));
    ASSERT_TRUE(framework.LoadAssets());
    Osk::Database::Table* const table = framework.TextDatabase().GetTable("Texts");
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->HasColumn(9));
    framework.ReleaseAssets();
    Environment::Instance().RemoveService("GlobalRegistry");
    EXPECT_NE(framework.TextDatabase().GetTable("Texts"), nullptr);  // kept after release
}

}  // namespace
