#include "win32/layer.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <string>

namespace {

struct PathCase {
    const char* windows;
    const char* linux;
};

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

class ScratchFolder : public ::testing::Test {
protected:
    void SetUp() override
    {
        char pattern[] = "/tmp/pathconv-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        root_ = pattern;
    }
    void TearDown() override
    {
        std::string command = "rm -rf '" + root_ + "'";
        ASSERT_EQ(std::system(command.c_str()), 0);
    }
    void MakeFile(const std::string& relative)
    {
        const int fd = open((root_ + "/" + relative).c_str(), O_CREAT | O_WRONLY, 0600);
        ASSERT_GE(fd, 0);
        close(fd);
    }
    std::string root_;
};

TEST_F(ScratchFolder, FindsComponentsInAnotherLetterCase)
{
    ASSERT_EQ(mkdir((root_ + "/Data").c_str(), 0700), 0);
    MakeFile("Data/Level1.TXT");
    const std::string windows = win32layer::ToWindowsPath(root_) + "\\DATA\\level1.txt";
    EXPECT_EQ(win32layer::ToLinuxPath(windows), root_ + "/Data/Level1.TXT");
}

TEST_F(ScratchFolder, ExactNameWinsOverOtherCase)
{
    MakeFile("file");
    MakeFile("FILE");
    EXPECT_EQ(win32layer::ToLinuxPath(win32layer::ToWindowsPath(root_) + "\\FILE"), root_ + "/FILE");
}

TEST_F(ScratchFolder, MissingComponentKeepsTheRestAsGiven)
{
    ASSERT_EQ(mkdir((root_ + "/Sub").c_str(), 0700), 0);
    EXPECT_EQ(win32layer::ToLinuxPath(win32layer::ToWindowsPath(root_) + "\\sub\\New\\Name.cfg"),
              root_ + "/Sub/New/Name.cfg");
}

TEST_F(ScratchFolder, Latin1NameMatchesItsUtf8FileInAnotherCase)
{
    MakeFile("\xC3\x9C"
             "ber.txt");  // "Über.txt" in UTF-8
    EXPECT_EQ(win32layer::ToLinuxPath(win32layer::ToWindowsPath(root_) + "\\\xFC"
                                                                         "ber.TXT"),
              root_ + "/\xC3\x9C"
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
    EXPECT_TRUE(win32layer::EqualsIgnoreCase("\xC4\xD6\xDC", "\xE4\xF6\xFC"));
    EXPECT_FALSE(win32layer::EqualsIgnoreCase("\xD7", "\xF7"));  // multiplication and division signs
    EXPECT_FALSE(win32layer::EqualsIgnoreCase("abc", "abcd"));
}

}  // namespace
