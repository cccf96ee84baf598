/*
 * Checks how the XML writer turns elements and documents into text: header first, CRLF line
 * breaks, two blanks per nesting level, escaped attributes and content, and what Save, SaveFile
 * and ToString do when there is nothing to write. Round trips save a built document into a memory
 * buffer, load it back, and compare the Describe forms from the helper header. Further tests cover
 * Dump's log lines and the zone offset that CurrentDateTimeText appends. kHeader is the
 * process-wide default header that HeaderAndLineBreakAreProcessWide puts back after changing it.
 */
#include "Common/xml/XML.h"

#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"

#include "LogCapture.h"
#include "TempFolder.h"
#include "XMLTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <functional>
#include <regex>
#include <string>
#include <vector>

namespace {

using Osk::Strings::XML;
using Osk::Strings::XMLElement;

// The default header together with the default CRLF break; every expected document text begins
// with it.
const std::string kHeader = "<?xml version='1.0' encoding='ISO-8859-1'?>\r\n";

// Saves into an in-memory buffer and returns the bytes as a string. A failed Save is recorded as a
// test failure, but the bytes written so far are still returned.
std::string Saved(const XML& document)
{
    ByteBuffer bytes;
    MemoryStream stream(bytes, 2);
    EXPECT_TRUE(document.Save(stream));
    return std::string(reinterpret_cast<const char*>(bytes.DataConst()), bytes.Size());
}

// a > b > c, with `a` a top-level element of the document.
struct Chain {
    // The member initializers run before this body, so all four members already exist here. The
    // elements are never deleted in these tests; they are handed to the document and to their
    // parents.
    Chain()
    {
        document.AddElement(a);
        a->AddChild(b);
        b->AddChild(c);
    }
    XML document;
    XMLElement* a = new XMLElement("a");
    XMLElement* b = new XMLElement("b");
    XMLElement* c = new XMLElement("c");
};

TEST(XMLWriterTest, ElementWithoutAnythingIsOneSelfClosingLine)
{
    EXPECT_EQ(XMLElement("name").ToString(2), "<name />\r\n");
    EXPECT_EQ(XMLElement("name").ToStringWithHeader(2), kHeader + "<name />\r\n");
}

TEST(XMLWriterTest, LeafTextIsOneLineAndChildrenAreIndentedBelowTheTopLevel)
{
    Chain chain;
    chain.c->SetContent("x", false);
    // With indent 2, a sits at column 0, b at 2 and c at 4. A leaf that has text stays on one line
    // as <c>x</c>; with indent 4 the same tree uses columns 0, 4 and 8.
    EXPECT_EQ(Saved(chain.document), kHeader + "<a>\r\n  <b>\r\n    <c>x</c>\r\n  </b>\r\n</a>\r\n");
    EXPECT_EQ(chain.a->ToString(4), "<a>\r\n    <b>\r\n        <c>x</c>\r\n    </b>\r\n</a>\r\n");
    EXPECT_EQ(chain.document.ToString(2), Saved(chain.document));
}

TEST(XMLWriterTest, ElementWithoutParentAndItsChildrenStartInColumnZero)
{
    XMLElement p("p");
    XMLElement* q = new XMLElement("q");
    p.AddChild(q);
    q->AddChild(new XMLElement("r"));
    // p has no parent, so p and its direct child q both start at column 0. Only r, two levels
    // down, is indented by two blanks.
    EXPECT_EQ(p.ToString(2), "<p>\r\n<q>\r\n  <r />\r\n</q>\r\n</p>\r\n");
}

TEST(XMLWriterTest, AttributesInTheirOrderWithStoredEscapes)
{
    XMLElement element("e");
    element.SetAttribute("b", "it's");
    element.SetAttribute("a", "x<&>\"");
    // Attributes keep their insertion order, b before a. The values come out escaped: ' as &apos;,
    // < as &lt;, & as &amp;, > as &gt; and " as &quot;.
    EXPECT_EQ(element.ToString(2), "<e b=\"it&apos;s\" a=\"x&lt;&amp;&gt;&quot;\" />\r\n");
}

TEST(XMLWriterTest, ContentIsEscapedAlsoForCDATAAndPrecedesTheChildren)
{
    XMLElement cdata("e");
    cdata.SetCDATAContent("a<b");
    // CDATA content is written as ordinary escaped text, with no CDATA section around it.
    EXPECT_EQ(cdata.ToString(2), "<e>a&lt;b</e>\r\n");

    Chain chain;
    chain.a->SetContent("text", false);
    chain.a->AddChild(new XMLElement("", "!-- c --"));
    // The parent's text follows its opening tag on the same line. The entry with an empty type is
    // written as <!-- c --> on its own line after b.
    EXPECT_EQ(chain.a->ToString(2), "<a>text\r\n  <b>\r\n    <c />\r\n  </b>\r\n  <!-- c -->\r\n</a>\r\n");
}

TEST(XMLWriterTest, DocumentTextStartsWithTheProcessHeaderNotTheDeclarationRead)
{
    XML document;
    ASSERT_TRUE(LoadText(document, "<?xml version='1.1' encoding='UTF-8'?><!DOCTYPE r><r/>"));
    // The declaration in the loaded text is dropped and the current header is written in its
    // place; the DOCTYPE entry keeps a line of its own.
    EXPECT_EQ(document.ToString(2), kHeader + "<!DOCTYPE r>\r\n<r />\r\n");
}

TEST(XMLWriterTest, EmptyDocumentOrClosedStreamWritesNothing)
{
    XML empty;
    EXPECT_EQ(empty.ToString(2), "");
    ByteBuffer bytes;
    MemoryStream stream(bytes, 2);
    // Save reports false for an empty document and leaves the buffer untouched.
    EXPECT_FALSE(empty.Save(stream));
    EXPECT_EQ(bytes.Size(), 0u);

    Chain chain;
    // A default-constructed MemoryStream is not open on any buffer, so saving fails even when the
    // document has content.
    MemoryStream closed;
    EXPECT_FALSE(chain.document.Save(closed));
}

TEST(XMLWriterTest, VeryDeepTreesAreWrittenWithoutRecursion)
{
    // Each of the 100000 levels has exactly one child, and only the innermost element carries
    // text.
    constexpr int kLevels = 100000;
    std::string text;
    for (int i = 0; i < kLevels; ++i) {
        text += "<e>";
    }
    text += "x";
    for (int i = 0; i < kLevels; ++i) {
        text += "</e>";
    }
    XML document;
    ASSERT_TRUE(LoadText(document, text));

    std::string expected;
    // Indent 0 keeps every line unindented. The loops start at 1 because the innermost element
    // fits on the single line <e>x</e>, giving 99999 + 1 + 99999 = 199999 lines.
    for (int i = 1; i < kLevels; ++i) {
        expected += "<e>\r\n";
    }
    expected += "<e>x</e>\r\n";
    for (int i = 1; i < kLevels; ++i) {
        expected += "</e>\r\n";
    }
    EXPECT_EQ(document.FirstElement()->ToString(0), expected);
    EXPECT_EQ(document.ToString(0), kHeader + expected);
}

TEST(XMLWriterTest, SaveFileEmptiesTheFileEvenWithNothingToWrite)
{
    testsupport::TempFolder folder;
    folder.WriteFile("empty.xml", "old content");
    XML empty;
    // Save reports failure because there is nothing to write, yet the old file content is already
    // gone.
    EXPECT_FALSE(empty.SaveFile(folder.WindowsPath("empty.xml")));
    EXPECT_EQ(folder.ReadFile("empty.xml"), "");
}

TEST(XMLWriterTest, HeaderAndLineBreakAreProcessWide)
{
    Chain chain;
    // These settings are static. They are restored before any expectation runs, so a failed check
    // cannot leave later tests with a bare LF break and the short header.
    XML::SetLineBreak("\n");
    XML::SetHeader("<?xml version='1.0'?>");
    const std::string text = chain.document.ToString(2);
    XML::SetLineBreak("\r\n");
    XML::SetHeader("<?xml version='1.0' encoding='ISO-8859-1'?>");
    EXPECT_EQ(text, "<?xml version='1.0'?>\n<a>\n  <b>\n    <c />\n  </b>\n</a>\n");
    // HeaderText is the header with the current line break appended.
    EXPECT_EQ(XML::HeaderText(), kHeader);
}

struct RoundTripCase {
    const char* name;
    std::function<void(XML&)> build;
    // The Describe form of the reloaded document, which can differ from what was built, as in the
    // cdata case.
    std::string tree;  // as read back
};

class XMLRoundTrip : public ::testing::TestWithParam<RoundTripCase> {};

TEST_P(XMLRoundTrip, ReadsBackWhatWasWritten)
{
    XML original;
    GetParam().build(original);
    ByteBuffer bytes;
    MemoryStream out(bytes, 2);
    ASSERT_TRUE(original.Save(out));

    // Reads back from the same ByteBuffer through a second stream.
    MemoryStream in(bytes, 1);
    XML copy;
    ASSERT_TRUE(copy.Load(in));
    EXPECT_EQ(Describe(copy), GetParam().tree);
}

void EscapedAttributes(XML& document)
{
    XMLElement* element = new XMLElement("e");
    // Contains all five characters that need escaping; reading back must return them unescaped.
    element->SetAttribute("all", "<&>'\"");
    element->SetAttribute("reference", "&gt;");
    // Text that already looks like an entity is escaped again when written, so it comes back
    // unchanged instead of being decoded.
    element->SetAttribute("twice", "&amp;lt;");
    element->SetAttribute("blanks", "a b = c");
    element->SetAttribute("empty", "");
    document.AddElement(element);
}

void NestedElements(XML& document)
{
    XMLElement* root = new XMLElement("root");
    XMLElement* group = new XMLElement("group");
    group->SetAttribute("n", "1");
    group->AddChild(new XMLElement("leaf", "one"));
    group->AddChild(new XMLElement("leaf", "a < b & c"));
    root->AddChild(group);
    root->AddChild(new XMLElement("empty"));
    document.AddElement(root);
}

void CDATASection(XML& document)
{
    XMLElement* element = new XMLElement("e");
    // The text contains ]]>, which would end a real CDATA section; the expected tree shows it
    // coming back unchanged as plain content.
    element->SetCDATAContent("x<y]]>z&amp;");
    document.AddElement(element);
}

void TopLevelComments(XML& document)
{
    // The comment text itself contains --. Entries with an empty type come back with that text as
    // their content.
    document.AddElement(new XMLElement("", "!-- first -- note --"));
    document.AddElement(new XMLElement("", "!DOCTYPE root"));
    document.AddElement(new XMLElement("root", "x"));
}

void Latin1Bytes(XML& document)
{
    // Bytes above 0x7F in both content and an attribute must survive the ISO-8859-1 round trip
    // unchanged.
    XMLElement* element = new XMLElement("e", "\xE4\xF6\xFC\xDF\xFF\xA0");
    element->SetAttribute("k", "\xC4\xD6\xDC");
    document.AddElement(element);
}

INSTANTIATE_TEST_SUITE_P(
    Documents, XMLRoundTrip,
    ::testing::Values(RoundTripCase{"escapedAttributes", EscapedAttributes,
                                    "e[all=<&>'\" reference=&gt; twice=&amp;lt; blanks=a b = c empty=]"},
                      RoundTripCase{"nestedElements", NestedElements,
                                    "root(group[n=1](leaf{one} leaf{a < b & c}) empty)"},
                      // The writer knows no CDATA sections: the text comes back as plain content.
                      RoundTripCase{"cdata", CDATASection, "e{x<y]]>z&amp;}"},
                      RoundTripCase{"comments", TopLevelComments, "{!-- first -- note --} {!DOCTYPE root} root{x}"},
                      RoundTripCase{"latin1", Latin1Bytes, "e[k=\xC4\xD6\xDC]{\xE4\xF6\xFC\xDF\xFF\xA0}"}),
    [](const ::testing::TestParamInfo<RoundTripCase>& caseInfo) { return std::string(caseInfo.param.name); });

TEST(XMLWriterTest, FileRoundTripWithBothPathForms)
{
    testsupport::TempFolder folder;
    const std::string path = folder.WindowsPath("file.xml");
    XML original;
    NestedElements(original);
    // Each char of the path becomes one char16_t. The file saved through the wide form is then
    // loaded through the narrow one.
    ASSERT_TRUE(original.SaveFileW(std::u16string(path.begin(), path.end())));
    XML copy;
    ASSERT_TRUE(copy.LoadFile(path));
    EXPECT_EQ(Describe(copy), Describe(original));
    // Saving again over the same file through the narrow path must give a file that still loads to
    // the same tree.
    ASSERT_TRUE(copy.SaveFile(path));
    XML again;
    ASSERT_TRUE(again.LoadFile(path));
    EXPECT_EQ(Describe(again), Describe(original));
}

std::string Address(const XMLElement* element)
{
    char text[32];
    // Prints the pointer in lowercase hexadecimal with no prefix, which is the form the expected
    // Dump lines use.
    std::snprintf(text, sizeof text, "%llx", static_cast<unsigned long long>(reinterpret_cast<uintptr_t>(element)));
    return text;
}

TEST(XMLWriterTest, DumpListsTheTreeLineByLine)
{
    XML document;
    XMLElement* a = new XMLElement("a", "x");
    a->SetAttribute("k", "v<");
    XMLElement* b = new XMLElement("b");
    a->AddChild(b);
    document.AddElement(a);
    LogCapture log;
    document.Dump();
    // The walk starts at the document's outer element, which has an empty type and is reached as
    // the parent of FirstElement. Each element gets an indent line and an Element line; its
    // content follows with three leading blanks and its attributes with one, values escaped. Its
    // children come next, then an indent line and its closing /Element line.
    const std::vector<std::string> expected = {"XML-Tree-Dump:\n============\n",
                                               "",
                                               "Element  (" + Address(document.FirstElement()->Parent()) + ")",
                                               "",
                                               "  ",
                                               "Element a (" + Address(a) + ")",
                                               "   Content x",
                                               " k=v&lt;",
                                               "",
                                               "    ",
                                               "Element b (" + Address(b) + ")",
                                               "",
                                               "    ",
                                               "/Element b",
                                               "  ",
                                               "/Element a",
                                               "",
                                               "/Element "};
    EXPECT_EQ(log.Lines(), expected);
}

TEST(XMLWriterTest, DumpPrefixIsPrintedNotInterpreted)
{
    XMLElement element("e");
    LogCapture log;
    // Format specifiers in the prefix come out literally and are not expanded.
    element.Dump("%s%n%x");
    ASSERT_FALSE(log.Lines().empty());
    EXPECT_EQ(log.Lines().front(), "%s%n%x");
}

struct ZoneCase {
    const char* zone;
    const char* offset;
};

class XMLDateTime : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(XMLDateTime, LocalTimeWithTheZoneOffset)
{
    // getenv's pointer may be invalidated by setenv, so the old value is copied first.
    const char* previous = std::getenv("TZ");
    const std::string saved = previous != nullptr ? previous : "";
    // POSIX TZ offsets count west as positive, so "<+01>-1" means one hour east and is printed as
    // +01:00, while "<-05>5" is printed as -05:00.
    setenv("TZ", GetParam().zone, 1);
    tzset();
    // TZ is restored before any check runs, so a failure cannot leak the test zone into later
    // tests.
    const std::string text = Osk::Strings::CurrentDateTimeText();
    if (previous != nullptr) {
        setenv("TZ", saved.c_str(), 1);
    } else {
        unsetenv("TZ");
    }
    tzset();
    EXPECT_TRUE(std::regex_match(
        text, std::regex("[0-9]{4}-[0-9]{2}-[0-9]{2}T[0-9]{2}:[0-9]{2}:[0-9]{2}[-+][0-9]{2}:[0-9]{2}")))
        << text;
    // The offset follows the 19 characters of YYYY-MM-DDTHH:MM:SS.
    EXPECT_EQ(text.substr(19), GetParam().offset);
}

INSTANTIATE_TEST_SUITE_P(Zones, XMLDateTime,
                         ::testing::Values(ZoneCase{"UTC0", "+00:00"}, ZoneCase{"<+01>-1", "+01:00"},
                                           ZoneCase{"<-05>5", "-05:00"}, ZoneCase{"<+0530>-5:30", "+05:30"}));

}  // namespace
