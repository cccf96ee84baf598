// One attribute of an XML element. The value is kept in escaped form (see
// XMLElement::SetAttribute), exactly as the writer puts it between quotes.
#pragma once

#include <string>
#include <string_view>

namespace Osk::Strings {

struct XMLAttribute {
    XMLAttribute(std::string_view attributeName, std::string_view escapedValue)
        : name(attributeName), value(escapedValue)
    {}

    std::string name;
    std::string value;
};

}  // namespace Osk::Strings
