/*
 * Tests the clipboard against the SDL desktop clipboard: text set through SetClipboardData reaches
 * SDL as UTF-8, and desktop text comes back as CF_TEXT and CF_UNICODETEXT. The other text formats
 * are made from whichever text format was set. The helpers build moveable global blocks and read
 * SDL text or locked blocks back as strings. The fixture opens, empties and closes the clipboard
 * before each test, and the tests keep to the per-thread and per-window open rules that the later
 * tests check.
 */
#include "MessageRecorder.h"

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstring>
#include <string>
#include <thread>

namespace {

using testsupport::MessageRecorder;

// Allocates a moveable block of exactly size bytes and copies them in. The block is unlocked again
// so the clipboard can take it; a failed allocation is not checked.
HGLOBAL Block(const void* bytes, size_t size)
{
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, size);
    std::memcpy(GlobalLock(block), bytes, size);
    GlobalUnlock(block);
    return block;
}

// Adds one byte for the terminating NUL, so "abc" gives a 4-byte block.
HGLOBAL TextBlock(const std::string& latin1) { return Block(latin1.c_str(), latin1.size() + 1); }

// Copies SDL's text into a std::string before freeing SDL's buffer; a null result reads as empty.
std::string DesktopText()
{
    char* text = SDL_GetClipboardText();
    const std::string copy = text != nullptr ? text : "";
    SDL_free(text);
    return copy;
}

// Reads up to the first NUL, so the block must hold one. The lock is released before returning.
std::string AnsiOf(HANDLE data)
{
    const std::string text(static_cast<const char*>(GlobalLock(data)));
    GlobalUnlock(data);
    return text;
}

// Same as AnsiOf for 16-bit units, stopping at the first zero unit.
std::u16string WideOf(HANDLE data)
{
    const std::u16string text(static_cast<const char16_t*>(GlobalLock(data)));
    GlobalUnlock(data);
    return text;
}

// Each test starts with the clipboard closed and empty.
class Clipboard : public ::testing::Test {
protected:
    void SetUp() override
    {
        window_ = recorder_.Create("Clipboard", WS_OVERLAPPEDWINDOW);
        ASSERT_TRUE(OpenClipboard(window_));
        ASSERT_TRUE(EmptyClipboard());
        ASSERT_TRUE(CloseClipboard());
    }
    // Closes in case a test left the clipboard open. The result is ignored because closing fails
    // when the clipboard is already closed.
    void TearDown() override { CloseClipboard(); }

    MessageRecorder recorder_;
    HWND window_ = nullptr;
};

TEST_F(Clipboard, ProgramTextReachesTheDesktopAsUtf8)
{
    ASSERT_TRUE(OpenClipboard(window_));
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(GetClipboardOwner(), window_);
    const HGLOBAL text = TextBlock("Gr\xF6\xDF"
                                   "e\r\nZeile");
    // Setting CF_TEXT returns the same handle. After closing, the desktop has UTF-8 in which each
    // high Latin-1 byte becomes two bytes and CRLF becomes a bare LF.
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), text);
    ASSERT_TRUE(CloseClipboard());
    EXPECT_EQ(DesktopText(), "Gr\xC3\xB6\xC3\x9F"
                             "e\nZeile");

    // The other text formats are made from it; the set block stays the one given.
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_UNICODETEXT));
    EXPECT_TRUE(IsClipboardFormatAvailable(CF_OEMTEXT));
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    // Three formats: the CF_TEXT set here plus CF_UNICODETEXT and CF_OEMTEXT made from it.
    EXPECT_EQ(CountClipboardFormats(), 3);
    // A null owner may open the clipboard while no one holds it open.
    ASSERT_TRUE(OpenClipboard(nullptr));
    EXPECT_EQ(GetClipboardData(CF_TEXT), text);
    const HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(WideOf(wide), u"Gr\u00F6\u00DFe\r\nZeile");
    EXPECT_EQ(GetClipboardData(CF_UNICODETEXT), wide);  // kept until the text changes
}

