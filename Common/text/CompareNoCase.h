// Three-way comparison of two 8-bit texts without regard to ASCII letter
// case, for name lookups such as the entries of an archive.
#pragma once

#include <string>

namespace Osk::Strings {

// -1, 0 or 1. Both bytes are upper-cased in the classic "C" locale and
// compared as signed 8-bit values; when one text is a prefix of the other
// the shorter is smaller.
int CompareNoCase(const std::string& a, const std::string& b);

}  // namespace Osk::Strings
