// The known-type table is shared by the whole process, so every test defines
// type names of its own.
#include "Common/xml/XML.h"

#include "LogCapture.h"
#include "XMLTestHelpers.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

using Osk::Strings::XML;
using Osk::Strings::XMLElement;

// A "<prefix>Unit" element with one "<prefix>Part" child, an attribute "kind"
// whose type enumerates "a" and "b", and an attribute "note" whose type has no
// enumeration.
std::string UnitSchema(const std::string& prefix)
{
    // The schema ends with an instance of its own Unit element, placed after the definitions. In
    // schema mode it loads only because its type is already registered by the time it is read.
    return "<?xml version='1.0'?>\r\n"
           "<xs:schema>\r\n"
           "  <xs:simpleType name='" +
           prefix +
           "Kind'>\r\n"
           "    <xs:restriction><xs:enumeration value='a'/><xs:enumeration value='b'/></xs:restriction>\r\n"
           "  </xs:simpleType>\r\n"
           "  <xs:simpleType name='" +
           prefix +
           "Free'><xs:restriction/></xs:simpleType>\r\n"
           "  <xs:element name='" +
           prefix +
           "Unit'>\r\n"
           "    <xs:complexType>\r\n"
           "      <xs:sequence><xs:element name='" +
           prefix +
           "Part'/></xs:sequence>\r\n"
           "      <xs:attribute name='kind' type='" +
           prefix +
           "Kind'/>\r\n"
           "      <xs:attribute name='note' type='" +
           prefix +
           "Free'/>\r\n"
           "    </xs:complexType>\r\n"
           "  </xs:element>\r\n"
           "  <" +
           prefix +
           "Unit kind='b'/>\r\n"
           "</xs:schema>\r\n";
}

TEST(XMLSchemaTest, WithoutSchemaModeEveryTypeIsAcceptedAndNothingRegistered)
{
    XML document;
    // A document built with the default constructor is not in schema mode.
    EXPECT_FALSE(document.IsSchemaMode());
    ASSERT_TRUE(LoadText(document, UnitSchema("Plain")));
    // Outside schema mode IsKnownType accepts any element, and reading definitions registers
    // nothing, so neither lookup finds PlainUnit.
    EXPECT_TRUE(document.IsKnownType(document.FindByType("PlainUnit")));
    EXPECT_EQ(XML::TypeDefinition("PlainUnit"), nullptr);
    EXPECT_EQ(XML::CreateElement("PlainUnit"), nullptr);
}

TEST(XMLSchemaTest, DefinitionsRegisterAsTheyAreReadAndServeOtherDocuments)
{
    // Passing true turns on schema mode, in which each definition is registered as it is read.
    XML schema(true);
    LogCapture log;
    ASSERT_TRUE(LoadText(schema, UnitSchema("Reg")));
    // The simple types, the Unit element and the Part element nested in its sequence are each
    // registered.
    EXPECT_TRUE(log.Contains("AddKnownType RegKind"));
    EXPECT_TRUE(log.Contains("AddKnownType RegUnit"));
    EXPECT_TRUE(log.Contains("AddKnownType RegPart"));
    // The registered definition is the xs:element element inside the schema document itself,
    // compared by pointer, not a copy of it.
    EXPECT_EQ(XML::TypeDefinition("RegUnit"), schema.FindByType("xs:element"));

    XML other(true);
    // A separate document in schema mode accepts Unit and Part through the shared table.
    EXPECT_TRUE(LoadText(other, "<RegUnit><RegPart/></RegUnit>"));
}

