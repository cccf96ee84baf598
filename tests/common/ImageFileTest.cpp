/*
 * Tests two parts of Image: the compress list, a per-row run encoding of which pixels equal the
 * transparent colour, and loading and saving through the stored image format, headerless picture
 * bodies and TGA files. Bytes assembles little-endian file contents by hand, the ImageFile fixture
 * writes them into a TempFolder and returns a path, and the tests load them by name, handle,
 * MemoryStream or FileStream. Failure cases check that the image is left empty and that a
 * CopyDataSink receives exactly the expected log lines. Expand decodes a list independently of
 * Image, so list tests compare against actual pixel values rather than only against the encoder's
 * own output.
 */
#include "Common/Grafik/image/Image.h"

#include "Common/io/FileStream.h"
#include "Common/Grafik/image/Palette.h"
#include "Common/io/MemoryStream.h"

#include "CopyDataSink.h"
#include "TempFolder.h"

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <csignal>
#include <initializer_list>
#include <string>
#include <vector>

namespace {

using testsupport::CopyDataSink;
using testsupport::TempFolder;

// Little-endian file contents written by hand.
struct Bytes {
    std::string s;
    // Only the low byte of v is kept. U16 and U32 therefore chain low byte first: U16(0x0102)
    // appends 0x02 and then 0x01.
    Bytes& U8(uint32_t v)
    {
        s.push_back(static_cast<char>(v));
        return *this;
    }
    Bytes& U16(uint32_t v) { return U8(v).U8(v >> 8); }
    Bytes& U32(uint32_t v) { return U16(v).U16(v >> 16); }
    Bytes& Raw(const std::vector<uint8_t>& bytes)
    {
        s.append(bytes.begin(), bytes.end());
        return *this;
    }
    Bytes& Fill(size_t count, uint8_t v)
    {
        s.append(count, static_cast<char>(v));
        return *this;
    }
};

std::vector<uint8_t> List(const Image& image)
{
    return std::vector<uint8_t>(image.CompressList(), image.CompressList() + image.CompressListSize());
}

std::vector<uint8_t> Pixels(const Image& image)
{
    return std::vector<uint8_t>(image.Data(), image.Data() + image.DataSize());
}

// Walks a compress list back into one transparency flag per pixel.
std::vector<std::vector<bool>> Expand(const Image& image)
{
    std::vector<std::vector<bool>> rows;
    const uint8_t* p = image.CompressList();
    for (int y = 0; y < image.Height(); ++y) {
        // Each row opens with a little-endian 16-bit count of the run bytes that follow for that
        // row.
        const uint32_t count = p[0] | p[1] << 8;
        p += 2;
        std::vector<bool> row;
        for (uint32_t i = 0; i < count; ++i, ++p) {
            // The low seven bits of a run byte are its length, and 0 means the whole width. Bit 7
            // marks the run as transparent, so 0x82 is two transparent pixels and a lone 0x80 is a
            // fully transparent row.
            const uint32_t length = (*p & 0x7F) == 0 ? image.Width() : (*p & 0x7F);
            row.insert(row.end(), length, (*p & 0x80) != 0);
        }
        rows.push_back(row);
    }
    return rows;
}

Image EightBitRow(const std::vector<uint8_t>& pixels, uint32_t key)
{
    // The width is the pixel count narrowed to 16 bits, so callers stay at or under 65535 pixels.
    // Pixels equal to key become transparent runs.
    Image image(static_cast<uint16_t>(pixels.size()), 1, 8, 0, key);
    for (size_t x = 0; x < pixels.size(); ++x) {
        image.SetPixel(uint32_t(x), 0, pixels[x]);
    }
    return image;
}

TEST(ImageCompress, RunsOfARow)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> pixels;
        std::vector<uint8_t> list;
    };
    std::vector<uint8_t> longRun(300, 7);
    longRun.push_back(3);
    std::vector<uint8_t> opaqueThenTransparent(128, 3);
    opaqueThenTransparent.insert(opaqueThenTransparent.end(), 2, 7);
    // Traces: in "mixed", 7,7 | 3 | 7 gives count 3, then 0x82, 0x01, 0x81. In "longRunSplit", 300
    // transparent pixels split into 127 + 127 + 46 (0xFF, 0xFF, 0xAE) before the opaque 0x01. A
    // run of 128 becomes 127 + 1, not 0, because 0 is kept for a run covering the full width, as
    // in the 200- and 300-wide rows.
    const Case cases[] = {
        {"mixed", {7, 7, 3, 7}, {0x03, 0x00, 0x82, 0x01, 0x81}},
        {"allTransparent", {7, 7, 7, 7, 7}, {0x01, 0x00, 0x80}},
        {"allOpaque", {1, 2, 3}, {0x01, 0x00, 0x00}},
        {"oneWideTransparent", std::vector<uint8_t>(200, 7), {0x01, 0x00, 0x80}},
        {"oneWideOpaque", std::vector<uint8_t>(300, 2), {0x01, 0x00, 0x00}},
        {"longRunSplit", longRun, {0x04, 0x00, 0xFF, 0xFF, 0xAE, 0x01}},
        {"exactly128", opaqueThenTransparent, {0x03, 0x00, 0x7F, 0x01, 0x82}},
    };
    for (const Case& c : cases) {
        Image image = EightBitRow(c.pixels, 7);
        // Compress(false) only returns the list size without building the list, so CompressList is
        // still null until Compress(true).
        EXPECT_EQ(image.Compress(false), int(c.list.size())) << c.name;
        EXPECT_EQ(image.CompressList(), nullptr);
        EXPECT_EQ(image.Compress(true), int(c.list.size())) << c.name;
        EXPECT_EQ(List(image), c.list) << c.name;
        EXPECT_TRUE(image.CompressListFits());
    }
}

