/*
 * Tests XAssetLoader, which reads asset project XML and files each element of a recognised group
 * type under a kind number. Within a kind, elements get indexes in byte order of their names. The
 * tests cover how group type strings map to kinds, and lookups by index, by name and by attribute.
 * They also cover the kept copy of each element and of a kind's first group, logging of repeated
 * names, attached objects that the loader leaves alive, later projects adding to what is held, and
 * unreadable text being refused without loss.
 */
#include "framework/assets/XAssetLoader.h"

#include "framework/assets/XAsset.h"

#include "Common/xml/XMLElement.h"
#include "CopyDataSink.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

using Vantor::Asset::XAsset;
using Vantor::Asset::XAssetLoader;

namespace {

// A do-nothing XAsset; the tests only attach these objects and compare their addresses.
class CountingAsset : public XAsset {
public:
    bool Reset() override { return true; }
    void* Get(const std::string&) override { return nullptr; }
};

// Besides two Image groups, the project holds groups that must file nothing: a non-group element,
// a lower-case type, a group without Type and an empty group. It also holds a child whose tag
// differs from its kind's name.
const char* const kProject = R"(<?xml version="1.0"?>
<AssetProject>
  <AssetGroup Type="Image" Label="first">
    <Image Name="b" File="images/b.png"/>
    <Image Name="B" File="images/big.png"/>
  </AssetGroup>
  <Note Name="not a group"/>
  <AssetGroup Type="Image" Label="second">
    <Picture Name="a" File="a &amp; b.png"><Frame X="1"/></Picture>
  </AssetGroup>
  <AssetGroup Type="GUIComponent" TextTable="Texts"><Component Name="Menu"/></AssetGroup>
  <AssetGroup Type="image"><Image Name="lower-case kind"/></AssetGroup>
  <AssetGroup><Image Name="no kind"/></AssetGroup>
  <AssetGroup Type="Sound"/>
</AssetProject>
)";

bool LoadText(XAssetLoader& loader, const std::string& text)
{
    return loader.LoadAssetProjectText(text.data(), text.size());
}

class XAssetLoaderTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        // Kinds run from 0 to 13. Every slot is detached here, because the test's local
        // CountingAsset objects are already destroyed when TearDown runs.
        for (int kind = 0; kind < 14; ++kind) {
            for (int index = 0; index < loader.AssetCount(kind); ++index) {
                loader.SetAsset(kind, index, nullptr);
            }
        }
    }
    XAssetLoader loader;
};

TEST_F(XAssetLoaderTest, AssetsOfAKindAreIndexedInByteOrderOfTheirNamesAcrossGroups)
{
    ASSERT_TRUE(LoadText(loader, kProject));

    // Three Image elements across two groups, named "b", "B" and "a". Byte order puts 'B' (66)
    // before 'a' (97) and 'b' (98).
    ASSERT_EQ(loader.AssetCount(1), 3);
    EXPECT_EQ(loader.AssetName(1, 0), "B");  // upper case before lower case
    EXPECT_EQ(loader.AssetName(1, 1), "a");
    EXPECT_EQ(loader.AssetName(1, 2), "b");
    EXPECT_EQ(loader.AssetAttribute(1, 0, "File"), "images/big.png");
    EXPECT_EQ(loader.AssetAttribute(1, 1, "File"), "a & b.png");  // unescaped
    EXPECT_EQ(loader.AssetAttribute(1, 1, "Missing"), "");
    // The element copy keeps its type and children, whatever the tag.
    const Osk::Strings::XMLElement* a = loader.AssetInfo(1, 1);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->Type(), "Picture");
    ASSERT_NE(a->FirstChild(), nullptr);
    EXPECT_EQ(a->FirstChild()->Attribute("X"), "1");
    // The group copy is the first group's.
    ASSERT_NE(loader.AssetInfo(1, -1), nullptr);
    // Index -1 gives the group element. With two Image groups, the first one, labelled "first", is
    // kept.
    EXPECT_EQ(loader.AssetInfo(1, -1)->Attribute("Label"), "first");
    ASSERT_NE(loader.AssetInfo(9, -1), nullptr);
    EXPECT_EQ(loader.AssetInfo(9, -1)->Attribute("TextTable"), "Texts");
    // Kind 9 is GUIComponent, following the type list in the kinds test.
    EXPECT_EQ(loader.AssetCount(9), 1);
}