TEST(XMLSchemaTest, UnknownTypesAreRejectedInSchemaMode)
{
    XML schema(true);
    // The first load of a valid schema succeeds; the same document is then reused for the failing
    // loads.
    EXPECT_TRUE(LoadText(schema, "<?xml version='1.0'?><xs:schema/>"));
    LogCapture log;
    // EarlyUnit is used before the xs:element that defines it, so it is unknown when it is read.
    EXPECT_FALSE(LoadText(schema, "<EarlyUnit/><xs:element name='EarlyUnit'/>"));
    EXPECT_EQ(log.Lines(),
              (std::vector<std::string>{"Unknown element type EarlyUnit", "Error parsing tag (EarlyUnit/)"}));
    // A definition used before it comes is unknown too.
    EXPECT_FALSE(LoadText(schema, "<xs:schema><LateUnit/><xs:element name='LateUnit'/></xs:schema>"));
}

TEST(XMLSchemaTest, ElementsWithoutANameDefineNothing)
{
    XML schema(true);
    // An xs:element with no name or an empty name registers no type, and neither does an
    // xs:attribute.
    ASSERT_TRUE(
        LoadText(schema, "<xs:schema><xs:element/><xs:element name=''/><xs:attribute name='Attr'/></xs:schema>"));
    const std::unique_ptr<XMLElement> unnamed(new XMLElement(""));
    EXPECT_FALSE(schema.IsKnownType(unnamed.get()));
    const std::unique_ptr<XMLElement> attribute(new XMLElement("Attr"));
    EXPECT_FALSE(schema.IsKnownType(attribute.get()));
    // A null element is not a known type.
    EXPECT_FALSE(schema.IsKnownType(nullptr));
}

TEST(XMLSchemaTest, CreateElementFillsChildrenAndAttributeDefaultsFromTheDefinition)
{
    XML schema(true);
    ASSERT_TRUE(LoadText(schema, UnitSchema("Made")));
    // CreateElement builds a new element from the registered definition, and the caller owns it.
    const std::unique_ptr<XMLElement> unit(XML::CreateElement("MadeUnit"));
    ASSERT_NE(unit, nullptr);
    // kind gets the first enumerated value a, not the b used by the schema's instance. note, whose
    // type has no enumeration, gets an empty value but still exists, and MadePart comes from the
    // sequence.
    EXPECT_EQ(Describe(*unit), "MadeUnit[kind=a note=](MadePart)");
    EXPECT_EQ(unit->FirstChild()->Parent(), unit.get());
    EXPECT_TRUE(unit->HasAttribute("note"));

    // A schema keyword is not a registered definition, so nothing is created for it.
    EXPECT_EQ(XML::CreateElement("xs:sequence"), nullptr);
    EXPECT_EQ(XML::CreateElement("NeverDefined"), nullptr);
}

TEST(XMLSchemaTest, ADeletedDefinitionIsForgottenButItsNameStaysKnown)
{
    {
        XML schema(true);
        ASSERT_TRUE(LoadText(schema, UnitSchema("Gone")));
        ASSERT_NE(XML::TypeDefinition("GoneUnit"), nullptr);
    }
    // Destroying the schema document drops the definitions it held, so lookup and creation fail
    // afterwards.
    EXPECT_EQ(XML::TypeDefinition("GoneUnit"), nullptr);
    EXPECT_EQ(XML::CreateElement("GoneUnit"), nullptr);
    XML other(true);
    // The name itself stays registered, so a later document in schema mode still accepts GoneUnit.
    EXPECT_TRUE(LoadText(other, "<GoneUnit/>"));
}

TEST(XMLSchemaTest, InsertElementRegistersTheDefinitionItInserts)
{
    XML schema(true);
    XMLElement* definition = new XMLElement("xs:element");
    definition->SetAttribute("name", "InsertedUnit");
    definition->AddChild(new XMLElement("xs:element"));
    definition->FirstChild()->SetAttribute("name", "InsertedPart");
    // Inserting a definition built by hand registers it and its nested element, just as reading
    // one does.
    schema.InsertElement(nullptr, definition);
    const std::unique_ptr<XMLElement> unit(XML::CreateElement("InsertedUnit"));
    ASSERT_NE(unit, nullptr);
    // The created element's children follow the nested definitions.
    EXPECT_EQ(Describe(*unit), "InsertedUnit(InsertedPart)");
}

}  // namespace
