// Compact descriptions of XML trees for the tests: an element is written as
// type[name=value ...]{content|cdata}(children ...), a document as its
// top-level elements separated by blanks.
#pragma once

#include "Common/xml/XML.h"

#include <string>

// Builds the compact form recursively: the type, then the attributes in stored order inside
// brackets, then Content(false) in braces with |cdata added for a CDATA element even when its
// content is empty, then the children in parentheses.
inline std::string Describe(const Osk::Strings::XMLElement& element)
{
    std::string text = element.Type();
    if (element.AttributeCount() > 0) {
        text += "[";
        for (size_t i = 0; i < element.AttributeCount(); ++i) {
            text += (i > 0 ? " " : "") + element.AttributeName(i) + "=" + element.AttributeValue(i);
        }
        text += "]";
    }
    if (!element.Content(false).empty() || element.IsCDATA()) {
        text += "{" + element.Content(false) + (element.IsCDATA() ? "|cdata" : "") + "}";
    }
    if (element.ChildCount() > 0) {
        text += "(";
        for (Osk::Strings::XMLElement::iterator it(element.FirstChild());
             it != Osk::Strings::XMLElement::iterator::End(); ++it) {
            // A blank goes before every child except the one that is the same pointer as
            // FirstChild.
            text += (*it == element.FirstChild() ? "" : " ") + Describe(**it);
        }
        text += ")";
    }
    return text;
}

inline std::string Describe(const Osk::Strings::XML& document)
{
    std::string text;
    for (Osk::Strings::XMLElement::iterator it = document.Elements(); it != document.ElementsEnd(); ++it) {
        // A top-level entry with an empty type shows as its braces alone, for example {!DOCTYPE
        // root}.
        text += (*it == document.FirstElement() ? "" : " ") + Describe(**it);
    }
    return text;
}

// Passes the size along with the data, so the text needs no terminating zero; the result is
// LoadFromMemory's.
inline bool LoadText(Osk::Strings::XML& document, const std::string& text)
{
    return document.LoadFromMemory(text.data(), text.size());
}
