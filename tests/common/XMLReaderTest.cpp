/*
 * Reads documents with XML and checks the results. A table of inputs lists the tree each should
 * give, and a table of malformed inputs lists the exact log lines each failure writes. Single
 * tests then cover attribute decoding, what survives a failure, the declaration and DOCTYPE,
 * reloading, files named by narrow or 16-bit paths, UTF-16 little-endian input, copying, inserting
 * elements and deep nesting. Results are compared through Describe output: top-level items
 * separated by blanks, comments and declarations in braces, attributes in brackets, content in
 * braces with a cdata mark, and children in parentheses.
 */
#include "Common/xml/XML.h"

#include "Common/io/MemoryStream.h"
#include "Common/text/StringHelpers.h"

#include "LogCapture.h"
#include "XMLTestHelpers.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Osk::Strings::XML;
using Osk::Strings::XMLElement;

// One table row: name becomes the test's suffix, text is the input, and tree is the expected
// Describe output.
struct TreeCase {
    const char* name;
    std::string text;
    std::string tree;
};

class XMLReaderTrees : public ::testing::TestWithParam<TreeCase> {};

TEST_P(XMLReaderTrees, ReadsTheDialect)
{
    XML document;
    ASSERT_TRUE(LoadText(document, GetParam().text));
    EXPECT_EQ(Describe(document), GetParam().tree);
}

// Among the rows: text on both sides of a child is joined into one content, so "x<b></b>y" gives
// xy. A later root replaces a closed earlier one, but after a self-closing root the following
// elements nest under it. Comments move to the top level ahead of the element that held them.
INSTANTIATE_TEST_SUITE_P(
    Documents, XMLReaderTrees,
    ::testing::Values(
        TreeCase{"empty", "", ""}, TreeCase{"declarationOnly", "<?xml version='1.0' encoding='ISO-8859-1'?>", ""},
        TreeCase{"text", "<a>text</a>", "a{text}"}, TreeCase{"blanksAroundText", "<a> x </a>", "a{x}"},
        TreeCase{"textOnItsOwnLine", "<a>\r\n  text\r\n</a>", "a{\r\n  text}"},
        TreeCase{"textAroundChild", "<a>x<b></b>y</a>", "a{xy}(b)"},
        TreeCase{"textBeforeSelfClosingChild", "<a>x<b/>y</a>", "a{xy}(b)"},
        TreeCase{"mixedContentDecodedOnce", "<a>AT&amp;T<b></b> more</a>", "a{AT&Tmore}(b)"},
        TreeCase{"latin1", "<a k='\xE4'>\xFC\xDF</a>", "a[k=\xE4]{\xFC\xDF}"},
        TreeCase{"singleAndDoubleQuotes", "<a x='1' y=\"2\"/>", "a[x=1 y=2]"},
        TreeCase{"otherQuoteInsideValue", "<a x=\"it's\" y='say \"hi\"'/>", "a[x=it's y=say \"hi\"]"},
        TreeCase{"unquotedValueAndBlankBeforeSlash", "<a x=1 />", "a[x=1]"},
        TreeCase{"repeatedAttributeKeepsItsPlace", "<a x='1' y='2' x='3'/>", "a[x=3 y=2]"},
        TreeCase{"referenceInValue", "<a v='x &amp; y'/>", "a[v=x & y]"},
        TreeCase{"valueUnescapedOnce", "<a v='&amp;gt;' w='&lt;&apos;'/>", "a[v=&gt; w=<']"},
        TreeCase{"commentMovesToTheTop", "<a><!-- c --></a>", "{!-- c --} a"},
        TreeCase{"bracketsInsideComment", "<a><!-- [>] --></a>", "{!-- [>] --} a"},
        TreeCase{"doctypeWithSubset", "<!DOCTYPE r [ <!ELEMENT r ANY> ]><r/>", "{!DOCTYPE r [ <!ELEMENT r ANY> ]} r"},
        TreeCase{"unfinishedDeclarationDropped", "<a/><!-- open", "a"},
        TreeCase{"cdata", "<a><![CDATA[<b>]]></a>", "a{<b>|cdata}"},
        TreeCase{"cdataBeforeChild", "<a><![CDATA[x&amp;]]><b/></a>", "a{x&amp;|cdata}(b)"},
        TreeCase{"cdataJoinsText", "<a>p&lt;<![CDATA[&]]>q</a>", "a{p<&q|cdata}"},
        TreeCase{"secondRootReplacesTheFirst", "<a></a><b></b>", "b"},
        TreeCase{"selfClosingRootTakesFollowers", "<a/><b/>", "a(b)"},
        TreeCase{"unclosedElementsAccepted", "<a><b>", "a(b)"}, TreeCase{"textAfterTheRoot", "<a>x</a> tail", "a{x}"},
        TreeCase{"nested", "<r>\r\n  <a k='v'>\r\n    <b>t</b>\r\n  </a>\r\n  <c/>\r\n</r>\r\n", "r(a[k=v](b{t}) c)"}),
    [](const ::testing::TestParamInfo<TreeCase>& caseInfo) { return std::string(caseInfo.param.name); });

