/*
 * Checks WindowsKeyToKeyNumber against a complete expected table. Every code from -1 to 256 is
 * looked up: listed codes must give their number and every other code must give 0.
 */
#include "framework/input/WindowsKeyTable.h"

#include <gtest/gtest.h>

#include <map>

namespace {

// Every Windows code that has a key number; all others give 0.
std::map<int, int> ExpectedKeys()
{
    std::map<int, int> keys = {
        {8, 14},   {9, 15},   {13, 28},  {16, 42},   {17, 29},  {18, 56},  {27, 1},   {32, 57},  {33, 201}, {34, 209},
        {35, 207}, {36, 199}, {37, 203}, {38, 200},  {39, 205}, {40, 208}, {45, 210}, {46, 211}, {48, 11},  {96, 82},
        {97, 79},  {98, 80},  {99, 81},  {100, 75},  {101, 76}, {102, 77}, {103, 71}, {104, 72}, {105, 73}, {106, 55},
        {107, 78}, {109, 74}, {110, 52}, {111, 181}, {122, 87}, {123, 88}, {144, 69}, {145, 70}, {186, 26}, {187, 27},
        {188, 51}, {189, 12}, {190, 52}, {191, 43},  {192, 39}, {220, 41}, {221, 13}, {222, 40}, {226, 86},
    };
    for (int digit = 1; digit <= 9; ++digit) {
        // For example, '1' is code 49 and maps to 2, and '9' is code 57 and maps to 10. Code 48
        // for '0' is in the list above.
        keys['0' + digit] = 1 + digit;  // '1' to '9' are keys 2 to 10
    }
    for (int function = 0; function < 10; ++function) {
        // Code 112 maps to 59 and code 121 maps to 68; codes 122 and 123 are listed separately
        // above.
        keys[112 + function] = 59 + function;  // F1 to F10
    }
    const char* const letters = "ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    const int letterKeys[26] = {30, 48, 46, 32, 18, 33, 34, 35, 23, 36, 37, 38, 50,
                                49, 24, 25, 16, 19, 31, 20, 22, 47, 17, 45, 21, 44};
    for (int i = 0; i < 26; ++i) {
        // letterKeys lines up with letters by position: 'A' (65) gives 30 and 'Z' (90) gives 44.
        keys[letters[i]] = letterKeys[i];
    }
    return keys;
}

TEST(WindowsKeyTableTest, EveryCodeGivesItsKeyNumberAndOnlyListedCodesHaveOne)
{
    const std::map<int, int> expected = ExpectedKeys();
    // The 49 listed codes plus 9 digits, 10 function codes and 26 letters make 94, so a key
    // written twice would make the count fail.
    ASSERT_EQ(expected.size(), 94u);
    // -1 and 256 probe one step past each end of the byte range.
    for (int code = -1; code <= 256; ++code) {
        const auto found = expected.find(code);
        const int key = found == expected.end() ? 0 : found->second;
        EXPECT_EQ(Vantor::WindowsKeyToKeyNumber(code), key) << "Windows code " << code;
    }
}

}  // namespace
