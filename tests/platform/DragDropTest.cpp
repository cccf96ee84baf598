/*
 * Tests how the win32 layer turns SDL drop events into WM_DROPFILES messages, and how
 * DragQueryFileA, DragQueryPoint and DragFinish read and free the drop blocks behind them. The
 * FileDrops fixture creates a visible window through MessageRecorder and pushes SDL drop events
 * addressed to that window's SDL id. It then collects the waiting WM_DROPFILES messages as HDROP
 * handles, and each test reads names and points from them and frees them. The DragQueryFile tests
 * build drop blocks by hand, a DROPFILES record followed by a name list, to check lengths, cut
 * names, bad list offsets and bad handles.
 */
#include "MessageRecorder.h"
#include "win32/layer.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using testsupport::MessageRecorder;

// A shown window that files are dropped on through pushed SDL drop events.
class FileDrops : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = recorder_.Create("Drops", WS_OVERLAPPEDWINDOW | WS_VISIBLE, nullptr, 100, 80, 320, 240);
        ASSERT_NE(window_, nullptr);
        SDL_Window* sdlWindow = win32layer::SdlWindowOf(window_);
        ASSERT_NE(sdlWindow, nullptr) << SDL_GetError();
        windowId_ = SDL_GetWindowID(sdlWindow);
        // Discards whatever window creation queued, so each later Take sees only the messages
        // caused by the test's own drops.
        Take();
    }

    // A windowId of 0 targets the fixture window. The name is copied with SDL_strdup so the event
    // carries a heap string, as SDL drop events do, rather than pointing at the caller's literal.
    void Push(Uint32 type, const char* file = nullptr, Uint32 windowId = 0)
    {
        SDL_Event event{};
        event.type = type;
        event.drop.windowID = windowId != 0 ? windowId : windowId_;
        event.drop.file = file != nullptr ? SDL_strdup(file) : nullptr;
        SDL_PushEvent(&event);
    }

    // Brackets the files in DROPBEGIN and DROPCOMPLETE so they form one drop sequence. The tests
    // expect one WM_DROPFILES message per sequence, and none when no file in it is usable.
    void Drop(const std::vector<const char*>& files)
    {
        Push(SDL_DROPBEGIN);
        for (const char* file : files) {
            Push(SDL_DROPFILE, file);
        }
        Push(SDL_DROPCOMPLETE);
    }

    // The drops waiting for the window.
    std::vector<HDROP> Take()
    {
        std::vector<HDROP> drops;
        // Only WM_DROPFILES messages are kept, each checked to target the fixture window; its
        // wParam carries the HDROP.
        for (const MSG& msg : MessageRecorder::TakeWaiting()) {
            if (msg.message == WM_DROPFILES) {
                EXPECT_EQ(msg.hwnd, window_);
                drops.push_back(reinterpret_cast<HDROP>(msg.wParam));
            }
        }
        return drops;
    }

    static std::vector<std::string> Files(HDROP drop)
    {
        std::vector<std::string> files;
        // Index 0xFFFFFFFF asks for the number of names; index i with a null buffer asks for that
        // name's length without the terminator.
        const UINT count = DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0);
        for (UINT i = 0; i < count; ++i) {
            std::string path(DragQueryFileA(drop, i, nullptr, 0), '?');
            // The size passed includes room for the terminator, so for "Z:\a" the string is 4
            // long, 5 is passed and 4 must come back.
            EXPECT_EQ(DragQueryFileA(drop, i, path.data(), UINT(path.size() + 1)), path.size());
            files.push_back(path);
        }
        return files;
    }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
    Uint32 windowId_ = 0;
};

TEST_F(FileDrops, OneDropIsOneMessageWithWindowsPaths)
{
    DragAcceptFiles(window_, TRUE);
    EXPECT_NE(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    // Absolute Linux paths are expected to come back on drive Z with backslashes, and UTF-8
    // converted to Latin-1. The third path holds a character with no Latin-1 form.
    Drop({"/home/u/level.txt",
          "/tmp/Gr\xC3\xB6\xC3\x9F"
          "e.png",
          "/tmp/\xE2\x82\xAC.txt"});
    const std::vector<HDROP> drops = Take();
    ASSERT_EQ(drops.size(), 1u);
    // A path with no Latin-1 form is left out.
    EXPECT_EQ(Files(drops[0]), (std::vector<std::string>{"Z:\\home\\u\\level.txt", "Z:\\tmp\\Gr\xF6\xDF"
                                                                                   "e.png"}));
    DragFinish(drops[0]);
    // After DragFinish the handle no longer reads as a drop, so its count is 0.
    EXPECT_EQ(DragQueryFileA(drops[0], 0xFFFFFFFF, nullptr, 0), 0u);  // freed

    // A file dropped without a sequence around it comes alone.
    Push(SDL_DROPFILE, "/a");
    const std::vector<HDROP> single = Take();
    ASSERT_EQ(single.size(), 1u);
    EXPECT_EQ(Files(single[0]), std::vector<std::string>{"Z:\\a"});
    DragFinish(single[0]);
}

TEST_F(FileDrops, WindowsThatDoNotAcceptGetNothing)
{
    // DragAcceptFiles has not been called yet, so the window does not accept drops.
    Drop({"/tmp/a"});
    EXPECT_TRUE(Take().empty());
    DragAcceptFiles(window_, TRUE);
    // Turning acceptance off after it was on must clear WS_EX_ACCEPTFILES again.
    DragAcceptFiles(window_, FALSE);
    EXPECT_EQ(GetWindowLongA(window_, GWL_EXSTYLE) & WS_EX_ACCEPTFILES, 0);
    Drop({"/tmp/a"});
    EXPECT_TRUE(Take().empty());
    // Dropped text and empty drops are no files.
    DragAcceptFiles(window_, TRUE);
    Push(SDL_DROPTEXT, "some text");
    Drop({});
    // A relative path is dropped as well and must not reach the window.
    Drop({"relative/path"});
    EXPECT_TRUE(Take().empty());
}

TEST_F(FileDrops, PointIsWhereThePointerStands)
{
    DragAcceptFiles(window_, TRUE);
    POINT origin{0, 0};
    ClientToScreen(window_, &origin);
    struct Case {
        int x;
        int y;
        BOOL inClient;
    };
    // The second case puts the pointer 5 pixels left of the client area.
    for (const Case& c : {Case{10, 20, TRUE}, Case{-5, 20, FALSE}}) {
        SetCursorPos(origin.x + c.x, origin.y + c.y);
        Drop({"/tmp/a"});
        const std::vector<HDROP> drops = Take();
        ASSERT_EQ(drops.size(), 1u);
        POINT point{};
        // DragQueryPoint reports the pointer in client coordinates, even when negative, and
        // returns TRUE only when the point lies inside the client area.
        EXPECT_EQ(DragQueryPoint(drops[0], &point), c.inClient);
        EXPECT_EQ(point.x, c.x);
        EXPECT_EQ(point.y, c.y);
        DragFinish(drops[0]);
    }
}

// A drop block as a program makes one: the record, then the name list.
HGLOBAL DropBlock(const DROPFILES& record, const void* names, size_t namesSize)
{
    // The moveable global handle itself serves as the HDROP; the record comes first and the names
    // follow at offset sizeof record, the value the tests put in pFiles.
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, sizeof record + namesSize);
    char* bytes = static_cast<char*>(GlobalLock(block));
    std::memcpy(bytes, &record, sizeof record);
    std::memcpy(bytes + sizeof record, names, namesSize);
    GlobalUnlock(block);
    return block;
}