// One failure row: the input and every log line the failed load must write, in order.
struct ErrorCase {
    const char* name;
    std::string text;
    std::vector<std::string> lines;
};

class XMLReaderErrors : public ::testing::TestWithParam<ErrorCase> {};

TEST_P(XMLReaderErrors, FailsWithItsMessage)
{
    XML document;
    LogCapture log;
    EXPECT_FALSE(LoadText(document, GetParam().text));
    EXPECT_EQ(log.Lines(), GetParam().lines);
    // A failed load leaves no element in the document, even when part of the input was read.
    EXPECT_EQ(document.FirstElement(), nullptr);
}

// Most failures write a specific message followed by "Error parsing tag" with the tag text as
// read. In quoteLeftOpen the ">" inside the open quote ends that text. In tagBrokenAcrossLines the
// type keeps the line break, so the closing tag does not match it.
INSTANTIATE_TEST_SUITE_P(
    Documents, XMLReaderErrors,
    ::testing::Values(
        ErrorCase{"tagNotClosed", "<a>x < y</a>", {"Parse Error: Tag not closed  y"}},
        ErrorCase{"emptyTag", "<a><>", {"XML::ParseTag empty tag", "Error parsing tag ()"}},
        ErrorCase{"noXmlSignature",
                  "<?xl version='1'?>",
                  {"XML::ParseTag no xml signature", "Error parsing tag (?xl version='1'?)"}},
        ErrorCase{"cdataNotClosed",
                  "<a><![CDATA[x]] ></a>",
                  {"XML::ParseTag CDATA not closed correctly", "Error parsing tag (![CDATA[x]] )"}},
        ErrorCase{"cdataOutsideElements",
                  "<![CDATA[x]]>",
                  {"XML::ParseTag CDATA without enclosing element", "Error parsing tag (![CDATA[x]])"}},
        ErrorCase{"attributeWithoutEquals", "<a x/>", {"no param set (kein '=') ", "Error parsing tag (a x/)"}},
        ErrorCase{
            "equalsTooFarAway", "<a x = '1'/>", {"no param set ('=' zuweit weg)", "Error parsing tag (a x = '1'/)"}},
        ErrorCase{"quoteLeftOpen", "<a c='x > y'/>", {"Parse error - no closing '\"'", "Error parsing tag (a c='x )"}},
        ErrorCase{
            "mismatchingClosingTag", "<a><b></a>", {"mismatching closed tag! (b != a)", "Error parsing tag (/a)"}},
        ErrorCase{"closingTagWithoutName", "<a></>", {"mismatching closed tag! (a != )", "Error parsing tag (/)"}},
        ErrorCase{"tagBrokenAcrossLines",
                  "<a\r\n x='1'>t</a>",
                  {"mismatching closed tag! (a\r\n != a)", "Error parsing tag (/a)"}},
        ErrorCase{"textLeftInOpenElement", "<a>text", {"TempTag Content is not empty"}},
        ErrorCase{"includeNotFound",
                  "<a><xs:include schemaLocation='no-such-file.xsd'/></a>",
                  {"xs::include (no-such-file.xsd) failed",
                   "Error parsing tag (xs:include schemaLocation='no-such-file.xsd'/)"}}),
    [](const ::testing::TestParamInfo<ErrorCase>& caseInfo) { return std::string(caseInfo.param.name); });