TEST_F(Clipboard, DesktopTextComesInAndReplacesTheProcessFormats)
{
    ASSERT_TRUE(OpenClipboard(window_));
    const HGLOBAL own = TextBlock("own");
    SetClipboardData(CF_DIB, own);
    ASSERT_TRUE(CloseClipboard());

    // Another program copies text.
    ASSERT_EQ(SDL_SetClipboardText("Gr\xC3\xBC\xC3\x9F"
                                   "e \xE2\x82\xAC\nzwei \xF0\x9F\x99\x82"),
              0);
    // Desktop text wipes out every format the process set, this CF_DIB included, and leaves no
    // owner window; only the three text formats remain.
    EXPECT_FALSE(IsClipboardFormatAvailable(CF_DIB));
    EXPECT_EQ(GetClipboardOwner(), nullptr);
    EXPECT_EQ(CountClipboardFormats(), 3);
    ASSERT_TRUE(OpenClipboard(window_));
    // LF from the desktop becomes CRLF in both formats. The wide form keeps every character, with
    // the one beyond the BMP stored as a surrogate pair.
    const HANDLE ansi = GetClipboardData(CF_TEXT);
    ASSERT_NE(ansi, nullptr);
    EXPECT_EQ(AnsiOf(ansi), "Gr\xFC\xDF"
                            "e \r\nzwei ");  // no Latin-1 form: dropped
    const HANDLE wide = GetClipboardData(CF_UNICODETEXT);
    ASSERT_NE(wide, nullptr);
    EXPECT_EQ(WideOf(wide), u"Gr\u00FC\u00DFe \u20AC\r\nzwei \U0001F642");
}

TEST_F(Clipboard, EmptyingFreesEveryFormatAndTheDesktopText)
{
    ASSERT_TRUE(OpenClipboard(window_));
    const HGLOBAL first = TextBlock("first");
    const HGLOBAL second = TextBlock("second");
    const HGLOBAL picture = TextBlock("picture");
    SetClipboardData(CF_DIB, first);
    SetClipboardData(CF_DIB, second);
    // Setting CF_DIB again freed the first block, so GlobalFree fails on it and hands the handle
    // back. Setting the block that is already stored keeps it alive.
    EXPECT_EQ(GlobalFree(first), first);                  // already freed by the clipboard
    EXPECT_EQ(SetClipboardData(CF_DIB, second), second);  // the same block again stays
    EXPECT_EQ(GetClipboardData(CF_DIB), second);
    // Setting CF_UNICODETEXT reaches the desktop at once, while the clipboard is still open, and
    // CF_TEXT is made from it. The four formats are CF_DIB and the three text ones.
    SetClipboardData(CF_UNICODETEXT, Block(u"wide", sizeof u"wide"));
    EXPECT_EQ(DesktopText(), "wide");
    EXPECT_EQ(AnsiOf(GetClipboardData(CF_TEXT)), "wide");
    EXPECT_EQ(CountClipboardFormats(), 4);
    SetClipboardData(CF_BITMAP, picture);
    EXPECT_EQ(CountClipboardFormats(), 5);

    // Emptying frees every stored block, so GlobalFree fails on second and on picture, and it
    // clears the desktop text too.
    ASSERT_TRUE(EmptyClipboard());
    EXPECT_EQ(CountClipboardFormats(), 0);
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GlobalFree(second), second);
    EXPECT_EQ(GlobalFree(picture), picture);
    EXPECT_EQ(DesktopText(), "");
}

TEST_F(Clipboard, TextWithoutNulEndsWithItsBlock)
{
    ASSERT_TRUE(OpenClipboard(window_));
    // Without a NUL, the text ends with its block: 3 bytes give "abc", and 3 bytes of char16_t
    // give one whole unit plus a half unit that is dropped.
    SetClipboardData(CF_TEXT, Block("abc", 3));
    EXPECT_EQ(DesktopText(), "abc");
    const char16_t odd[] = {u'x', u'y'};
    SetClipboardData(CF_UNICODETEXT, Block(odd, 3));  // half a unit at the end
    EXPECT_EQ(DesktopText(), "x");
}

TEST_F(Clipboard, CallsNeedTheClipboardOpenByTheThread)
{
    SetLastError(0);
    // Without an open clipboard, reading, writing, emptying and closing all fail with
    // ERROR_CLIPBOARD_NOT_OPEN.
    EXPECT_EQ(GetClipboardData(CF_TEXT), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));
    const HGLOBAL text = TextBlock("x");
    EXPECT_EQ(SetClipboardData(CF_TEXT, text), nullptr);
    EXPECT_FALSE(EmptyClipboard());
    EXPECT_FALSE(CloseClipboard());
    EXPECT_EQ(GetLastError(), DWORD(ERROR_CLIPBOARD_NOT_OPEN));

    ASSERT_TRUE(OpenClipboard(window_));
    // The window holding the clipboard open may open it again, but a null owner is refused with
    // ERROR_ACCESS_DENIED.
    EXPECT_TRUE(OpenClipboard(window_));  // the same window again
    SetLastError(0);
    EXPECT_FALSE(OpenClipboard(nullptr));
    EXPECT_EQ(GetLastError(), DWORD(ERROR_ACCESS_DENIED));
    bool otherOpened = true;
    bool otherClosed = true;
    // The main thread holds the clipboard open, so the worker can neither open nor close it.
    std::thread other([&] {
        otherOpened = OpenClipboard(nullptr) != FALSE;
        otherClosed = CloseClipboard() != FALSE;
    });
    other.join();
    EXPECT_FALSE(otherOpened);
    EXPECT_FALSE(otherClosed);

    SetLastError(0);
    EXPECT_EQ(SetClipboardData(CF_TEXT, nullptr), nullptr);  // no delayed rendering
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_PARAMETER));
    // A handle that names no global block is refused with ERROR_INVALID_HANDLE.
    EXPECT_EQ(SetClipboardData(CF_TEXT, reinterpret_cast<HANDLE>(0x5A)), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_INVALID_HANDLE));
    EXPECT_TRUE(CloseClipboard());
    // text was never accepted, so the test still owns it and frees it.
    GlobalFree(text);

    const HWND gone = recorder_.Create("Gone", WS_OVERLAPPEDWINDOW);
    DestroyWindow(gone);
    // A destroyed window cannot open the clipboard.
    EXPECT_FALSE(OpenClipboard(gone));
}

