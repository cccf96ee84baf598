/*
 * Checks the Path string helpers. Most come in a std::string and a std::u16string form that take
 * the set of characters counted as separators. Table tests run each case through both forms,
 * converting the 8-bit text to UTF-16 with W, so the two overloads must agree character for
 * character. The cases fix how drive roots, UNC heads, trailing separators, "." and ".." segments,
 * case and mixed slashes are treated.
 */
#include "Common/io/Path.h"

#include "Common/text/Convert.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

const std::string kSeps = "\\/";
const std::u16string kWideSeps = u"\\/";

// The table paths are plain ASCII, so each character becomes one UTF-16 unit.
std::u16string W(const std::string& text) { return Convert::ToUTF16(text); }

// One operation on one path, checked in its 8-bit and its 16-bit form.
struct OneArgCase {
    const char* operation;
    std::string (*narrow)(const std::string&, const std::string&);
    std::u16string (*wide)(const std::u16string&, const std::u16string&);
    const char* path;
    const char* expected;
};

class OneArgument : public ::testing::TestWithParam<OneArgCase> {};

TEST_P(OneArgument, NarrowAndWideAgree)
{
    const OneArgCase& c = GetParam();
    EXPECT_EQ(c.narrow(c.path, kSeps), c.expected) << c.operation << " of " << c.path;
    EXPECT_EQ(c.wide(W(c.path), kWideSeps), W(c.expected)) << c.operation << " of " << c.path;
}

// The same overloaded name is given twice, and the two pointer types in OneArgCase pick the narrow
// and the wide overload.
#define OP(name) #name, &Path::name, &Path::name

INSTANTIATE_TEST_SUITE_P(
    Split, OneArgument,
    ::testing::Values(OneArgCase{OP(RemoveFileSpec), "x.txt", "x.txt"},
                      OneArgCase{OP(RemoveFileSpec), "C:\\x.txt", "C:"},
                      OneArgCase{OP(RemoveFileSpec), "C:/a\\b/c.txt", "C:/a\\b"},
                      OneArgCase{OP(RemoveFileSpec), "\\\\server\\share", "\\\\server"},
                      OneArgCase{OP(FileName), "C:\\a\\b.txt", "b.txt"},
                      OneArgCase{OP(FileName), "C:\\a/b.txt", "b.txt"}, OneArgCase{OP(FileName), "C:\\a\\", ""},
                      OneArgCase{OP(FileName), "b.txt", "b.txt"}, OneArgCase{OP(NamePart), "a/b", "b"},
                      OneArgCase{OP(AddSeparator), "C:\\a", "C:\\a\\"},
                      OneArgCase{OP(AddSeparator), "C:\\a/", "C:\\a/"}, OneArgCase{OP(AddSeparator), "", "\\"},
                      OneArgCase{OP(RemoveSeparator), "C:\\a\\", "C:\\a"},
                      OneArgCase{OP(RemoveSeparator), "C:\\a\\\\", "C:\\a\\"}, OneArgCase{OP(RemoveSeparator), "", ""},
                      OneArgCase{OP(ParentDir), "C:\\a\\b\\", "C:\\a"}, OneArgCase{OP(ParentDir), "C:\\a", "C:"},
                      OneArgCase{OP(ParentDir), "C:\\", "C:\\"}, OneArgCase{OP(ParentDir), "abc", "abc"},
                      OneArgCase{OP(ParentDir), "", ""}, OneArgCase{OP(LastComponent), "C:\\a\\b\\", "b"},
                      OneArgCase{OP(LastComponent), "C:/a/b", "b"}, OneArgCase{OP(LastComponent), "C:\\", "C:\\"},
                      OneArgCase{OP(FileNameWithoutExtension), "C:\\a\\b.tar.gz", "b.tar"},
                      OneArgCase{OP(FileNameWithoutExtension), "C:\\a.b\\c", "c"}),
    [](const ::testing::TestParamInfo<OneArgCase>& caseInfo) { return caseInfo.param.operation + std::to_string(caseInfo.index); });