TEST(ImageCompress, CountingLeavesTheListAlone)
{
    // Pixels not set here compare unequal to the key. With every pixel opaque, each of the 10 rows
    // costs two count bytes plus one whole-row byte, 30 in all. The one transparent pixel turns
    // row 3 into runs 2, 1, 3 and raises the total to 32.
    Image image(6, 10, 16, 0, 0x1F);
    image.SetPixel(2, 3, 0x1F);
    ASSERT_GT(image.Compress(true), 30);
    const std::vector<uint8_t> list = List(image);
    image.SetPixel(2, 3, 0);
    // Counting after the pixel changes back must not rebuild or clear the list built before. Only
    // Compress(true) replaces it.
    EXPECT_EQ(image.Compress(false), 30);
    EXPECT_EQ(List(image), list);
    EXPECT_EQ(image.Compress(true), 30);
}

// Lists of several depths and patterns (runs longer than 127, single pixels,
// whole rows) expand back into exactly the transparent pixels.
TEST(ImageCompress, ListsExpandBackToTheirPixels)
{
    struct Case {
        uint8_t depth;
        uint32_t key;      // as stored
        uint32_t matches;  // a pixel value that counts as transparent
        uint32_t other;
    };
    // The key column holds the value as passed to the constructor, and matches holds the pixel
    // value that must count as transparent. At 24 bits the top byte 0xAA of the key takes no part,
    // so 0x123456 matches.
    const Case cases[] = {{8, 9, 9, 1},
                          {15, 0x7C1F, 0x7C1F, 0x7C00},
                          {16, 0xF81F, 0xF81F, 0xF81E},
                          {24, 0xAA123456, 0x123456, 0x123457},
                          {32, 0x00123456, 0x00123456, 0x01123456}};
    for (const Case& c : cases) {
        Image image(400, 5, c.depth, 0, c.key);
        for (uint32_t y = 0; y < 5; ++y) {
            for (uint32_t x = 0; x < 400; ++x) {
                // Row 0 is entirely transparent, one whole-row byte. Row 2 alternates single
                // pixels. Row 3 has a 280-pixel transparent run that needs splitting as 127 + 127
                // + 26. Rows 1 and 4 are entirely opaque.
                const bool transparent = y == 0 || (y == 2 && x % 3 == 0) || (y == 3 && x >= 10 && x < 290);
                image.SetPixel(x, y, transparent ? c.matches : c.other);
            }
        }
        ASSERT_GT(image.Compress(true), 0);
        EXPECT_TRUE(image.CompressListFits());
        const std::vector<std::vector<bool>> rows = Expand(image);
        ASSERT_EQ(rows.size(), 5u);
        for (uint32_t y = 0; y < 5; ++y) {
            ASSERT_EQ(rows[y].size(), 400u) << int(c.depth) << " row " << y;
            for (uint32_t x = 0; x < 400; ++x) {
                EXPECT_EQ(rows[y][x], image.GetPixel(x, y) == c.matches) << int(c.depth) << " " << x << "," << y;
            }
        }
    }
}

