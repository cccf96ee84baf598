// Schema mode of XML: the known-type check of the reader and the element
// templates built from "xs:element" and "xs:simpleType" definitions.
#include "Common/xml/XML.h"

#include "Common/services/DebugLog.h"
#include "Common/xml/XMLTypeTable.h"

namespace Osk::Strings {

// Registers each schema element name as a keyword with no definition, so that IsKnownType accepts
// schema documents themselves while TypeDefinition and CreateElement return null for these names;
// a schema definition registered later under the same name replaces the keyword entry.
void XML::RegisterSchemaKeywords()
{
    static const char* const kKeywords[] = {
        "xml",
        "xs:schema",
        "xs:include",
        "xs:element",
        "xs:attribute",
        "xs:attributeGroup",
        "xs:anyAttribute",
        "xs:annotation",
        "xs:documentation",
        "xs:restriction",
        "xs:extension",
        "xs:pattern",
        "xs:complexContent",
        "xs:simpleContent",
        "xs:complexType",
        "xs:simpleType",
        "xs:any",
        "xs:sequence",
        "xs:length",
        "xs:enumeration",
        "xs:totalDigits",
        "xs:fractionDigits",
        "xs:minInclusive",
        "xs:maxInclusive",
        "xs:minLength",
        "xs:maxLength",
    };
    for (const char* keyword : kKeywords) {
        XMLTypeTable::Instance().RegisterKeyword(keyword);
    }
}

// Only in schema mode, and only for "xs:element" and "xs:simpleType" elements with a non-empty
// name attribute; a later definition of the same name replaces the earlier one in the shared
// table.
void XML::AddKnownType(XMLElement* element)
{
    if (!schema_ || element == nullptr) {
        return;
    }
    if (element->Type() != "xs:element" && element->Type() != "xs:simpleType") {
        return;
    }
    const std::string name = element->Attribute("name");
    if (name.empty()) {
        return;
    }
    DebugLog("AddKnownType %s", name.c_str());
    XMLTypeTable::Instance().Register(name, element);
}

bool XML::IsKnownType(const XMLElement* element) const
{
    // Outside schema mode every element counts as known, even null.
    if (!schema_) {
        return true;
    }
    // Contains also holds for keywords and forgotten definitions, whose names stay in the table.
    return element != nullptr && XMLTypeTable::Instance().Contains(element->Type());
}

XMLElement* XML::TypeDefinition(const std::string& name) { return XMLTypeTable::Instance().Definition(name); }

// Null for unknown names, keywords and forgotten definitions; otherwise a new heap element without
// parent, owned by the caller.
XMLElement* XML::CreateElement(const std::string& name)
{
    const XMLElement* definition = TypeDefinition(name);
    if (definition == nullptr) {
        return nullptr;
    }
    XMLElement* element = new XMLElement(name, std::string());
    ApplyTypeDefinition(element, definition);
    return element;
}

void XML::ApplyTypeDefinition(XMLElement* target, const XMLElement* definition)
{
    if (target == nullptr || definition == nullptr) {
        return;
    }
    // Only direct children of the definition are read; anything that is neither an element nor an
    // attribute definition is passed through, so its children fill the same target: xs:element
    // name="a" > xs:complexType > xs:sequence > xs:element name="b" gives <a><b/></a>.
    for (XMLElement::iterator child(definition->FirstChild()); child != XMLElement::iterator::End(); ++child) {
        if (child->Type() == "xs:element") {
            XMLElement* element = new XMLElement(child->Attribute("name"), std::string());
            ApplyTypeDefinition(element, *child);
            target->AddChild(element);
        } else if (child->Type() == "xs:attribute") {
            // The default is the first enumeration value of the attribute's
            // simple type, searched within that type's subtree.
            std::string defaultValue;
            XMLElement* type = TypeDefinition(child->Attribute("type"));
            if (type != nullptr) {
                const size_t typeDepth = type->Depth();
                XMLElement::iterator walk(type);
                // NextInDocument climbs past the type's own subtree, so the walk stops at the
                // first node not deeper than the type: with the type at depth 2, its restriction
                // at 3 and enumerations at 4, the next depth-2 node ends the search.
                for (walk.NextInDocument(); walk != XMLElement::iterator::End() && walk->Depth() > typeDepth;
                     walk.NextInDocument()) {
                    if (walk->Type() == "xs:enumeration") {
                        defaultValue = walk->Attribute("value");
                        break;
                    }
                }
            }
            // An attribute whose type is unknown or has no enumeration gets the empty value.
            target->SetAttribute(child->Attribute("name"), defaultValue);
        } else {
            ApplyTypeDefinition(target, *child);
        }
    }
}

}  // namespace Osk::Strings
