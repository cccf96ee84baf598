/*
 * Tests the layer's environment calls against the process environment. SetEnvironmentVariableA
 * stores a Latin-1 value that getenv then sees as UTF-8, and GetEnvironmentVariableA converts it
 * back and matches names in any letter case. Sizes are reported without the terminator on success
 * and with it when the buffer is short; invalid names are refused.
 */
#include "win32/win32.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

namespace {

TEST(EnvironmentVariables, SetGetAndDelete)
{
    ASSERT_TRUE(SetEnvironmentVariableA("TARNEL_TEST_VARIABLE", "Gr\xF6\xDF"
                                                                "e"));
    EXPECT_STREQ(std::getenv("TARNEL_TEST_VARIABLE"), "Gr\xC3\xB6\xC3\x9F"
                                                      "e");  // UTF-8 for Linux
    char value[16];
    // On success the length without the terminator is returned: 5 for a five-character value.
    EXPECT_EQ(GetEnvironmentVariableA("TARNEL_TEST_VARIABLE", value, sizeof value), 5u);
    EXPECT_STREQ(value, "Gr\xF6\xDF"
                        "e");
    EXPECT_EQ(GetEnvironmentVariableA("tarnel_test_variable", value, sizeof value), 5u);  // any letter case

    // A null value removes the variable.
    ASSERT_TRUE(SetEnvironmentVariableA("TARNEL_TEST_VARIABLE", nullptr));
    EXPECT_EQ(std::getenv("TARNEL_TEST_VARIABLE"), nullptr);
    SetLastError(0);
    EXPECT_EQ(GetEnvironmentVariableA("TARNEL_TEST_VARIABLE", value, sizeof value), 0u);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ENVVAR_NOT_FOUND));
}

TEST(EnvironmentVariables, SmallBufferGetsTheSizeNeededAndNothingWritten)
{
    ASSERT_TRUE(SetEnvironmentVariableA("TARNEL_TEST_VARIABLE", "12345"));
    char value[5] = {'x', 'x', 'x', 'x', 'x'};
    // "12345" needs 6 bytes with its terminator, one more than the buffer. The needed size comes
    // back and the buffer is left unwritten.
    EXPECT_EQ(GetEnvironmentVariableA("TARNEL_TEST_VARIABLE", value, sizeof value), 6u);
    EXPECT_EQ(value[0], 'x');
    EXPECT_EQ(GetEnvironmentVariableA("TARNEL_TEST_VARIABLE", nullptr, 0), 6u);
    SetEnvironmentVariableA("TARNEL_TEST_VARIABLE", nullptr);
}

TEST(EnvironmentVariables, BadNamesAreRefused)
{
    EXPECT_FALSE(SetEnvironmentVariableA("", "x"));
    EXPECT_FALSE(SetEnvironmentVariableA("A=B", "x"));
    EXPECT_FALSE(SetEnvironmentVariableA(nullptr, "x"));
    // Only the last refusal, the null name, has its error code checked.
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
}

}  // namespace