class ImageFile : public ::testing::Test {
protected:
    // Returns the Windows-style path under which the loaders find the file just written.
    std::string Write(const std::string& name, const Bytes& bytes)
    {
        folder.WriteFile(name, bytes.s);
        return folder.WindowsPath(name);
    }

    // A 3 x 2 image at 8 bits with transparent colour 7 and its list.
    static Image Sample()
    {
        // Its list is row 0: count 2, 0x81, 0x02 (the first pixel transparent, then two opaque),
        // and row 1: count 1, 0x80.
        Image image(3, 2, 8, 0, 7);
        const uint8_t pixels[6] = {7, 1, 2, 7, 7, 7};
        for (int i = 0; i < 6; ++i) {
            image.SetPixel(i % 3, i / 3, pixels[i]);
        }
        image.Compress(true);
        return image;
    }

    TempFolder folder;
};

TEST_F(ImageFile, StoredLayoutWithListAndPalette)
{
    Palette palette(256);
    palette.SetColor(1, 10, 20, 30);
    palette.SetColor(255, 40, 50, 60);
    const Image image = Sample();
    ASSERT_EQ(image.Save(folder.WindowsPath("a.img").c_str(), true, &palette), 1);

    Bytes expected;
    // Stored layout: kind byte 7, depth, a 32-bit 1, width, height, 32-bit transparent colour and
    // the raw pixels. These are followed by the list as a 32-bit size plus its bytes.
    expected.U8(7).U8(8).U32(1).U16(3).U16(2).U32(7).Raw(Pixels(image));
    expected.U32(uint32_t(image.CompressListSize())).Raw(List(image));
    // After one zero byte come 256 colours of three bytes each in R, G, B order. Only entries 1
    // and 255 are non-zero.
    expected.U8(0).Fill(3, 0).U8(10).U8(20).U8(30).Fill(253 * 3, 0).U8(40).U8(50).U8(60);
    EXPECT_EQ(folder.ReadFile("a.img"), expected.s);
}

