// Includes are read relative to the working folder (a document's base path is
// empty), so each test works in a fresh folder with a subfolder of fixtures.
// The table of included files lives for the whole process: every test uses
// its own names.
#include "Common/xml/XML.h"

#include "LogCapture.h"
#include "TempFolder.h"
#include "WorkingFolder.h"
#include "XMLTestHelpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Osk::Strings::XML;

// Each test gets a new temporary folder, entered as the working folder, with a fixtures subfolder
// that holds the files the documents include.
class XMLIncludeTest : public ::testing::Test {
protected:
    // folder_ is declared before working_, so it is constructed first and its path exists when
    // working_ enters it. Creating fixtures is checked in SetUp, where a failed assertion stops
    // the test.
    XMLIncludeTest() : working_(folder_.Path()) { folder_.MakeFolder("fixtures"); }

    void SetUp() override { ASSERT_TRUE(folder_.Made() && working_.Entered()); }

    // The location of a fixture as a document names it, with a backslash.
    static std::string Location(const std::string& name) { return "fixtures\\" + name; }

    // Files are written with a forward slash while documents name them with a backslash. A passing
    // test therefore also shows that the reader accepts backslash locations.
    void Write(const std::string& name, const std::string& text) const { folder_.WriteFile("fixtures/" + name, text); }

    std::string Include(const std::string& name) const
    {
        return "<xs:include schemaLocation='" + Location(name) + "'/>";
    }

    // Gives the form in which the include element itself appears in Describe output: it stays in
    // the tree as an ordinary element with its schemaLocation attribute.
    std::string IncludeElement(const std::string& name) const
    {
        return "xs:include[schemaLocation=" + Location(name) + "]";
    }

private:
    testsupport::TempFolder folder_;
    testsupport::WorkingFolder working_;
};

TEST_F(XMLIncludeTest, IncludedElementsJoinTheTopLevelAheadOfTheIncludingRoot)
{
    // inner is included by middle, and middle is included by main.
    Write("found-inner.xml", "<inner/>");
    Write("found-middle.xml", "<!-- m --><middle k='1'>" + Include("found-inner.xml") + "</middle>");
    Write("found-main.xml", "<main>" + Include("found-middle.xml") + "<x/></main>");
    XML document;
    // The top-level elements of each included file are placed at the top level before the element
    // that includes them. So inner comes before middle and middle before main, while each include
    // element stays where it was written.
    ASSERT_TRUE(document.LoadFile(Location("found-main.xml")));
    // The comment of the middle file is attached before the file it includes.
    EXPECT_EQ(Describe(document), "{!-- m --} inner middle[k=1](" + IncludeElement("found-inner.xml") + ") main(" +
                                      IncludeElement("found-middle.xml") + " x)");
}

TEST_F(XMLIncludeTest, MissingFileFailsAndKeepsWhatCameBefore)
{
    Write("missing-main.xml", "<!-- c --><main>" + Include("missing-nothing.xml") + "</main>");
    XML document;
    LogCapture log;
    // The failed include makes the whole load fail. The comment read before main stays, but main
    // itself does not.
    EXPECT_FALSE(document.LoadFile(Location("missing-main.xml")));
    EXPECT_TRUE(log.Contains("xs::include (" + Location("missing-nothing.xml") + ") failed"));
    EXPECT_EQ(Describe(document), "{!-- c --}");
}

TEST_F(XMLIncludeTest, AFileIsIncludedOncePerProcess)
{
    Write("twice-part.xml", "<part/>");
    Write("twice-main.xml", "<main>" + Include("twice-part.xml") + Include("twice-part.xml") + "</main>");
    XML document;
    ASSERT_TRUE(document.LoadFile(Location("twice-main.xml")));
    const std::string include = IncludeElement("twice-part.xml");
    // The second include of the same file within one document adds nothing.
    EXPECT_EQ(Describe(document), "part main(" + include + " " + include + ")");

    XML again;
    // A second document that includes the same file gets no part at all, because the table of
    // included files outlives the first document.
    ASSERT_TRUE(again.LoadFile(Location("twice-main.xml")));
    EXPECT_EQ(Describe(again), "main(" + include + " " + include + ")");
}

TEST_F(XMLIncludeTest, CyclesEndAtTheFileBeingRead)
{
    Write("cycle-a.xml", "<a>" + Include("cycle-b.xml") + "</a>");
    Write("cycle-b.xml", "<b>" + Include("cycle-a.xml") + "</b>");
    XML document;
    // Reading cycle-a includes cycle-b, and cycle-b's include of cycle-a is skipped because that
    // file is being read. So b's root lands before a, and the cycle stops after one step.
    ASSERT_TRUE(document.LoadFile(Location("cycle-a.xml")));
    EXPECT_EQ(Describe(document), "b(" + IncludeElement("cycle-a.xml") + ") a(" + IncludeElement("cycle-b.xml") + ")");

    Write("cycle-self.xml", "<self>" + Include("cycle-self.xml") + "</self>");
    XML self;
    // A file that includes itself adds nothing.
    ASSERT_TRUE(self.LoadFile(Location("cycle-self.xml")));
    EXPECT_EQ(Describe(self), "self(" + IncludeElement("cycle-self.xml") + ")");
}

TEST_F(XMLIncludeTest, OnlyLocationsBelowTheDocumentsFolderAreRead)
{
    Write("outside.xml", "<outside/>");
    // The list holds absolute paths in slash, backslash and drive-letter form, plus relative paths
    // that climb above the working folder, either directly or after first entering fixtures.
    const std::string refused[] = {"/etc/hostname", "\\etc\\hostname", "Z:\\etc\\hostname", "..\\outside.xml",
                                   Location("..\\..\\outside.xml")};
    for (const std::string& location : refused) {
        // A fresh document and log capture for each location tie each message check to that
        // location.
        XML document;
        LogCapture log;
        EXPECT_FALSE(LoadText(document, "<a><xs:include schemaLocation='" + location + "'/></a>")) << location;
        EXPECT_TRUE(log.Contains("xs::include (" + location + ") failed")) << location;
    }
}

}  // namespace