// A value read from a document is stored as SetAttribute stores its decoded
// form, whether the reader can keep it as written or has to unescape and
// escape it.
TEST(XMLReaderTest, ValuesAreStoredAsSetAttributeStoresTheirDecodedForm)
{
    // The values cover entity references in upper or mixed case, unknown or unterminated
    // references, a bare ampersand, a numeric reference, a doubly escaped reference, an empty
    // value and embedded double quotes.
    const std::vector<std::string> values = {"plain",    "",           "a &amp; b &lt;&gt;&apos;&quot;",
                                             "&amp;gt;", "&AMP;",      "&Lt;x",
                                             "&nbsp;",   "&lt",        "&",
                                             "a&b;c",    "say \"hi\"", "&#65;"};
    for (const std::string& value : values) {
        // A value that holds a double quote is wrapped in single quotes; no value holds both
        // kinds.
        const char quote = value.find('"') == std::string::npos ? '"' : '\'';
        XML document;
        ASSERT_TRUE(LoadText(document, std::string("<a v=") + quote + value + quote + "/>")) << value;
        XMLElement expected("a");
        // The expectation is built the other way round: decode the written value, then let
        // SetAttribute store it. The reader must match both the serialised form and the value.
        expected.SetAttribute("v", Osk::Strings::UnescapeEntities(value));
        EXPECT_EQ(document.FirstElement()->ToString(0), expected.ToString(0)) << value;
        EXPECT_EQ(document.FirstElement()->Attribute("v"), expected.Attribute("v")) << value;
    }
}

TEST(XMLReaderTest, FailureKeepsOnlyWhatWasAttachedBefore)
{
    XML document;
    // b closes, c is left open, and </a> does not match c, so the load fails. The comment before a
    // and the one inside it were already moved to the top level and stay, while a, b and c are
    // dropped.
    EXPECT_FALSE(LoadText(document, "<!-- before --><a><b></b><!-- inside --><c></a>"));
    EXPECT_EQ(Describe(document), "{!-- before --} {!-- inside --}");
}

TEST(XMLReaderTest, DeclarationAndDoctypeAreKeptUntilCleared)
{
    XML document;
    ASSERT_TRUE(LoadText(document, "<?xml version='1.0' encoding='ISO-8859-1'?><!DOCTYPE root><root/>"));
    // The declaration is kept as its own element with its attributes, and DocType returns the text
    // after the DOCTYPE marker. The DOCTYPE also stays as a top-level item.
    EXPECT_EQ(Describe(document.Declaration()), "xml[version=1.0 encoding=ISO-8859-1]");
    EXPECT_EQ(document.DocType(), "root");
    EXPECT_EQ(Describe(document), "{!DOCTYPE root} root");
    // Clear resets the declaration and the DOCTYPE along with the elements.
    document.Clear();
    EXPECT_EQ(Describe(document.Declaration()), "");
    EXPECT_EQ(document.DocType(), "");
    EXPECT_EQ(document.FirstElement(), nullptr);
}

TEST(XMLReaderTest, EachLoadReplacesTheElements)
{
    XML document;
    ASSERT_TRUE(LoadText(document, "<a/>"));
    ASSERT_TRUE(LoadText(document, "<b/>"));
    EXPECT_EQ(Describe(document), "b");
    // A null buffer fails, and the failed load still clears the b read before it.
    EXPECT_FALSE(document.LoadFromMemory(nullptr, 4));
    EXPECT_EQ(document.FirstElement(), nullptr);
}

TEST(XMLReaderTest, MissingFileLeavesTheDocumentEmpty)
{
    XML document;
    ASSERT_TRUE(LoadText(document, "<a/>"));
    // The earlier element is cleared even though the file cannot be opened.
    EXPECT_FALSE(document.LoadFile("no-such-document.xml"));
    EXPECT_EQ(document.FirstElement(), nullptr);
}

TEST(XMLReaderTest, ReadsFilesWithEitherPathForm)
{
    const std::string path = std::string(TARNEL_TEST_DATA_DIR) + "/xml/simple.xml";
    XML narrow;
    ASSERT_TRUE(narrow.LoadFile(path));
    EXPECT_EQ(Describe(narrow), "{!-- simple --} root[name=\xE4](item{one} item{two})");
    XML wide;
    // The 16-bit path is made by widening each byte, which is right only while the path is ASCII.
    ASSERT_TRUE(wide.LoadFileW(std::u16string(path.begin(), path.end())));
    EXPECT_EQ(Describe(wide), Describe(narrow));
}

TEST(XMLReaderTest, Utf16LittleEndianReadsAsTheNarrowText)
{
    const std::string text = "<a k='\xE4'>t\xFC</a>";
    // A little-endian byte order mark, then each byte of the text followed by a zero byte, which
    // is the UTF-16LE form of characters below 256.
    std::string bytes = "\xFF\xFE";
    for (const char ch : text) {
        bytes += ch;
        bytes += '\0';
    }
    bytes += 'x';  // an odd last byte is no code unit
    MemoryStream stream(reinterpret_cast<const uint8_t*>(bytes.data()), static_cast<uint32_t>(bytes.size()), 1);
    XML document;
    // Load reads the stream as UTF-16 because of the mark, yields the same narrow text, and
    // ignores the stray last byte.
    ASSERT_TRUE(document.Load(stream));
    EXPECT_EQ(Describe(document), "a[k=\xE4]{t\xFC}");
}