TEST_F(ImageFile, RoundTripsThroughHandlesAndStreams)
{
    const Palette palette(256);
    struct Case {
        bool withList;
        const Palette* palette;
        uint8_t kind;
    };
    // The first stored byte is 1 for pixels only, 5 with a list, 6 with a palette and 7 with both.
    const Case cases[] = {{false, nullptr, 1}, {true, nullptr, 5}, {false, &palette, 6}, {true, &palette, 7}};
    const Image original = Sample();
    for (const Case& c : cases) {
        const std::string name = folder.WindowsPath("r.img");
        ASSERT_EQ(original.Save(name.c_str(), c.withList, c.palette), 1);
        const std::string stored = folder.ReadFile("r.img");
        EXPECT_EQ(uint8_t(stored[0]), c.kind);

        Image byName;
        EXPECT_EQ(byName.Load(name.c_str()), 1);
        const Image byConstructor(name.c_str());
        MemoryStream stream(reinterpret_cast<const uint8_t*>(stored.data()), uint32_t(stored.size()), 1);
        Image byStream;
        EXPECT_TRUE(byStream.LoadFromStream(stream));
        // LoadFromStream closes the stream once it has read from it, for both memory and file
        // streams.
        EXPECT_FALSE(stream.IsOpen());
        MemoryStream again(reinterpret_cast<const uint8_t*>(stored.data()), uint32_t(stored.size()), 1);
        const Image byStreamConstructor(again);
        Osk::IO::FileStream file(name.c_str(), 1);
        Image byFileStream;
        EXPECT_TRUE(byFileStream.LoadFromStream(file));
        EXPECT_FALSE(file.IsOpen());

        const std::initializer_list<const Image*> loads = {&byName, &byConstructor, &byStream, &byStreamConstructor,
                                                           &byFileStream};
        for (const Image* loaded : loads) {
            EXPECT_EQ(loaded->Depth(), 8);
            EXPECT_EQ(loaded->Width(), 3);
            EXPECT_EQ(loaded->Height(), 2);
            EXPECT_EQ(loaded->TransparentColor(), 7u);
            EXPECT_EQ(Pixels(*loaded), Pixels(original));
            // An image saved without a list loads with an empty list, even though the original has
            // one.
            EXPECT_EQ(List(*loaded), c.withList ? List(original) : std::vector<uint8_t>()) << int(c.kind);
        }
    }
}

