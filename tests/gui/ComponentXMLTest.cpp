/*
 * Tests reading a component from an XML element and writing it back. ElementWith builds a
 * Component element from name/value pairs, and ParseXML reads it into a component. The tests then
 * check geometry, ID, flags, enabled state, style, edge and colours. ToXML is checked for the
 * exact attributes it writes, their order, and reading them back.
 */
#include "Common/xml/XMLElement.h"
#include "GuiTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using namespace guitest;
using Osk::Strings::XMLElement;

using Attributes = std::vector<std::pair<std::string, std::string>>;

// Builds an element named Component holding the given attributes in their given order.
XMLElement ElementWith(const Attributes& attributes)
{
    XMLElement element("Component");
    for (const auto& [name, value] : attributes) {
        element.SetAttribute(name, value);
    }
    return element;
}

// Expected geometry, ID, flags and enabled state; the last three default to an enabled component
// with ID 0 and no flags.
struct Expected {
    int x, y, width, height;
    int id = 0;
    int flags = 0;
    bool enabled = true;
};

TEST(ComponentXMLTest, AttributesReadIntoTheComponent)
{
    struct Case {
        const char* name;
        Attributes attributes;
        Expected expected;
    };
    // W and H win over Width and Height, and missing or non-numeric values read as 0. A leading
    // blank and a sign are accepted, and trailing text ends the number. An ID of 2^32 + 1 keeps
    // its low 32 bits, giving 1, and a 0x prefix reads as hexadecimal. Enabled and Visible switch
    // off only for the forms NO, n, fAlSe and N.
    const std::vector<Case> cases = {
        {"W and H beat Width and Height",
         {{"X", "5"}, {"Y", "6"}, {"W", "70"}, {"H", "80"}, {"Width", "1"}, {"Height", "2"}},
         {5, 6, 70, 80}},
        {"Width and Height without W", {{"Width", "30"}, {"Height", "40"}, {"H", "9"}}, {0, 0, 30, 40}},
        {"missing attributes read as 0", {}, {0, 0, 0, 0}},
        {"blanks and signs", {{"X", " 12"}, {"Y", "-3"}, {"W", "7px"}, {"H", "x"}}, {12, -3, 7, 0}},
        {"ID in 32 bits", {{"ID", "4294967297"}}, {0, 0, 0, 0, 1}},
        {"ID negative and hexadecimal", {{"ID", "-5"}}, {0, 0, 0, 0, -5}},
        {"ID with prefix", {{"ID", "0x10"}}, {0, 0, 0, 0, 16}},
        {"Flags 1 hides", {{"Flags", "1"}}, {0, 0, 0, 0, 0, Component::kHidden}},
        {"state bits of Flags are ignored", {{"Flags", "126"}}, {0, 0, 0, 0, 0, 0x12, false}},
        {"Flags cannot mark deleted", {{"Flags", "64"}}, {0, 0, 0, 0, 0, 0}},
        {"Enabled NO", {{"Enabled", "NO"}}, {0, 0, 0, 0, 0, Component::kDisabled, false}},
        {"Enabled n", {{"Enabled", "n"}}, {0, 0, 0, 0, 0, Component::kDisabled, false}},
        {"Enabled fAlSe", {{"Enabled", "fAlSe"}}, {0, 0, 0, 0, 0, Component::kDisabled, false}},
        {"Enabled 0", {{"Enabled", "0"}}, {0, 0, 0, 0}},
        {"Enabled off", {{"Enabled", "off"}}, {0, 0, 0, 0}},
        {"Enabled empty", {{"Enabled", ""}}, {0, 0, 0, 0}},
        {"Enabled NOPE", {{"Enabled", "NOPE"}}, {0, 0, 0, 0}},
        {"Visible N", {{"Visible", "N"}}, {0, 0, 0, 0, 0, Component::kHidden}},
        {"Visible yes", {{"Visible", "yes"}}, {0, 0, 0, 0}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // The component starts from non-zero values, so each case shows that ParseXML overwrites
        // every checked field, with 0 or empty when the attribute is missing.
        Component component(99, 99, 99, 99, "old", 42);
        const XMLElement element = ElementWith(test.attributes);
        component.ParseXML(&element, nullptr);
        EXPECT_EQ(component.Position().x, test.expected.x);
        EXPECT_EQ(component.Position().y, test.expected.y);
        EXPECT_EQ(component.Width(), test.expected.width);
        EXPECT_EQ(component.Height(), test.expected.height);
        EXPECT_EQ(component.ID(), test.expected.id);
        EXPECT_EQ(component.Flags(), test.expected.flags);
        EXPECT_EQ(component.IsEnabled(), test.expected.enabled);
        EXPECT_EQ(component.HottipID(), 0);
        EXPECT_EQ(component.TextAlignment(), 0);
        EXPECT_EQ(component.Edge(), 0);
        EXPECT_EQ(component.Caption(), "");
    }
}

TEST(ComponentXMLTest, FlagsFromADocumentKeepTheStateBitsOfTheComponent)
{
    TestRoot root;
    Component* const component = new Component(1);
    root.Add(component);
    // Focus sets kHasFocus, and Flags from the document adds kTabStop without clearing that bit.
    root.SetFocus(component);
    const XMLElement element = ElementWith({{"Flags", "128"}});
    component->ParseXML(&element, nullptr);
    EXPECT_EQ(component->Flags(), Component::kTabStop | Component::kHasFocus);
}

TEST(ComponentXMLTest, EdgeStyleAndTheClientRectangle)
{
    Component component(1);
    const XMLElement element = ElementWith(
        {{"W", "100"}, {"H", "50"}, {"Edge", "4"}, {"Style", "0x30"}, {"TextAlignment", "5"}, {"HottipID", "8"}});
    component.ParseXML(&element, nullptr);
    EXPECT_EQ(component.Edge(), 4);
    EXPECT_EQ(component.Style(), 0x30);
    EXPECT_EQ(component.TextAlignment(), 5);
    EXPECT_EQ(component.HottipID(), 8);
    // Edge 4 is 2 wide, so the 100-wide client rectangle runs from 2 to 98.
    EXPECT_EQ(component.ClientRectangle().left, 2);
    EXPECT_EQ(component.ClientRectangle().right, 98);

    Component styled(1);
    styled.ModifyStyle(0x7, 0);
    const XMLElement noStyle = ElementWith({});
    styled.ParseXML(&noStyle, nullptr);
    EXPECT_EQ(styled.Style(), 0x7) << "Style is applied only when present";
    // ParseXML is called with a null element, and the test expects it to return normally.
    styled.ParseXML(nullptr, nullptr);
}

TEST(ComponentXMLTest, ColourDigitsAndPrefixes)
{
    struct Case {
        const char* attribute;
        const char* value;
        int index;
        uint32_t colour;
    };
    // Eight hex digits keep their alpha, six give alpha 0, and a 0x or # prefix is accepted. An
    // unreadable value still marks the colour as set, with value 0.
    const std::vector<Case> cases = {
        {"Color.Menu", "80112233", 4, 0x80112233u},
        {"Color.Window", "112233", 5, 0x00112233u},
        {"Color.3dLight", "0xFF000001", 22, 0xFF000001u},
        {"Color.HotlightText", "#ff00ff00", 33, 0xFF00FF00u},
        {"Color.Scrollbar", "zz", 0, 0u},
        {"Color.NCArea", "FFFFFFFF", 30, 0xFFFFFFFFu},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.attribute);
        Component component(1);
        const XMLElement element = ElementWith({{test.attribute, test.value}});
        component.ParseXML(&element, nullptr);
        EXPECT_EQ(component.Color(test.index), test.colour);
        EXPECT_TRUE(component.IsColorSet(test.index));
        // No other colour slot is marked as set.
        for (int other = 0; other < Component::kColorCount; ++other) {
            if (other != test.index) {
                EXPECT_FALSE(component.IsColorSet(other)) << other;
            }
        }
    }
    Component component(1);
    // The name differs only in letter case, so no colour is set.
    const XMLElement defaultsKey = ElementWith({{"Color.MENU", "80112233"}});
    component.ParseXML(&defaultsKey, nullptr);
    EXPECT_FALSE(component.IsColorSet(4)) << "names are matched with their letter case";
    // Index 34 reads as 0, and index -1 reads as not set.
    EXPECT_EQ(component.Color(34), 0u);
    EXPECT_FALSE(component.IsColorSet(-1));
}

