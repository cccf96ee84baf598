/*
 * Translates Windows virtual-key codes to key numbers through a 240-entry array that is built at
 * compile time from a sparse list of pairs.
 */
#include "framework/input/WindowsKeyTable.h"

#include <array>
#include <cstdint>

namespace Vantor {

namespace {

constexpr int kTableSize = 240;

// Both fields fit in a byte: every code in the list is below 240, and every key number is below
// 256.
struct CodeKey {
    uint8_t windowsCode;
    uint8_t keyNumber;
};

// Keys of the same order run together: '0' to '9', the letters, the numeric
// pad, F1 to F12. The numeric-pad decimal point gives the period key.
constexpr CodeKey kCodes[] = {
    {8, 14},   {9, 15},   {13, 28},  {16, 42},  {17, 29},  {18, 56},  {27, 1},   {32, 57},  {33, 201},  {34, 209},
    {35, 207}, {36, 199}, {37, 203}, {38, 200}, {39, 205}, {40, 208}, {45, 210}, {46, 211}, {48, 11},   {49, 2},
    {50, 3},   {51, 4},   {52, 5},   {53, 6},   {54, 7},   {55, 8},   {56, 9},   {57, 10},  {65, 30},   {66, 48},
    {67, 46},  {68, 32},  {69, 18},  {70, 33},  {71, 34},  {72, 35},  {73, 23},  {74, 36},  {75, 37},   {76, 38},
    {77, 50},  {78, 49},  {79, 24},  {80, 25},  {81, 16},  {82, 19},  {83, 31},  {84, 20},  {85, 22},   {86, 47},
    {87, 17},  {88, 45},  {89, 21},  {90, 44},  {96, 82},  {97, 79},  {98, 80},  {99, 81},  {100, 75},  {101, 76},
    {102, 77}, {103, 71}, {104, 72}, {105, 73}, {106, 55}, {107, 78}, {109, 74}, {110, 52}, {111, 181}, {112, 59},
    {113, 60}, {114, 61}, {115, 62}, {116, 63}, {117, 64}, {118, 65}, {119, 66}, {120, 67}, {121, 68},  {122, 87},
    {123, 88}, {144, 69}, {145, 70}, {186, 26}, {187, 27}, {188, 51}, {189, 12}, {190, 52}, {191, 43},  {192, 39},
    {220, 41}, {221, 13}, {222, 40}, {226, 86},
};

// Codes not in the list stay 0, the no-key number. A code listed twice would keep its later entry.
constexpr std::array<uint8_t, kTableSize> BuildTable()
{
    std::array<uint8_t, kTableSize> table{};
    for (const CodeKey& entry : kCodes) {
        table[entry.windowsCode] = entry.keyNumber;
    }
    return table;
}

constexpr std::array<uint8_t, kTableSize> kKeyOfCode = BuildTable();

}  // namespace

// The bounds check comes first, so negative codes and codes from 240 give 0. Code 65 gives 30.
int WindowsKeyToKeyNumber(int windowsCode)
{
    if (windowsCode < 0 || windowsCode >= kTableSize) {
        return 0;
    }
    return kKeyOfCode[windowsCode];
}

}  // namespace Vantor