TEST_F(ImageFile, OpenHandleIsReadFromItsPositionAndStaysOpen)
{
    const Image original = Sample();
    ASSERT_EQ(original.Save(folder.WindowsPath("body.img").c_str(), true, nullptr), 1);
    Bytes file;
    // The image sits between a three-byte prefix and a '!' marker, to show where reading starts
    // and where it stops.
    file.s = "XYZ" + folder.ReadFile("body.img") + "!";
    const std::string name = Write("prefixed.img", file);

    HANDLE handle = CreateFileA(name.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(handle, INVALID_HANDLE_VALUE);
    SetFilePointer(handle, 3, nullptr, FILE_BEGIN);
    Image image;
    // The load begins at the handle's current position, offset 3. It leaves the handle open and
    // positioned right after the image, so the next byte read is the '!' marker.
    EXPECT_EQ(image.LoadFromHandle(handle), 1);
    EXPECT_EQ(Pixels(image), Pixels(original));
    EXPECT_EQ(List(image), List(original));
    char last = 0;
    DWORD read = 0;
    EXPECT_TRUE(ReadFile(handle, &last, 1, &read, nullptr));
    EXPECT_EQ(last, '!');
    CloseHandle(handle);
    EXPECT_EQ(image.LoadFromHandle(INVALID_HANDLE_VALUE), 0);
}

TEST_F(ImageFile, SavingWithAListTheImageLacksStoresSizeZero)
{
    Image image(2, 2, 16, 0, 0);
    const std::string name = folder.WindowsPath("nolist.img");
    ASSERT_EQ(image.Save(name.c_str(), true, nullptr), 1);
    const std::string stored = folder.ReadFile("nolist.img");
    // Sizes: a 14-byte header, 2×2 pixels of two bytes each, then the 32-bit list size, which is
    // zero because Compress was never called.
    ASSERT_EQ(stored.size(), 6u + 8u + 8u + 4u);
    EXPECT_EQ(stored.substr(stored.size() - 4), std::string(4, '\0'));
    Image loaded;
    EXPECT_EQ(loaded.Load(name.c_str()), 1);
    EXPECT_EQ(loaded.CompressList(), nullptr);
}

TEST_F(ImageFile, UnknownKindReadsLikePixelsOnly)
{
    Bytes bytes;
    // Kind 9 is read as pixels only, so the trailing 0xFFFFFFFF is never taken as a list size.
    bytes.U8(9).U8(8).U32(1).U16(2).U16(1).U32(0).U8(4).U8(5).U32(0xFFFFFFFF);
    Image image;
    EXPECT_EQ(image.Load(Write("kind9.img", bytes).c_str()), 1);
    EXPECT_EQ(Pixels(image), std::vector<uint8_t>({4, 5}));
}

// A list that does not describe the image is refused before anything walks it.
TEST_F(ImageFile, LyingListsAreRefused)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> list;
        const char* log;
    };
    const char* doesNotFit = "Fehler: Image.Load Compress list does not fit the image.\n";
    // The image is 3×2. Failing cases: a count of 5 with only 4 bytes left; runs summing to 2 or 4
    // instead of 3; a whole-row 0 mixed with a 3-run; only one of two rows; bytes after the last
    // row; and a row with no runs. Each failure empties the image and logs one line.
    const Case cases[] = {
        {"countBeyondList", {5, 0, 0, 1, 0, 0}, doesNotFit},
        {"lengthsTooShort", {2, 0, 1, 1, 1, 0, 0}, doesNotFit},
        {"lengthsTooLong", {2, 0, 2, 0x82, 1, 0, 0}, doesNotFit},
        {"wholeRowAmongRuns", {2, 0, 0, 0x83, 1, 0, 0}, doesNotFit},
        {"rowMissing", {1, 0, 0}, doesNotFit},
        {"trailingBytes", {1, 0, 0, 1, 0, 0x80, 0xFF}, doesNotFit},
        {"emptyRow", {0, 0, 1, 0, 0}, doesNotFit},
    };
    for (const Case& c : cases) {
        Bytes bytes;
        bytes.U8(5).U8(8).U32(1).U16(3).U16(2).U32(7).Fill(6, 1).U32(uint32_t(c.list.size())).Raw(c.list);
        CopyDataSink viewer("Tracewell V2");
        Image image;
        EXPECT_EQ(image.Load(Write("lie.img", bytes).c_str()), 0) << c.name;
        EXPECT_EQ(image.Depth(), 0) << c.name;
        EXPECT_EQ(image.Data(), nullptr);
        EXPECT_EQ(image.CompressList(), nullptr);
        ASSERT_EQ(viewer.Received().size(), 1u) << c.name;
        EXPECT_EQ(viewer.Received()[0].text, c.log) << c.name;
    }

    // Explicit run lengths that add up to the width are as good as length 0.
    Bytes honest;
    // Row 0 is 0x81, 0x02 (1 + 2 = 3), and row 1 is an explicit 0x03 rather than 0. List size 7
    // matches the bytes exactly.
    honest.U8(5).U8(8).U32(1).U16(3).U16(2).U32(7).Fill(6, 1).U32(7).Raw({2, 0, 0x81, 0x02, 1, 0, 0x03});
    Image image;
    EXPECT_EQ(image.Load(Write("honest.img", honest).c_str()), 1);
    EXPECT_TRUE(image.CompressListFits());
}