// One round-trip case: the CF_TEXT bytes and the UTF-8 the desktop should see for them, plus the
// name used for the test.
struct TextCase {
    const char* name;
    std::string program;  // CF_TEXT bytes
    std::string desktop;  // UTF-8
};

class ClipboardTexts : public Clipboard, public ::testing::WithParamInterface<TextCase> {};

// Each case goes from program to desktop through CF_TEXT, again through the CF_UNICODETEXT made
// from it, and then from desktop back to CF_TEXT. LoneReturn shows that only CRLF pairs become LF:
// "a\rb\r\r\n" gives "a\rb\r\n", and on the way back LF becomes CRLF while the lone CR stays.
TEST_P(ClipboardTexts, ConvertBothWays)
{
    const TextCase& c = GetParam();
    ASSERT_TRUE(OpenClipboard(window_));
    SetClipboardData(CF_TEXT, TextBlock(c.program));
    EXPECT_EQ(DesktopText(), c.desktop);
    const std::u16string wide = WideOf(GetClipboardData(CF_UNICODETEXT));
    EmptyClipboard();
    SetClipboardData(CF_UNICODETEXT, Block(wide.c_str(), (wide.size() + 1) * sizeof(char16_t)));
    EXPECT_EQ(DesktopText(), c.desktop);
    ASSERT_TRUE(CloseClipboard());

    // The "x" prefix keeps the desktop text non-empty even for the Empty case, and it must come
    // back as the first CF_TEXT byte.
    ASSERT_EQ(SDL_SetClipboardText(("x" + c.desktop).c_str()), 0);  // the desktop's own copy
    ASSERT_TRUE(OpenClipboard(window_));
    EXPECT_EQ(AnsiOf(GetClipboardData(CF_TEXT)), "x" + c.program);
}

INSTANTIATE_TEST_SUITE_P(Clipboard, ClipboardTexts,
                         ::testing::Values(TextCase{"Empty", "", ""}, TextCase{"Plain", "abc", "abc"},
                                           TextCase{"Latin1", "\xE4\xFF", "\xC3\xA4\xC3\xBF"},
                                           TextCase{"LineEnds", "a\r\nb\r\n", "a\nb\n"},
                                           TextCase{"LoneReturn", "a\rb\r\r\n", "a\rb\r\n"}),
                         [](const ::testing::TestParamInfo<TextCase>& param) { return param.param.name; });

TEST_F(Clipboard, DropsWhatTheFormatCannotHold)
{
    // Malformed UTF-8, overlong forms, surrogates and code points beyond
    // Unicode from the desktop, and lone surrogate units from the program, are
    // no characters.
    ASSERT_EQ(SDL_SetClipboardText("a\xC0\xAF"
                                   "b\xED\xA0\x80"
                                   "c\xF4\x90\x80\x80"
                                   "d\xE2\x82"),
              0);
    ASSERT_TRUE(OpenClipboard(window_));
    // Each bad sequence is dropped whole, leaving only the four ASCII letters in both formats.
    EXPECT_EQ(WideOf(GetClipboardData(CF_UNICODETEXT)), u"abcd");
    EXPECT_EQ(AnsiOf(GetClipboardData(CF_TEXT)), "abcd");
    const char16_t lone[] = {u'a', char16_t(0xD800), u'b', char16_t(0xDC00), 0};
    // Both lone surrogates are dropped, so the desktop gets only "ab".
    SetClipboardData(CF_UNICODETEXT, Block(lone, sizeof lone));
    EXPECT_EQ(DesktopText(), "ab");
}

}  // namespace