TEST(ComponentXMLTest, ToXMLWritesItsAttributeSet)
{
    Component component(3, 4, 50, 60, "Play", 12);
    component.SetHottipID(7);
    component.ModifyEdge(Component::kSunkenEdge, 0);
    component.ModifyStyle(0x10, 0);
    component.ModifyFlags(Component::kTabStop, 0);
    component.Enable(false);
    component.SetColor(4, 0xFF123456u, false);
    XMLElement element("Component");
    component.ToXML(&element);
    // ToXML writes exactly these attributes in this order. Edge and Style are the values set
    // above, written in decimal. Flags 130 carries the tab stop and the disabled state.
    // TextAlignment is 15 on a component that never set it.
    const Attributes expected = {
        {"ID", "12"},  {"HottipID", "7"}, {"Class", "Component"}, {"X", "3"},
        {"Y", "4"},    {"Width", "50"},   {"Height", "60"},       {"Caption", "Play"},
        {"Edge", "1"}, {"Style", "16"},   {"Flags", "130"},       {"TextAlignment", "15"},
    };
    Attributes written;
    for (size_t i = 0; i < element.AttributeCount(); ++i) {
        written.emplace_back(element.AttributeName(i), element.AttributeValue(i));
    }
    EXPECT_EQ(written, expected);

    // A Class attribute already on the element is left as it is.
    XMLElement classed("Component");
    classed.SetAttribute("Class", "GUI.Component");
    component.ToXML(&classed);
    EXPECT_EQ(classed.Attribute("Class"), "GUI.Component");

    // Reading the written element back restores the width, the caption and the disabled state.
    Component reread(1);
    reread.ParseXML(&element, nullptr);
    EXPECT_EQ(reread.Width(), 50);
    EXPECT_EQ(reread.Caption(), "Play");
    EXPECT_FALSE(reread.IsEnabled()) << "the disabled state travels in Flags";
}

}  // namespace