TEST_F(ImageFile, HostileHeadersAreRefusedBeforeAllocating)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* log;
    };
    const char* shortBody = "Fehler: Image.LoadAt Image data too short.\n";
    const char* shortList = "Fehler: Image.Load Compress list too short.\n";
    // Reading cut short before the header is complete is logged from Load, while later checks log
    // from LoadAt. Depth 200 has enough bytes that only the depth can cause the refusal. hugeSizes
    // claims 65535×65535 pixels at 32 bits with 10 bytes present. pixelsOneShort needs 3×2×2 = 12
    // bytes and has 11. The three list cases give a size past the end, a size field cut to two
    // bytes, and a list of 3 bytes with only 2 present.
    const Case cases[] = {
        {"empty", Bytes(), "Fehler: Image.Load Image data too short.\n"},
        {"headerCut", Bytes().U8(1).U8(8).U16(1), "Fehler: Image.Load Image data too short.\n"},
        {"depthZero", Bytes().U8(1).U8(0).U32(1).U16(1).U16(1).U32(0).U8(0),
         "Fehler: Image.LoadAt Unsupported Format 0.\n"},
        {"depthThree", Bytes().U8(1).U8(3).U32(1).U16(1).U16(1).U32(0).U8(0),
         "Fehler: Image.LoadAt Unsupported Format 3.\n"},
        {"depth200", Bytes().U8(1).U8(200).U32(1).U16(1).U16(1).U32(0).Fill(25, 0),
         "Fehler: Image.LoadAt Unsupported Format 200.\n"},
        {"bodyCut", Bytes().U8(1).U8(8).U32(1).U16(2), shortBody},
        {"hugeSizes", Bytes().U8(1).U8(32).U32(1).U16(0xFFFF).U16(0xFFFF).U32(0).Fill(10, 0), shortBody},
        {"pixelsOneShort", Bytes().U8(1).U8(16).U32(1).U16(3).U16(2).U32(0).Fill(11, 0), shortBody},
        {"listSizeHuge", Bytes().U8(5).U8(8).U32(1).U16(1).U16(1).U32(0).U8(0).U32(0xFFFFFFFF).U8(1), shortList},
        {"listSizeCut", Bytes().U8(7).U8(8).U32(1).U16(1).U16(1).U32(0).U8(0).U16(3), shortList},
        {"listCut", Bytes().U8(5).U8(8).U32(1).U16(1).U16(1).U32(0).U8(0).U32(3).U8(1).U8(0), shortList},
    };
    for (const Case& c : cases) {
        const std::string name = Write("hostile.img", c.bytes);
        for (bool throughStream : {false, true}) {
            SCOPED_TRACE(std::string(c.name) + (throughStream ? " (stream)" : " (file)"));
            CopyDataSink viewer("Tracewell V2");
            // The image starts as a 4×4 24-bit image, so Depth, Width and Data returning zero or
            // null show that a failed load clears earlier contents.
            Image image(4, 4, 24, 0, 0);
            if (throughStream) {
                MemoryStream stream(reinterpret_cast<const uint8_t*>(c.bytes.s.data()), uint32_t(c.bytes.s.size()), 1);
                EXPECT_FALSE(image.LoadFromStream(stream));
                EXPECT_FALSE(stream.IsOpen());
            } else {
                EXPECT_EQ(image.Load(name.c_str()), 0);
            }
            EXPECT_EQ(image.Depth(), 0);
            EXPECT_EQ(image.Width(), 0);
            EXPECT_EQ(image.Data(), nullptr);
            ASSERT_EQ(viewer.Received().size(), 1u);
            EXPECT_EQ(viewer.Received()[0].text, c.log);
        }
    }
}

TEST_F(ImageFile, MissingFilesAndHandlesAreLogged)
{
    struct Case {
        int (*load)(Image&, const char*);
        const char* log;
    };
    const std::string missing = folder.WindowsPath("missing.img");
    const Case cases[] = {
        {[](Image& i, const char* n) { return i.Load(n); }, "Fehler: Image.Load Could'nt load %s.\n"},
        {[](Image& i, const char* n) { return i.LoadBTN(n, 8); }, "Fehler: Image.LoadBTN Could'nt load %s.\n"},
        {[](Image& i, const char* n) { return i.LoadTGA(n); }, "Fehler: Image.LoadTGA Could'nt load %s.\n"},
    };
    for (const Case& c : cases) {
        CopyDataSink viewer("Tracewell V2");
        Image image;
        EXPECT_EQ(c.load(image, missing.c_str()), 0);
        ASSERT_EQ(viewer.Received().size(), 1u);
        std::string expected = c.log;
        // The logged text carries the missing path in place of %s.
        expected.replace(expected.find("%s"), 2, missing);
        EXPECT_EQ(viewer.Received()[0].text, expected);
    }

    CopyDataSink viewer("Tracewell V2");
    Image image(1, 1, 8, 0, 0);
    EXPECT_EQ(image.LoadAt(INVALID_HANDLE_VALUE, 8), 0);
    EXPECT_EQ(image.LoadBTNAt(INVALID_HANDLE_VALUE, 8), 0);
    EXPECT_EQ(image.SaveAt(INVALID_HANDLE_VALUE), 0);
    // A closed MemoryStream makes LoadFromStream return false with no log line, which is why
    // exactly three messages are expected from the four calls.
    MemoryStream closed;
    EXPECT_FALSE(image.LoadFromStream(closed));
    ASSERT_EQ(viewer.Received().size(), 3u);
    EXPECT_EQ(viewer.Received()[0].text, "Fehler: Image.LoadAt Could'nt load Image.\n");
    EXPECT_EQ(viewer.Received()[1].text, "Fehler: Image.LoadBTNAt No Filehandle.\n");
    EXPECT_EQ(viewer.Received()[2].text, "Fehler: Image.SaveAt Could'nt save Image.\n");
}

