/*
 * Checks the layer's path and text conversions. ToLinuxPath maps drive Z and either separator to a
 * Linux path, and where folders exist it matches each component to its letter case on disk.
 * ToWindowsPath maps back under Z:, and the Latin-1 helpers convert to and from UTF-8 and compare
 * without regard to case. The table tests use a root that does not exist, so they see only the
 * plain mapping. The ScratchFolder tests build real files through FolderTest.
 */
#include "win32/layer.h"

#include "FolderTest.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct PathCase {
    const char* windows;
    const char* linux;
};

// The rows cover mixed separators, doubled separators collapsed, a trailing separator kept, and Z:
// without a slash giving a relative path. Another drive, a UNC path or empty input gives an empty
// result.
class PathConversion : public ::testing::TestWithParam<PathCase> {};

TEST_P(PathConversion, ConvertsWithoutLookup)
{
    EXPECT_EQ(win32layer::ToLinuxPath(GetParam().windows), GetParam().linux);
}

// Paths below a folder that does not exist, so no letter-case lookup applies.
INSTANTIATE_TEST_SUITE_P(
    Table, PathConversion,
    ::testing::Values(PathCase{"Z:\\nonexistent-root\\a\\b.txt", "/nonexistent-root/a/b.txt"},
                      PathCase{"z:/nonexistent-root/a", "/nonexistent-root/a"},
                      PathCase{"Z:\\nonexistent-root/mixed\\seps", "/nonexistent-root/mixed/seps"},
                      PathCase{"\\nonexistent-root\\x", "/nonexistent-root/x"},
                      PathCase{"Z:\\nonexistent-root\\\\double", "/nonexistent-root/double"},
                      PathCase{"Z:\\nonexistent-root\\dir\\", "/nonexistent-root/dir/"}, PathCase{"Z:\\", "/"},
                      PathCase{"nonexistent-rel\\file.txt", "nonexistent-rel/file.txt"},
                      PathCase{"Z:nonexistent-rel", "nonexistent-rel"},
                      PathCase{"Z:\\nonexistent-root\\M\xFCller", "/nonexistent-root/M\xC3\xBCller"},
                      PathCase{"C:\\Windows", ""}, PathCase{"\\\\server\\share", ""}, PathCase{"", ""}));

// A fresh folder whose real components the letter-case lookup walks.
class ScratchFolder : public testsupport::FolderTest {
protected:
    const std::string& Root() const { return folder_.Path(); }
    // The scratch root in Windows form, so each lookup starts from a path that exists.
    std::string WindowsRoot() const { return win32layer::ToWindowsPath(Root()); }
};

TEST_F(ScratchFolder, FindsComponentsInAnotherLetterCase)
{
    MakeFolder("Data");
    Write("Data/Level1.TXT", "");
    // Each component is matched against the disk without regard to case, and the result uses the
    // spelling on disk.
    EXPECT_EQ(win32layer::ToLinuxPath(WindowsRoot() + "\\DATA\\level1.txt"), Root() + "/Data/Level1.TXT");
}

TEST_F(ScratchFolder, ExactNameWinsOverOtherCase)
{
    Write("file", "");
    Write("FILE", "");
    // With both spellings present, the exact match is taken rather than any case-insensitive one.
    EXPECT_EQ(win32layer::ToLinuxPath(WindowsRoot() + "\\FILE"), Root() + "/FILE");
}

TEST_F(ScratchFolder, MissingComponentKeepsTheRestAsGiven)
{
    MakeFolder("Sub");
    // "sub" resolves to Sub on disk. New does not exist, so it and everything after it keep the
    // spelling given.
    EXPECT_EQ(win32layer::ToLinuxPath(WindowsRoot() + "\\sub\\New\\Name.cfg"), Root() + "/Sub/New/Name.cfg");
}

TEST_F(ScratchFolder, Latin1NameMatchesItsUtf8FileInAnotherCase)
{
    Write("\xC3\x9C"
          "ber.txt",
          "");  // "Über.txt" in UTF-8
    // The Latin-1 component is converted to UTF-8 for the lookup, and case folding applies to the
    // accented letter as well.
    EXPECT_EQ(win32layer::ToLinuxPath(WindowsRoot() + "\\\xFC"
                                                      "ber.TXT"),
              Root() + "/\xC3\x9C"
                       "ber.txt");
}

TEST(WindowsPath, ShowsRootAsDriveZ)
{
    EXPECT_EQ(win32layer::ToWindowsPath("/home/u/bin"), "Z:\\home\\u\\bin");
    EXPECT_EQ(win32layer::ToWindowsPath("/"), "Z:\\");
    EXPECT_EQ(win32layer::ToWindowsPath("rel/x"), "rel\\x");
    EXPECT_EQ(win32layer::ToWindowsPath("/M\xC3\xBCller"), "Z:\\M\xFCller");
}

TEST(Latin1Text, RoundTripsThroughUtf8AndDropsOtherCharacters)
{
    std::string all;
    for (int c = 1; c < 256; ++c) {
        all += static_cast<char>(c);
    }
    // Each nonzero byte value survives the trip through UTF-8 and back unchanged.
    EXPECT_EQ(win32layer::Utf8ToLatin1(win32layer::Latin1ToUtf8(all)), all);
    EXPECT_EQ(win32layer::Utf8ToLatin1("a\xE2\x82\xAC"
                                       "b"),
              "ab");  // euro sign
    EXPECT_EQ(win32layer::Utf8ToLatin1("a\xF0\x9F\x98\x80"
                                       "b"),
              "ab");  // emoji
    EXPECT_EQ(win32layer::Utf8ToLatin1("a\x80\xC3"
                                       "b"),
              "ab");  // malformed
}

TEST(Latin1Text, FoldsLettersAsWindowsCompares)
{
    EXPECT_TRUE(win32layer::EqualsIgnoreCase("Tracewell V2", "TRACEWELL v2"));
    // Case folding covers accented Latin-1 letters, but the two signs in the next check are not
    // letters and do not fold.
    EXPECT_TRUE(win32layer::EqualsIgnoreCase("\xC4\xD6\xDC", "\xE4\xF6\xFC"));
    EXPECT_FALSE(win32layer::EqualsIgnoreCase("\xD7", "\xF7"));  // multiplication and division signs
    // A string does not equal a longer string it is a prefix of.
    EXPECT_FALSE(win32layer::EqualsIgnoreCase("abc", "abcd"));
}

}  // namespace