TEST(XMLReaderTest, StreamThatIsNotOpenFailsQuietly)
{
    MemoryStream stream;
    XML document;
    LogCapture log;
    // A stream that is not open makes Load fail without writing any log line.
    EXPECT_FALSE(document.Load(stream));
    EXPECT_TRUE(log.Lines().empty());
}

TEST(XMLReaderTest, FindByTypeSearchesEveryTopLevelElement)
{
    XML document;
    ASSERT_TRUE(LoadText(document, "<!-- c --><r><a><b><target n='1'/></b></a><target n='2'/></r>"));
    // The search passes through the top-level items in order, from the comment into r, and goes
    // depth first. So the deeper target with n=1 is found before the shallower one with n=2.
    const XMLElement* found = document.FindByType("target");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Attribute("n"), "1");
    // Depth counts ancestors, so 4 for target under r, a and b means r itself has a parent inside
    // the document.
    EXPECT_EQ(found->Depth(), 4u);
    EXPECT_EQ(document.FindByType("none"), nullptr);
}

TEST(XMLReaderTest, CopiesAreDeepAndIndependent)
{
    auto original = std::make_unique<XML>();
    ASSERT_TRUE(LoadText(*original, "<!-- c --><r k='v'><a/></r>"));
    // Copy construction is deep: the copy keeps its comment and elements after the original is
    // destroyed.
    XML copy(*original);
    original.reset();
    EXPECT_EQ(Describe(copy), "{!-- c --} r[k=v](a)");
    XML assigned;
    assigned = copy;
    // Self-assignment leaves the document intact.
    assigned = assigned;
    EXPECT_EQ(Describe(assigned), "{!-- c --} r[k=v](a)");
}

TEST(XMLReaderTest, InsertedElementsOutsideALoadBuildTheFirstTopLevelElement)
{
    XML document;
    document.InsertElement(nullptr, new XMLElement("first"));
    // With a top-level element already present, inserting at nullptr places the new element under
    // that first element rather than beside it.
    document.InsertElement(nullptr, new XMLElement("under"));
    // Inserting at a given element adds the new element as its child.
    document.InsertElement(document.FirstElement()->FirstChild(), new XMLElement("deeper"));
    EXPECT_EQ(Describe(document), "first(under(deeper))");
    // After Clear there is no first element, so the next insert at nullptr starts a new top-level
    // element.
    document.Clear();
    document.InsertElement(nullptr, new XMLElement("again"));
    EXPECT_EQ(Describe(document), "again");
}

TEST(XMLReaderTest, DeeplyNestedDocumentsDoNotExhaustTheStack)
{
    std::string text;
    // The input is 100000 unclosed opening tags, which are accepted because unclosed elements are
    // allowed. The load must finish without running out of stack.
    for (int i = 0; i < 100000; ++i) {
        text += "<a>";
    }
    XML document;
    ASSERT_TRUE(LoadText(document, text));
    EXPECT_EQ(document.FirstElement()->Type(), "a");
}

}  // namespace

// Type and attribute names of every length up to a few words end exactly at
// their blank or quote, wherever that falls in the scan's eight-byte steps;
// a quote inside a name opens a quoted run there.
TEST(XMLReaderTest, NamesOfEveryLengthEndAtTheirBlankOrQuote)
{
    // Lengths 1 to 20 put the end of each name at every offset within the scan's eight-byte steps,
    // across more than two steps.
    for (size_t length = 1; length <= 20; ++length) {
        const std::string type(length, 't');
        const std::string name(length, 'n');
        XML document;
        // The second attribute name is the first plus "x", so a scan that stopped a byte early or
        // late would cut or merge the two names.
        ASSERT_TRUE(LoadText(document, "<" + type + " " + name + "='v' " + name + "x=\"w\"/>")) << length;
        EXPECT_EQ(Describe(document), type + "[" + name + "=v " + name + "x=w]") << length;

        // A bare type followed directly by ">" with no blank.
        ASSERT_TRUE(LoadText(document, "<" + type + ">")) << length;
        EXPECT_EQ(Describe(document), type) << length;

        // The blank in "q x" sits inside the quoted run, so it does not end the name. The stored
        // name keeps its quotes, and the unquoted 1 becomes its value.
        ASSERT_TRUE(LoadText(document, "<" + type + " " + name + "'q x'=1/>")) << length;
        EXPECT_EQ(Describe(document), type + "[" + name + "'q x'=1]") << length;
    }
}