TEST_F(ImageFile, FailedWritesAreReported)
{
    const Image image(20, 10, 8, 0, 0);
    CopyDataSink viewer("Tracewell V2");
    const std::string nowhere = folder.WindowsPath("no/such/folder.img");
    EXPECT_EQ(image.Save(nowhere.c_str(), false, nullptr), 0);

    // Files may grow to 64 bytes only, so the pixels cannot all be written.
    const std::string full = folder.WindowsPath("full.img");
    // Lowers the file-size limit to 64 bytes, below the 200 pixel bytes. SIGXFSZ is ignored so
    // that exceeding the limit makes the write fail rather than ending the process. Both settings
    // are restored before any assertion, so a failure cannot leave them in place.
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    void (*previous)(int) = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved;
    small.rlim_cur = 64;
    setrlimit(RLIMIT_FSIZE, &small);
    const int result = image.Save(full.c_str(), false, nullptr);
    setrlimit(RLIMIT_FSIZE, &saved);
    signal(SIGXFSZ, previous);
    EXPECT_EQ(result, 0);

    // Other lines may be logged in between, so only the first and last messages are pinned.
    ASSERT_GE(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received().front().text, "Fehler: Image.Save Could'nt save " + nowhere + ".\n");
    EXPECT_EQ(viewer.Received().back().text, "Fehler: Image.Save Could'nt write " + full + ".\n");
}

TEST_F(ImageFile, PictureBodiesWithoutHeader)
{
    Bytes body;
    // A picture body is a 16-bit width and height followed directly by pixels. Asked for 16 bits,
    // LoadBTN yields depth 15 with transparent colour 0.
    body.U16(2).U16(2).U16(0x7FFF).U16(0x0001).U16(0x0002).U16(0x0003);
    const std::string name = Write("a.btn", body);
    Image image;
    EXPECT_EQ(image.LoadBTN(name.c_str(), 16), 1);
    EXPECT_EQ(image.Depth(), 15);
    EXPECT_EQ(image.TransparentColor(), 0u);
    EXPECT_EQ(image.GetPixel(0, 0), 0x7FFFu);
    EXPECT_EQ(image.GetPixel(1, 1), 0x0003u);

    Bytes cut;
    cut.U16(2).U16(2).U16(1);
    // A 2×2 body at 8 bits needs four pixel bytes, but only two are present. The load fails and
    // leaves depth 0.
    EXPECT_EQ(image.LoadBTN(Write("cut.btn", cut).c_str(), 8), 0);
    EXPECT_EQ(image.Depth(), 0);
}

Bytes TgaHeader(uint8_t idLength, uint8_t mapType, uint8_t imageType, uint16_t mapLength, uint8_t mapBits,
                uint16_t width, uint16_t height, uint8_t depth)
{
    Bytes b;
    // Standard 18-byte TGA header: ID length, colour-map type, image type, map start 0, map
    // length, map entry bits, origin 0,0, width, height, bits per pixel and a descriptor of 0,
    // which means the bottom row comes first.
    b.U8(idLength).U8(mapType).U8(imageType).U16(0).U16(mapLength).U8(mapBits).U16(0).U16(0);
    b.U16(width).U16(height).U8(depth).U8(0);
    return b;
}

