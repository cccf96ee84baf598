// One attribute of an XML element. The value is kept in escaped form (see
// XMLElement::SetAttribute), exactly as the writer puts it between quotes.
#pragma once

#include <string>
#include <utility>

namespace Osk::Strings {

struct XMLAttribute {
    XMLAttribute(std::string attributeName, std::string escapedValue)
        : name(std::move(attributeName)), value(std::move(escapedValue))
    {}

    std::string name;
    std::string value;
};

}  // namespace Osk::Strings