struct NormalizeCase {
    const char* path;
    bool isFolder;
    const char* expected;
};

class Normalizing : public ::testing::TestWithParam<NormalizeCase> {};

TEST_P(Normalizing, ResolvesDotsAndKeepsTheHead)
{
    const NormalizeCase& c = GetParam();
    EXPECT_EQ(Path::Normalize(c.path, c.isFolder, kSeps), c.expected) << c.path;
    EXPECT_EQ(Path::Normalize(W(c.path), c.isFolder, kWideSeps), W(c.expected)) << c.path;
}

// Both slash kinds come out as backslashes, and a folder loses its trailing separator except at a
// drive root. A ".." beyond the start is dropped, so a\..\..\b becomes b. A leading "." is kept,
// and the UNC head stays intact.
INSTANTIATE_TEST_SUITE_P(
    Table, Normalizing,
    ::testing::Values(NormalizeCase{"C:\\a\\b\\..\\c\\.\\d.txt", false, "C:\\a\\c\\d.txt"},
                      NormalizeCase{"C:/a/b/../c/./d.txt", false, "C:\\a\\c\\d.txt"},
                      NormalizeCase{"C:\\a\\..", true, "C:\\"}, NormalizeCase{"C:\\", true, "C:\\"},
                      NormalizeCase{"C:\\a\\b\\", true, "C:\\a\\b"}, NormalizeCase{"C:\\a\\\\b", true, "C:\\a\\b"},
                      NormalizeCase{"a\\..\\..\\b", false, "b"}, NormalizeCase{".\\a", true, ".\\a"},
                      NormalizeCase{"\\a\\.\\b", true, "\\a\\b"}, NormalizeCase{"x.txt", false, "x.txt"},
                      NormalizeCase{"abc", true, "abc"}, NormalizeCase{"", true, ""},
                      NormalizeCase{"\\\\server\\share\\a\\..\\b", true, "\\\\server\\share\\b"},
                      NormalizeCase{"//server/share/./x.txt", false, "\\\\server\\share\\x.txt"},
                      NormalizeCase{"\\\\server", true, "\\\\server"}));

struct TwoPathCase {
    const char* a;
    const char* b;
    const char* expected;
};

class CommonPrefixes : public ::testing::TestWithParam<TwoPathCase> {};

TEST_P(CommonPrefixes, LeadingFoldersBothShare)
{
    const TwoPathCase& c = GetParam();
    EXPECT_EQ(Path::CommonPrefix(c.a, c.b, kSeps), c.expected) << c.a << " | " << c.b;
    EXPECT_EQ(Path::CommonPrefix(W(c.a), W(c.b), kWideSeps), W(c.expected)) << c.a << " | " << c.b;
}

// Comparison goes by whole components and ignores case, so C:\ab and C:\abc share only C:\. The
// result is spelled as in the first path, and different drives share nothing.
INSTANTIATE_TEST_SUITE_P(
    Table, CommonPrefixes,
    ::testing::Values(TwoPathCase{"C:\\a\\b\\", "C:\\a\\c\\", "C:\\a"}, TwoPathCase{"C:\\x", "D:\\x", ""},
                      TwoPathCase{"C:\\a\\b", "C:\\a\\c", "C:\\a"}, TwoPathCase{"C:\\a\\b", "c:\\A\\B\\d", "C:\\a\\b"},
                      TwoPathCase{"C:\\", "C:\\a", "C:\\"}, TwoPathCase{"C:\\ab", "C:\\abc", "C:\\"},
                      TwoPathCase{"\\\\server\\share\\a", "\\\\server\\share\\b", "\\\\server\\share"},
                      TwoPathCase{"", "C:\\a", ""}));