TEST_F(ImageFile, TgaRowsAreStoredBottomUp)
{
    Bytes file = TgaHeader(5, 1, 1, 256, 24, 2, 3, 8);
    // The 5-byte ID and the 256×3-byte colour map are skipped. The rows 1,2 / 3,4 / 5,6 arrive
    // bottom-up, so the image holds them in reverse order.
    file.Fill(5, 0xEE).Fill(768, 0xDD).Raw({1, 2, 3, 4, 5, 6});
    Image image;
    ASSERT_EQ(image.LoadTGA(Write("mapped.tga", file).c_str()), 1);
    EXPECT_EQ(image.Depth(), 8);
    EXPECT_EQ(Pixels(image), std::vector<uint8_t>({5, 6, 3, 4, 1, 2}));

    Bytes hiColour = TgaHeader(0, 0, 2, 0, 0, 1, 1, 16);
    hiColour.U16(0x7C00);
    ASSERT_EQ(image.LoadTGA(Write("hi.tga", hiColour).c_str()), 1);
    EXPECT_EQ(image.Depth(), 15);
    EXPECT_EQ(image.GetPixel(0, 0), 0x7C00u);

    // The first stored 32-bit pixel lands in the bottom row, y = 1.
    Bytes trueColour = TgaHeader(0, 0, 2, 0, 0, 1, 2, 32);
    trueColour.U32(0x11223344).U32(0x55667788);
    ASSERT_EQ(image.LoadTGA(Write("true.tga", trueColour).c_str()), 1);
    EXPECT_EQ(image.GetPixel(0, 0), 0x55667788u);
    EXPECT_EQ(image.GetPixel(0, 1), 0x11223344u);
}

TEST_F(ImageFile, HostileTgaFilesAreRefused)
{
    struct Case {
        const char* name;
        Bytes bytes;
        const char* log;
    };
    const char* tooShort = "Fehler: Image.LoadTGA Image data too short.\n";
    // Cases: a header shorter than 18 bytes; type 10, which is refused; depth 7; 2×2×3 = 12 pixel
    // bytes needed but 11 given; a colour map of 65535 four-byte entries past the file's end; and
    // 65535×65535 pixels at 32 bits.
    const Case cases[] = {
        {"headerCut", Bytes().Fill(10, 0), tooShort},
        {"runLength", TgaHeader(0, 0, 10, 0, 0, 1, 1, 24).Fill(4, 0),
         "Fehler: Image.LoadTGA Unsupported TGA type 10.\n"},
        {"depth7", TgaHeader(0, 0, 2, 0, 0, 1, 1, 7).Fill(4, 0), "Fehler: Image.LoadTGA Unsupported Format 7.\n"},
        {"rowsCut", TgaHeader(0, 0, 2, 0, 0, 2, 2, 24).Fill(11, 0), tooShort},
        {"mapBeyondFile", TgaHeader(0, 1, 1, 0xFFFF, 32, 1, 1, 8).Fill(4, 0), tooShort},
        {"hugeSizes", TgaHeader(0, 0, 2, 0, 0, 0xFFFF, 0xFFFF, 32).Fill(4, 0), tooShort},
    };
    for (const Case& c : cases) {
        CopyDataSink viewer("Tracewell V2");
        Image image(2, 2, 8, 0, 0);
        EXPECT_EQ(image.LoadTGA(Write("bad.tga", c.bytes).c_str()), 0) << c.name;
        EXPECT_EQ(image.Depth(), 0) << c.name;
        ASSERT_EQ(viewer.Received().size(), 1u) << c.name;
        EXPECT_EQ(viewer.Received()[0].text, c.log) << c.name;
    }
}

}  // namespace
