// The content generators write the same bytes on every run, so the build
// output depends on the sources alone.
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

std::string ReadBytes(const std::filesystem::path& path)
{
    std::ifstream file(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

// Runs a generator into two fresh folders and compares every file.
void ExpectSameOutputTwice(const std::string& generator, const std::string& subfolder)
{
    testsupport::TempFolder first, second;
    ASSERT_TRUE(first.Made() && second.Made());
    // The subfolder exists in both folders before the generator runs, and the generator is given
    // only the folder's root.
    first.MakeFolder(subfolder);
    second.MakeFolder(subfolder);
    for (const auto* folder : {&first, &second}) {
        // Arguments are joined with single spaces: the generator, the content folder, then the
        // output folder.
        const std::string command = generator + " " TARNEL_CONTENT_DIR " " + folder->Path();
        ASSERT_EQ(std::system(command.c_str()), 0) << command;
    }
    int files = 0;
    // Only the first folder is walked, with every file compared by relative path against the
    // second; the count proves at least one file was compared.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(first.Path())) {
        if (!entry.is_regular_file()) {
            continue;
        }
        const std::filesystem::path relative = std::filesystem::relative(entry.path(), first.Path());
        SCOPED_TRACE(relative.string());
        const std::string bytes = ReadBytes(entry.path());
        EXPECT_FALSE(bytes.empty());
        EXPECT_EQ(bytes, ReadBytes(std::filesystem::path(second.Path()) / relative));
        ++files;
    }
    EXPECT_GT(files, 0);
}

}  // namespace

TEST(GeneratorDeterminismTest, PicturesAndAssetProjectAreTheSameOnEveryRun)
{
    ExpectSameOutputTwice(CONTENT_IMAGES, "images");
}

TEST(GeneratorDeterminismTest, SoundsAndMusicAreTheSameOnEveryRun) { ExpectSameOutputTwice(CONTENT_SOUNDS, "sounds"); }