TEST_F(XAssetLoaderTest, UnknownKindsEmptyGroupsAndOutOfRangeQueriesGiveEmptyResults)
{
    ASSERT_TRUE(LoadText(loader, kProject));
    CountingAsset object;

    struct Query {
        int kind;
        int index;
    };
    // "image" and a group without "Type" are of no kind; the Sound group is empty.
    for (const Query& query :
         {Query{0, 0}, Query{14, 0}, Query{4, 0}, Query{4, -1}, Query{1, 3}, Query{1, -2}, Query{-1, 0}}) {
        SCOPED_TRACE(testing::Message() << "kind " << query.kind << " index " << query.index);
        loader.SetAsset(query.kind, query.index, &object);
        EXPECT_EQ(loader.AssetByIndex(query.kind, query.index), nullptr);
        EXPECT_EQ(loader.AssetInfo(query.kind, query.index), nullptr);
        EXPECT_EQ(loader.AssetAttribute(query.kind, query.index, "Name"), "");
        EXPECT_EQ(loader.AssetName(query.kind, query.index), "");
    }
    for (int kind : {0, 2, 4, 14}) {
        EXPECT_EQ(loader.AssetCount(kind), 0) << kind;
    }
    // The element in the lower-case "image" group is filed under no kind, so it cannot be found as
    // an Image.
    EXPECT_EQ(loader.Asset(1, "lower-case kind"), nullptr);
    for (int index = 0; index < loader.AssetCount(1); ++index) {
        EXPECT_EQ(loader.AssetByIndex(1, index), nullptr);
    }
}

TEST_F(XAssetLoaderTest, RepeatedNamesAreLoggedAndTheLaterElementWins)
{
    // Collects the log text sent to a viewer window so the messages can be checked below.
    testsupport::CopyDataSink viewer("Tracewell V2");
    ASSERT_TRUE(LoadText(loader, R"(<AssetProject>
      <AssetGroup Type="Font"><Font Name="x" Size="1"/><Font Size="2"/></AssetGroup>
      <AssetGroup Type="Font"><Font Name="x" Size="3"/><Font Size="4"/></AssetGroup>
    </AssetProject>)"));

    ASSERT_EQ(loader.AssetCount(5), 2);
    EXPECT_EQ(loader.AssetName(5, 0), "");  // no "Name": the empty name
    // Two "x" Fonts and two unnamed Fonts collapse to two entries, and the later element of each
    // name wins. The unnamed entry sorts first with Size 4, and "x" follows with Size 3.
    EXPECT_EQ(loader.AssetAttribute(5, 0, "Size"), "4");
    EXPECT_EQ(loader.AssetAttribute(5, 1, "Size"), "3");
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_THAT(viewer.Received()[0].text,
                testing::MatchesRegex(R"(\[Error\]Asset Info was already allocated! \([0-9a-f]+, type 5\) for x.)"));
    EXPECT_THAT(viewer.Received()[1].text,
                testing::MatchesRegex(R"(\[Error\]Asset Info was already allocated! \([0-9a-f]+, type 5\) for .)"));
}

TEST_F(XAssetLoaderTest, AttachedObjectsAreFoundByIndexAndNameAndLeftToTheirOwnersOnRelease)
{
    ASSERT_TRUE(LoadText(loader, kProject));
    CountingAsset first;
    CountingAsset second;

    loader.SetAsset(1, 1, &first);
    EXPECT_EQ(loader.Asset(1, "a"), &first);
    EXPECT_EQ(loader.AssetByIndex(1, 1), &first);
    // A second SetAsset on the same slot replaces the first object.
    loader.SetAsset(1, 1, &second);
    EXPECT_EQ(loader.Asset(1, "a"), &second);
    // Name lookup matches case exactly.
    EXPECT_EQ(loader.Asset(1, "A"), nullptr);
    EXPECT_EQ(loader.Asset(1, "b"), nullptr);  // no object attached

    testsupport::CopyDataSink viewer("Tracewell V2");
    // Release logs an error for "a", the one slot still holding an object. It clears every kind,
    // including the group copies, and leaves the objects themselves alive.
    loader.ReleaseAll();
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "[Error]Asset a is still allocated!\n");
    EXPECT_EQ(loader.AssetCount(1), 0);
    EXPECT_EQ(loader.AssetInfo(9, -1), nullptr);
    EXPECT_TRUE(second.Reset());  // still alive: the loader never deletes objects
}

