#include "Common/text/CompareNoCase.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Osk::Strings::CompareNoCase;

TEST(CompareNoCase, OrdersWithoutRegardToAsciiCase)
{
    struct Case {
        std::string a;
        std::string b;
        int expected;
    };
    const Case cases[] = {
        {"data\\Level1.txt", "DATA\\LEVEL1.TXT", 0},
        {"", "", 0},
        {"abc", "ABD", -1},
        {"b", "A", 1},
        {"read", "README", -1},  // a prefix is smaller
        {"README", "read", 1},
        {"\xE9", "a", -1},    // bytes compare as signed values
        {"\xE9", "\xC9", 1},  // Latin-1 letters keep their case
        {"[", "a", 1},        // "a" is compared as "A", which lies below "["
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.expected) << c.a << " / " << c.b;
    }
}

}  // namespace