TEST(DragQueryFile, LengthsCutsAndBadHandles)
{
    // A drop the caller made: wide names and ANSI names, read within the block.
    const char names[] = "Z:\\abc\0Z:\\de\0";
    // The name list is ANSI (fWide FALSE), the point is (3, 4), and fNC FALSE marks it as inside
    // the client area.
    DROPFILES record{sizeof(DROPFILES), {3, 4}, FALSE, FALSE};
    HGLOBAL block = DropBlock(record, names, sizeof names);
    const HDROP drop = reinterpret_cast<HDROP>(block);

    char path[8];
    std::memset(path, 'x', sizeof path);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    // "Z:\abc" is 6 characters long; the terminator is not counted.
    EXPECT_EQ(DragQueryFileA(drop, 0, nullptr, 0), 6u);
    // With a 4-byte buffer only 3 characters fit beside the terminator, and the count of
    // characters copied is returned.
    EXPECT_EQ(DragQueryFileA(drop, 0, path, 4), 3u);
    EXPECT_STREQ(path, "Z:\\");
    EXPECT_EQ(DragQueryFileA(drop, 0, path, 0), 0u);
    EXPECT_EQ(DragQueryFileA(drop, 1, path, sizeof path), 5u);
    EXPECT_STREQ(path, "Z:\\de");
    // Index 2 is past the two names, so nothing is returned.
    EXPECT_EQ(DragQueryFileA(drop, 2, path, sizeof path), 0u);
    POINT point{};
    EXPECT_TRUE(DragQueryPoint(drop, &point));
    EXPECT_EQ(point.x, 3);
    // Without a POINT to fill, the call returns FALSE.
    EXPECT_FALSE(DragQueryPoint(drop, nullptr));

    // A list start beyond the block, a block too small for the record.
    record.pFiles = 4096;
    std::memcpy(GlobalLock(block), &record, sizeof record);
    GlobalUnlock(block);
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 0u);
    DragFinish(drop);
    // An 8-byte block is smaller than a DROPFILES record, so no count is read from it.
    HGLOBAL tiny = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 8);
    EXPECT_EQ(DragQueryFileA(reinterpret_cast<HDROP>(tiny), 0xFFFFFFFF, nullptr, 0), 0u);
    GlobalFree(tiny);
    EXPECT_EQ(DragQueryFileA(nullptr, 0xFFFFFFFF, nullptr, 0), 0u);
    EXPECT_EQ(DragQueryFileA(reinterpret_cast<HDROP>(0x5A), 0xFFFFFFFF, nullptr, 0), 0u);
}

TEST(DragQueryFile, WideListsGiveTheirLatin1Names)
{
    const char16_t names[] = u"Z:\\\u00E9\u20AC\0\u20AC\0";
    // This time the names are wide and fNC is TRUE, which DragQueryPoint reports as FALSE.
    DROPFILES record{sizeof(DROPFILES), {0, 0}, TRUE, TRUE};
    const HDROP drop = reinterpret_cast<HDROP>(DropBlock(record, names, sizeof names));
    EXPECT_EQ(DragQueryFileA(drop, 0xFFFFFFFF, nullptr, 0), 2u);
    char path[16];
    // Within a name, characters with no Latin-1 form are dropped: the first name keeps 4
    // characters. The count of 2 still includes the second name.
    EXPECT_EQ(DragQueryFileA(drop, 0, path, sizeof path), 4u);
    EXPECT_STREQ(path, "Z:\\\xE9");
    EXPECT_EQ(DragQueryFileA(drop, 1, nullptr, 0), 0u);  // nothing of it has a Latin-1 form
    POINT point{};
    EXPECT_FALSE(DragQueryPoint(drop, &point));  // outside the client area
    DragFinish(drop);
}

}  // namespace
