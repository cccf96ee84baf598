/*
 * Walks both texts up to the shorter length and returns at the first pair that differs after
 * upper-casing, so byte 0xE9, read as signed -23, sorts before 'A'; otherwise the lengths decide.
 */
#include "Common/text/CompareNoCase.h"

#include "Common/text/StringHelpers.h"

#include <cstdint>

namespace Osk::Strings {

int CompareNoCase(const std::string& a, const std::string& b)
{
    const size_t common = a.size() < b.size() ? a.size() : b.size();
    for (size_t i = 0; i < common; ++i) {
        const auto left = static_cast<int8_t>(ToUpperChar(a[i]));
        const auto right = static_cast<int8_t>(ToUpperChar(b[i]));
        if (left != right) {
            return left < right ? -1 : 1;
        }
    }
    if (a.size() == b.size()) {
        return 0;
    }
    return a.size() < b.size() ? -1 : 1;
}

}  // namespace Osk::Strings
