// The GUI loader: trees built by class name from a document, texts from the
// string table by language, placeholders filled from settings and kept
// current, and the skin defaults of the root element.
#include "DisplayerFixture.h"
#include "LogCapture.h"

#include "Common/data/KeyTable.h"
#include "Common/settings/LocalRegistry.h"
#include "Common/xml/XML.h"
#include "gui/loader/Loader.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>

namespace guitest {
namespace {

using GUI::Component;
using GUI::Loader;

// Column keys of the string table. The owner value set in the fixture makes kGerman the current
// column at the start.
constexpr uint32_t kGerman = 7;
constexpr uint32_t kEnglish = 9;

// The Spinner class is not registered, so Menu ends up with two children, and the child with ID 7
// takes its caption from table row 7. Plain has no class, and the unclosed bracket in Half is no
// placeholder. The root's Color.MENU becomes colour 4 of the skin defaults, while the last child
// sets its own.
const char* const kDocument = R"(<AssetGroup Type="GUIComponent" TextTable="Texts" Color.MENU="0x80112233">
  <Component Name="Menu" Class="GUI.Component" W="300" H="200" Caption="Score [points] of [max]">
    <Component Class="GUI.Component" ID="7" Flags="4096"/>
    <Component Class="Spinner" Caption="lost"/>
    <Component Class="GUI.Component" Caption="[name]!" Color.Menu="0xFF00FF00"/>
  </Component>
  <Component Name="Plain" Caption="no class"/>
  <Component Name="Half" Class="GUI.Component" Caption="a [b"/>
</AssetGroup>)";

class LoaderTest : public ::testing::Test {
protected:
    // The displayer is a shared instance whose default colours a loaded document overwrites, so
    // every default is saved here and restored in the destructor.
    LoaderTest() : displayer(GUIComponentDisplayer::Instance())
    {
        for (int i = 0; i < GUIComponentDisplayer::kColorCount; ++i) {
            savedColors[i] = displayer.DefaultColor(i);
        }
        // Row 7 holds a placeholder in both languages, so a language switch and a setting change
        // can be checked together.
        table.AddColumn(kGerman, 0);
        table.AddColumn(kEnglish, 0);
        table.SetOwnerValue(kGerman);
        table.SetCell(7, "Hallo [name]", kGerman);
        table.SetCell(7, "Hello [name]", kEnglish);
        settings.SetVar("points", "3");
        settings.SetVar("max", "9");
        settings.SetVar("name", "Ada");
        loader = std::make_unique<Loader>(&displayer);
    }
    ~LoaderTest() override
    {
        // Components are freed before the loader is reset, and the saved colours are restored
        // last.
        displayer.DeleteAll(false);
        displayer.FlushDeleted(true);
        loader.reset();
        for (int i = 0; i < GUIComponentDisplayer::kColorCount; ++i) {
            displayer.SetDefaultColor(i, savedColors[i]);
        }
    }

    bool Load(const char* text)
    {
        // The document is kept in a member, which frees any earlier one. A parse failure returns
        // false before the loader sees anything.
        document = std::make_unique<Osk::Strings::XML>();
        if (!document->LoadFromMemory(text, std::strlen(text))) {
            return false;
        }
        return loader->LoadDocument(document->FirstElement(), &table, &settings);
    }
    // Made by name and added to the displayer, which finishes it.
    Component* Place(const std::string& name)
    {
        // A null result is returned as it is and is not added.
        Component* tree = loader->CreateByName(name);
        if (tree != nullptr) {
            displayer.Add(tree);
        }
        return tree;
    }