TEST_F(XAssetLoaderTest, AFurtherProjectAddsToWhatIsHeld)
{
    ASSERT_TRUE(LoadText(loader, kProject));
    ASSERT_TRUE(LoadText(loader, R"(<AssetProject><AssetGroup Type="Image"><Image Name="c"/></AssetGroup>
      <AssetGroup Type="Spline"><Spline Name="path"/></AssetGroup></AssetProject>)"));

    // "c" sorts after "b" and takes index 3. The kept group copy stays "first" even though a new
    // Image group arrived, and Spline files under kind 8.
    EXPECT_EQ(loader.AssetCount(1), 4);
    EXPECT_EQ(loader.AssetName(1, 3), "c");
    EXPECT_EQ(loader.AssetInfo(1, -1)->Attribute("Label"), "first");
    EXPECT_EQ(loader.AssetCount(8), 1);
}

TEST_F(XAssetLoaderTest, AProjectFileIsReadFromItsPath)
{
    const std::string path = "asset_loader_test_project.xml";
    // The temporary ofstream is flushed and closed at the end of this statement, before the loader
    // reads the file.
    std::ofstream(path) << kProject;
    EXPECT_TRUE(loader.LoadAssetProject(path));
    std::remove(path.c_str());
    EXPECT_EQ(loader.AssetCount(1), 3);
}

TEST_F(XAssetLoaderTest, AnUnreadableProjectIsRefusedAndLosesNothing)
{
    ASSERT_TRUE(LoadText(loader, kProject));
    for (const char* text :
         {"", "<AssetProject><AssetGroup Type=\"Font\"><Font Name=\"f\"/></Wrong></AssetProject>",
          "<Project><AssetGroup Type=\"Font\"><Font Name=\"f\"/></AssetGroup></Project>", "plain text, no element"}) {
        SCOPED_TRACE(text);
        // Each text is refused: an empty string, a mismatched end tag, a different root element,
        // and plain text. Its Font never appears, and the images loaded earlier stay.
        EXPECT_FALSE(LoadText(loader, text));
        EXPECT_EQ(loader.AssetCount(5), 0);
        EXPECT_EQ(loader.AssetCount(1), 3);
    }
    EXPECT_FALSE(loader.LoadAssetProject("no/such/project.xml"));
    EXPECT_EQ(loader.AssetCount(1), 3);
}

TEST(XAssetLoaderKinds, GroupTypesMapToTheirKindsExactly)
{
    const char* const types[] = {"Image",       "ImageSection",   "Animation", "Sound",        "Font",
                                 "Textbase",    "Mesh",           "Spline",    "GUIComponent", "Tileset",
                                 "Layered Map", "ParameterTable", "ValueTable"};
    for (int kind = 1; kind <= 13; ++kind) {
        // Kinds 1 to 13 follow the order of this list.
        EXPECT_EQ(XAssetLoader::KindOfGroupType(types[kind - 1]), kind);
    }
    // Matching is exact, so a lower-case name, a trailing space or a missing space all give 0.
    for (const char* other : {"", "image", "Image ", "LayeredMap", "Other"}) {
        EXPECT_EQ(XAssetLoader::KindOfGroupType(other), 0) << other;
    }
}

// Instance returns the same object on every call.
TEST(XAssetLoaderInstance, IsOneObjectPerProcess) { EXPECT_EQ(&XAssetLoader::Instance(), &XAssetLoader::Instance()); }

}  // namespace
