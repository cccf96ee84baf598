/*
 * Checks CWADFileSystem, which opens files by name from folders and mounted WAD archives, with a
 * folder file taking precedence over an archive entry. Each test gets a temporary folder holding
 * the archive game.wad and an empty data folder. The tests cover precedence, the messages sent to
 * the sink when nothing is found, and mounting the same path twice. They also cover refusing
 * missing or broken archives and refusing an entry that runs past the archive's end.
 */
#include "Common/io/WADFile.h"
#include "Common/io/WADFileSystem.h"

#include "ByteFixture.h"
#include "CopyDataSink.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using testsupport::ByteFixture;
using testsupport::CopyDataSink;
using testsupport::TempFolder;

// An archive holding "x.txt" ("from the archive") followed by "tail".
std::string ArchiveWithX()
{
    ByteFixture archive;
    // Offset 48 and size 16 point at the 16 bytes of from the archive, and tail follows them in
    // the file.
    archive.Raw("23 bytes, not examined.").U32(1).Str("X.TXT").U32(48).U32(16).U32(0).Raw("from the archivetail");
    return std::string(archive.Bytes().begin(), archive.Bytes().end());
}

std::string ReadAll(IIOStream& stream)
{
    std::string bytes;
    // Reads byte by byte until the stream reports failure, and the byte from the failed read is
    // not kept.
    for (uint8_t byte = stream.ReadU8(); !stream.IsFailed(); byte = stream.ReadU8()) {
        bytes += static_cast<char>(byte);
    }
    return bytes;
}

class WADFileSystemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // A fatal failure here skips the test body.
        ASSERT_TRUE(folder.Made());
        folder.WriteFile("game.wad", ArchiveWithX());
        folder.MakeFolder("data");
    }

    TempFolder folder;
    CWADFileSystem fileSystem;
};

TEST_F(WADFileSystemTest, AFolderFileComesBeforeTheArchiveEntry)
{
    fileSystem.AddFolder(folder.WindowsPath("data"));
    ASSERT_TRUE(fileSystem.AddWAD(folder.WindowsPath("game.wad")));

    // The entry is stored as X.TXT and found as x.txt, so lookup ignores case.
    Osk::IO::FileStream fromArchive = fileSystem.OpenFile("x.txt");
    ASSERT_TRUE(fromArchive.IsOpen());
    // The stream is not limited to the entry: it reads on into the archive.
    EXPECT_EQ(ReadAll(fromArchive), "from the archivetail");

    // The file is written after the folder was added and is still found on the next open, taking
    // precedence over the archive entry.
    folder.WriteFile("data/x.txt", "from the folder");
    Osk::IO::FileStream fromFolder = fileSystem.OpenFile("x.txt");
    ASSERT_TRUE(fromFolder.IsOpen());
    EXPECT_EQ(ReadAll(fromFolder), "from the folder");
}

TEST_F(WADFileSystemTest, NoSourceAndNoFileAreReported)
{
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(fileSystem.OpenFile("x.txt").IsOpen());
    fileSystem.AddFolder(folder.WindowsPath("data"));
    EXPECT_FALSE(fileSystem.OpenFile("x.txt").IsOpen());
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "CWADFileSystem::OpenFile  No Source given when trying to open x.txt\n\n");
    EXPECT_EQ(viewer.Received()[1].text, "CWADFileSystem::OpenFile  File not found x.txt\n\n");
}

TEST_F(WADFileSystemTest, AnArchiveIsMountedOncePerPath)
{
    const std::string path = folder.WindowsPath("game.wad");
    EXPECT_TRUE(fileSystem.AddWAD(path));
    // Mounting the same path again still succeeds, yet a single RemoveWAD unmounts it and leaves
    // no source.
    EXPECT_TRUE(fileSystem.AddWAD(path));
    EXPECT_TRUE(fileSystem.OpenFile("x.txt").IsOpen());
    fileSystem.RemoveWAD(path);
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(fileSystem.OpenFile("x.txt").IsOpen());
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "CWADFileSystem::OpenFile  No Source given when trying to open x.txt\n\n");
}

TEST_F(WADFileSystemTest, AMissingOrBrokenArchiveIsNotMounted)
{
    folder.WriteFile("broken.wad", "too short");
    EXPECT_FALSE(fileSystem.AddWAD(folder.WindowsPath("missing.wad")));
    EXPECT_FALSE(fileSystem.AddWAD(folder.WindowsPath("broken.wad")));
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(fileSystem.OpenFile("x.txt").IsOpen());
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "CWADFileSystem::OpenFile  No Source given when trying to open x.txt\n\n");
}

TEST_F(WADFileSystemTest, AnEntryPastTheArchiveEndIsRefused)
{
    ByteFixture archive;
    // The entry claims 100 bytes at offset 40, but only short follows it, so mounting succeeds and
    // the open is refused.
    archive.Raw("23 bytes, not examined.").U32(1).Str("z").U32(40).U32(100).U32(0).Raw("short");
    folder.WriteFile("lying.wad", std::string(archive.Bytes().begin(), archive.Bytes().end()));
    const std::string path = folder.WindowsPath("lying.wad");
    ASSERT_TRUE(fileSystem.AddWAD(path));
    CopyDataSink viewer("Tracewell V2");
    EXPECT_FALSE(fileSystem.OpenFile("Z").IsOpen());
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "CWADFileSystem::OpenFile  Entry Z lies outside " + path + "\n");
}

// Instance hands back the same object on every call.
TEST(WADFileSystemInstance, IsOneObject) { EXPECT_EQ(&CWADFileSystem::Instance(), &CWADFileSystem::Instance()); }

}  // namespace