    GUIComponentDisplayer& displayer;
    uint32_t savedColors[GUIComponentDisplayer::kColorCount];
    Osk::Database::KeyTable table;
    LocalRegistry settings;
    std::unique_ptr<Osk::Strings::XML> document;
    std::unique_ptr<Loader> loader;
};

TEST_F(LoaderTest, BuildsTreesByClassNameAndSkipsUnregisteredClasses)
{
    LogCapture log;
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(dynamic_cast<GUIComponent*>(menu), nullptr);
    EXPECT_EQ(menu->Width(), 300);
    // Three child elements become two children, because the Spinner element is skipped and logged.
    ASSERT_EQ(menu->Children().size(), 2u);
    EXPECT_EQ(menu->Children()[0]->ID(), 7);
    EXPECT_TRUE(log.Contains("ComponentFromXML: Unregistered class Spinner"));
    // An element without a Class attribute gives no component, and names are matched case by case,
    // so "menu" does not find Menu.
    EXPECT_EQ(loader->CreateByName("Plain"), nullptr);
    EXPECT_EQ(loader->CreateByName("menu"), nullptr);
    EXPECT_EQ(loader->CreateByName("Nothing"), nullptr);
}

TEST_F(LoaderTest, AGuiDocumentElementTakesComponentsByCaptionOnly)
{
    // Inside GUIDocument only Component elements count, named by their Caption. The one with ID 5
    // replaces the earlier Top that was named by Name.
    ASSERT_TRUE(Load(R"(<Root><Component Name="Top" Class="GUI.Component"/>
        <GUIDocument><Other Caption="Top" Class="GUI.Component"/><Component Caption="Top" Class="GUI.Component" ID="5"/>
        </GUIDocument></Root>)"));
    Component* top = Place("Top");
    ASSERT_NE(top, nullptr);
    EXPECT_EQ(top->ID(), 5);
    // CreateById builds a new tree that the caller owns, and an unused ID gives null.
    std::unique_ptr<Component> byId(loader->CreateById(5));
    ASSERT_NE(byId, nullptr);
    EXPECT_EQ(byId->ID(), 5);
    EXPECT_EQ(loader->CreateById(6), nullptr);
}

TEST_F(LoaderTest, EmptyRootOrNoRoot)
{
    // An empty root loads successfully and defines nothing, while a null root fails.
    EXPECT_TRUE(Load("<Root/>"));
    EXPECT_EQ(loader->CreateByName("Menu"), nullptr);
    EXPECT_FALSE(loader->LoadDocument(nullptr, &table, &settings));
    // A loader that never loaded a document answers text lookups with this message.
    EXPECT_EQ(Loader(&displayer).TextById(7), "GUILoader: No Table set");
}

TEST_F(LoaderTest, PlaceholdersAreFilledKeepingTheTextAroundThem)
{
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    EXPECT_EQ(menu->Caption(), "Score 3 of 9");
    EXPECT_EQ(menu->Children()[1]->Caption(), "Ada!");
    // An opening bracket without its closing one is left as plain text.
    EXPECT_EQ(Place("Half")->Caption(), "a [b");
}

TEST_F(LoaderTest, ChangingOneSettingFillsEveryPlaceholderAnew)
{
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    // Each setting change refills the whole caption. Changing points keeps the value of max, and
    // then changing max keeps the new value of points.
    settings.SetVar("points", "4");
    EXPECT_EQ(menu->Caption(), "Score 4 of 9");
    settings.SetVar("max", "10");
    EXPECT_EQ(menu->Caption(), "Score 4 of 10");
    // An explicit caption replaces the template, so later setting changes leave it alone.
    menu->SetCaption("mine");
    settings.SetVar("unrelated", "1");
    EXPECT_EQ(menu->Caption(), "mine");
}

TEST_F(LoaderTest, TextsComeFromTheTableInTheCurrentLanguage)
{
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    Component* greeting = menu->Children()[0];
    EXPECT_EQ(greeting->Caption(), "Hallo Ada");
    settings.SetVar("name", "Bo");
    EXPECT_EQ(greeting->Caption(), "Hallo Bo");
    // Switching GUI.Language re-reads row 7 from the kEnglish column and fills in the current name
    // again. TextById returns the raw table text, placeholder included.
    settings.SetVarU("GUI.Language", kEnglish);
    EXPECT_EQ(greeting->Caption(), "Hello Bo");
    EXPECT_EQ(loader->TextById(7), "Hello [name]");
}

TEST_F(LoaderTest, DeletedComponentsAreForgotten)
{
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    // There are no expectations here; the test passes if setting and language changes after the
    // tree is freed do not touch it.
    displayer.Delete(menu);
    displayer.FlushDeleted(true);
    settings.SetVar("points", "5");
    settings.SetVar("name", "Cy");
    settings.SetVarU("GUI.Language", kEnglish);
}

TEST_F(LoaderTest, DestroyedLoaderLeavesNoListenerOrHandlerBehind)
{
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    Component* unfinished = loader->CreateByName("Half");
    // The loader goes first. Afterwards, settings no longer reach the caption, a tree it made can
    // still be added, and a finished tree can still be deleted.
    loader.reset();
    settings.SetVar("points", "5");
    EXPECT_EQ(menu->Caption(), "Score 3 of 9");
    displayer.Add(unfinished);
    displayer.Delete(menu);
    displayer.FlushDeleted(true);
}

TEST_F(LoaderTest, SecondDocumentFreesTheFirstWhileATreeWaitsToBeFinished)
{
    ASSERT_TRUE(Load(kDocument));
    Component* waiting = loader->CreateByName("Menu");
    // The second document replaces the first before the waiting tree is finished, and finishing
    // applies the defaults current at that moment, which here means the second document's colour.
    ASSERT_TRUE(Load(R"(<Root Color.MENU="0xFF445566"/>)"));
    displayer.Add(waiting);
    EXPECT_EQ(waiting->Color(4), 0xFF445566u);
}

TEST_F(LoaderTest, SkinDefaultsColourTheFinishedComponents)
{
    ASSERT_TRUE(Load(kDocument));
    EXPECT_EQ(loader->Color(4), 0x80112233u);
    EXPECT_EQ(displayer.DefaultColor(4), 0x80112233u);
    // Colours that the document leaves out fall back: index 33 to a system colour and index 30 to
    // opaque white.
    EXPECT_EQ(loader->Color(33), GUI::SystemColorARGB(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(loader->Color(30), 0xFFFFFFFFu);
    Component* menu = Place("Menu");
    EXPECT_EQ(menu->Color(4), 0x80112233u);
    // The component shows the default colour without having set it itself, while the child keeps
    // the colour from its own Color.Menu.
    EXPECT_FALSE(menu->IsColorSet(4));
    EXPECT_EQ(menu->Children()[1]->Color(4), 0xFF00FF00u);

    // A value without alpha digits is read as it stands, so its alpha is 0: 0x00112233.
    ASSERT_TRUE(Load(R"(<Root Color.MENU="112233"/>)"));
    EXPECT_EQ(loader->Color(4), 0x00112233u);
}

TEST_F(LoaderTest, CustomSectionsCarryOverToLaterDocuments)
{
    ServedAssets assets;
    TextureSection button = SectionOf(12, 5);
    assets.loader.AddSection("ButtonSkin", button);
    // The custom section names of the first document remain after the second, which names none.
    // Nowhere resolves to no section, so an index left unresolved reads width 0.
    ASSERT_TRUE(Load(R"(<Root CustomSection.Button="ButtonSkin" CustomSection.Slider.Right="Nowhere">
        <Component Name="A" Class="GUI.Component"/></Root>)"));
    ASSERT_TRUE(Load(R"(<Root><Component Name="A" Class="GUI.Component"/></Root>)"));
    EXPECT_EQ(loader->CustomSectionNames().at(10), "ButtonSkin");
    auto* a = static_cast<GUIComponent*>(Place("A"));
    EXPECT_EQ(a->CustomSection(10).width, 12);
    EXPECT_EQ(displayer.DefaultCustomSections().at(10).width, 12);
    EXPECT_EQ(a->CustomSection(34).width, 0);
}

TEST_F(LoaderTest, NoAssetLoaderLeavesTheColoursAppliedAndSaysSo)
{
    // No ServedAssets exists here, so no asset loader is available. The colours are applied
    // anyway, and the missing service is logged.
    LogCapture log;
    ASSERT_TRUE(Load(kDocument));
    Component* menu = Place("Menu");
    EXPECT_EQ(menu->Color(4), 0x80112233u);
    EXPECT_TRUE(log.Contains("Loader::ApplyDefaultValues called, but no AssetLoader service found"));
}

}  // namespace
}  // namespace guitest