TEST(PathCommonPrefix, NarrowFormTakesEitherSeparatorAndReturnsEqualPathsWhole)
{
    EXPECT_EQ(Path::CommonPrefix("C:\\A\\b", "c:/a/B", kSeps), "C:\\A\\b");
    // Paths equal up to case come back whole, spelled as the first one. With mixed slashes the
    // result keeps the first path's separators.
    EXPECT_EQ(Path::CommonPrefix("C:\\a\\b\\x", "C:/a/b/y", kSeps), "C:\\a\\b");
}

struct RelativeCase {
    const char* from;
    bool fromIsFolder;
    const char* to;
    bool toIsFolder;
    const char* expected;
};

class RelativePaths : public ::testing::TestWithParam<RelativeCase> {};

TEST_P(RelativePaths, LeadsFromOnePlaceToTheOther)
{
    const RelativeCase& c = GetParam();
    EXPECT_EQ(Path::RelativePath(c.from, c.fromIsFolder, c.to, c.toIsFolder, kSeps), c.expected);
    EXPECT_EQ(Path::RelativePath(W(c.from), c.fromIsFolder, W(c.to), c.toIsFolder, kWideSeps), W(c.expected));
}

// A file's folder is the starting point, so from C:\a\b\c to C:\d three levels up are needed. A
// different drive gives the target unchanged, and equal folders give an empty string. An empty
// start gives the target.
INSTANTIATE_TEST_SUITE_P(
    Table, RelativePaths,
    ::testing::Values(RelativeCase{"C:\\a\\b\\file.txt", false, "C:\\a\\c\\d.txt", false, "..\\c\\d.txt"},
                      RelativeCase{"C:\\a\\b", true, "C:\\a", true, ".."},
                      RelativeCase{"C:\\a\\x.txt", false, "C:\\a\\y.txt", false, "y.txt"},
                      RelativeCase{"C:\\a\\b\\file.txt", false, "D:\\e.txt", false, "D:\\e.txt"},
                      RelativeCase{"C:\\a\\b\\c", true, "C:\\d", true, "..\\..\\..\\d"},
                      RelativeCase{"C:\\a", true, "C:\\a\\b\\c.txt", false, "b\\c.txt"},
                      RelativeCase{"C:\\a", true, "C:\\a", true, ""}, RelativeCase{"", true, "C:\\a", true, "C:\\a"}));

TEST(PathAppend, OneSeparatorBetweenFolderAndName)
{
    const struct {
        const char* folder;
        const char* name;
        const char* expected;
    } cases[] = {{"C:\\data", "\\x.txt", "C:\\data\\x.txt"}, {"C:\\data\\", "x.txt", "C:\\data\\x.txt"},
                 {"C:\\data/", "/x.txt", "C:\\data/x.txt"},  {"", "x.txt", "x.txt"},
                 {"C:\\data", "\\\\x", "C:\\data\\\\x"},     {"C:\\data", "", "C:\\data\\"}};
    // The joint gets one separator. A trailing one in the folder or a leading one in the name is
    // used instead of adding another, but a doubled separator at the start of the name stays. An
    // empty folder gives the name alone, and an empty name gives a trailing separator.
    for (const auto& c : cases) {
        EXPECT_EQ(Path::Append(c.folder, c.name, kSeps), c.expected) << c.folder << " + " << c.name;
        EXPECT_EQ(Path::Append(W(c.folder), W(c.name), kWideSeps), W(c.expected));
    }
    EXPECT_EQ(Path::Append("a", "b", "/\\"), "a/b");  // the set's first character is inserted
}

