// One attribute of an XML element. The value is kept in escaped form (see
// XMLElement::SetAttribute), exactly as the writer puts it between quotes.
#pragma once

#include <string>

namespace Osk::Strings {

struct XMLAttribute {
    XMLAttribute(const std::string& attributeName, const std::string& escapedValue)
        : name(attributeName), value(escapedValue)
    {}

    std::string name;
    std::string value;
};

}  // namespace Osk::Strings