TEST(PathExtension, OnlyTheFileNameCarriesAnExtension)
{
    // A trailing dot gives an empty extension, a leading dot starts one, and a dot inside a folder
    // name never counts.
    EXPECT_EQ(Path::Extension("archive."), "");
    EXPECT_EQ(Path::Extension(".profile"), "profile");
    EXPECT_EQ(Path::Extension("C:\\a\\b.txt"), "txt");
    EXPECT_EQ(Path::Extension("C:\\a.b\\c"), "");
    EXPECT_EQ(Path::Extension(u"C:/a.b/c.\u00E4"), u"\u00E4");
    EXPECT_EQ(Path::RemoveExtension("C:\\a.b\\c"), "C:\\a.b\\c");
    EXPECT_EQ(Path::RemoveExtension("C:\\a\\b.tar.gz"), "C:\\a\\b.tar");
    EXPECT_EQ(Path::RenameExtension("C:\\a\\b.txt", "bak"), "C:\\a\\b.bak");
    // RenameExtension adds an extension to a name that has none.
    EXPECT_EQ(Path::RenameExtension(u"b", u"txt"), u"b.txt");
}

TEST(PathRenameFile, ReplacesTheFileName)
{
    EXPECT_EQ(Path::RenameFile("C:\\a\\b.txt", "c.txt", kSeps), "C:\\a\\c.txt");
    EXPECT_EQ(Path::RenameFile("b.txt", "c.txt", kSeps), "c.txt");
    // The folder part is rejoined with a backslash, so a/b.txt becomes a\c.
    EXPECT_EQ(Path::RenameFile(u"a/b.txt", u"c", kWideSeps), u"a\\c");
}

TEST(PathChecks, RelativeValidAndPrefix)
{
    const struct {
        const char* path;
        bool relative;
    } relatives[] = {{"\\\\server\\share", false},
                     {"//server/share", false},
                     {"C:x", false},
                     {"C:\\x", false},
                     {"\\a", true},
                     {"a\\b", true},
                     {"a", true},
                     {"", true}};
    // A path starting with one separator counts as relative, while C:x, with a drive but no
    // separator, does not.
    for (const auto& c : relatives) {
        EXPECT_EQ(Path::IsRelative(c.path, kSeps), c.relative) << c.path;
        EXPECT_EQ(Path::IsRelative(W(c.path), kWideSeps), c.relative) << c.path;
    }
    const struct {
        const char* name;
        bool valid;
    } names[] = {{"a:b", false},  {"a\\b", true}, {"", false},   {"a/b", false},
                 {"a\"b", false}, {"a*", false},  {"a?", false}, {"a<b>|", true}};
    // Backslash and < > | pass, while / : " * ? and the empty name fail.
    for (const auto& c : names) {
        EXPECT_EQ(Path::IsValidFileName(c.name), c.valid) << c.name;
        EXPECT_EQ(Path::IsValidFileName(W(c.name)), c.valid) << c.name;
    }
    EXPECT_TRUE(Path::StartsWith("C:\\abc", "C:\\"));
    // The prefix must match at position 0.
    EXPECT_FALSE(Path::StartsWith("xC:\\abc", "C:\\"));
    EXPECT_TRUE(Path::StartsWith(u"abc", u""));
    // Case folding also covers the non-ASCII byte pair here, and paths of different length never
    // match.
    EXPECT_TRUE(Path::CompareNoCase("C:\\M\xDCLLER", "c:\\m\xFCller"));
    EXPECT_FALSE(Path::CompareNoCase("abc", "abd"));
    EXPECT_FALSE(Path::CompareNoCase("abc", "ab"));
}

TEST(PathSeparators, FindAndRecognise)
{
    EXPECT_TRUE(Path::IsSeparator('/', kSeps));
    EXPECT_FALSE(Path::IsSeparator(':', kSeps));
    EXPECT_TRUE(Path::IsSeparator(u'\\', kWideSeps));
    // The search starts at the given index, so from 3 the next separator is the slash at 4. Past
    // the last separator, or past the end, the result is -1.
    EXPECT_EQ(Path::FindSeparator("C:\\a/b", 0, kSeps), 2);
    EXPECT_EQ(Path::FindSeparator("C:\\a/b", 3, kSeps), 4);
    EXPECT_EQ(Path::FindSeparator("C:\\a/b", 5, kSeps), -1);
    EXPECT_EQ(Path::FindSeparator(u"ab", 9, kWideSeps), -1);
}

}  // namespace
