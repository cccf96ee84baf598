/*
 * Tests KeyTable through its binary load and save and through its key and language edits, with
 * languages as columns and keys as rows. Each test loads bytes built with ByteFixture through a
 * MemoryStream, or builds a table by hand, then reads cells back with GetCell, where language 0
 * stands for the owner language. The load tests fix the stream layout: a tag of 256, a language
 * count, a key count, then for each language its id followed by every key with its text. The save
 * test writes a table and reloads it to show that the rows come back aligned.
 */
#include "Common/io/ByteBuffer.h"
#include "Common/data/KeyTable.h"
#include "Common/io/MemoryStream.h"

#include "ByteFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using Osk::Database::KeyTable;
using testsupport::ByteFixture;

// Languages 1 and 2 with the keys "a", "b" and "c".
ByteFixture TwoLanguages()
{
    // Language 2 is written before language 1, so the tests can see that loading orders languages
    // by id.
    ByteFixture body;
    body.U32(256)
        .U32(2)
        .U32(3)
        .U32(2)
        .Str("a")
        .Str("A2")
        .Str("b")
        .Str("B2")
        .Str("c")
        .Str("C2")
        .U32(1)
        .Str("a")
        .Str("A1")
        .Str("b")
        .Str("B1")
        .Str("c")
        .Str("C1");
    return body;
}

// EXPECT_TRUE rather than ASSERT lets a failed load be reported while the table is still returned
// to the caller.
KeyTable Loaded(const ByteFixture& body)
{
    KeyTable table;
    MemoryStream stream(body.Data(), body.Size(), 1);
    EXPECT_TRUE(table.Load(stream));
    return table;
}

TEST(KeyTableLoad, TwoLanguagesAnswerInTheLowestUntilTheOwnerChanges)
{
    KeyTable table = Loaded(TwoLanguages());
    // The owner starts as the lowest language id, 1, so language 0 reads "B1", and ColumnId past
    // the last column gives 0.
    EXPECT_EQ(table.OwnerValue(), 1u);
    EXPECT_EQ(table.RowCount(), 3);
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.ColumnId(0), 1u);
    EXPECT_EQ(table.ColumnId(1), 2u);
    EXPECT_EQ(table.ColumnId(2), 0u);
    EXPECT_EQ(table.GetCell("b", 0), "B1");
    EXPECT_EQ(table.GetCell("b", 2), "B2");
    // Once the owner becomes 2, language 0 reads from language 2.
    table.SetOwnerValue(2);
    EXPECT_EQ(table.GetCell("c", 0), "C2");
}

TEST(KeyTableLoad, MissingKeysAndLanguagesGiveEmptyTexts)
{
    const KeyTable table = Loaded(TwoLanguages());
    EXPECT_EQ(table.GetCell("z", 1), "");
    // Language 3 was never loaded, so even an existing key reads empty.
    EXPECT_EQ(table.GetCell("a", 3), "");
    EXPECT_FALSE(table.RowExists("z"));
    EXPECT_TRUE(table.RowExists("a"));
}

TEST(KeyTableLoad, AWrongTagLeavesTheTableEmptyAfterFourBytes)
{
    ByteFixture body;
    // 255 is not the 256 tag, so Load reads only that tag, empties the loaded two-language table
    // and still returns true.
    body.U32(255).U32(1).U32(1);
    KeyTable table = Loaded(TwoLanguages());
    table.SetOwnerValue(6);
    MemoryStream stream(body.Data(), body.Size(), 1);
    EXPECT_TRUE(table.Load(stream));
    EXPECT_EQ(stream.Position(), 4u);
    EXPECT_EQ(table.RowCount(), 0);
    EXPECT_EQ(table.ColumnCount(), 0);
}

TEST(KeyTableLoad, NoLanguagesReadTwelveBytesWhateverTheKeyCount)
{
    ByteFixture body;
    // With no languages, the key count of 0xFFFFFFFF is read but nothing is allocated, the
    // trailing 77 stays unread at position 12, and the owner 6 set beforehand is kept.
    body.U32(256).U32(0).U32(0xFFFFFFFF).U32(77);
    KeyTable table;
    table.SetOwnerValue(6);
    MemoryStream stream(body.Data(), body.Size(), 1);
    EXPECT_TRUE(table.Load(stream));
    EXPECT_EQ(stream.Position(), 12u);
    EXPECT_EQ(table.OwnerValue(), 6u);
    EXPECT_EQ(table.RowCount(), 0);
}

TEST(KeyTableLoad, CountsBeyondTheDataAndShortTextsFail)
{
    ByteFixture lying;
    // Three languages of 0x08000000 keys each cannot fit in the bytes that follow, and a text
    // length of 5 has only two bytes behind it; both loads fail.
    lying.U32(256).U32(3).U32(0x08000000).U32(1).Str("a").Str("b");
    ByteFixture shortText;
    shortText.U32(256).U32(1).U32(1).U32(1).Str("a").U32(5).Raw("ab");
    for (const ByteFixture* body : {&lying, &shortText}) {
        KeyTable table;
        MemoryStream stream(body->Data(), body->Size(), 1);
        EXPECT_FALSE(table.Load(stream));
    }
}

TEST(KeyTableKeys, IntegerKeysAreTheirDecimalText)
{
    KeyTable table;
    ASSERT_TRUE(table.AddColumn(1, 0));
    table.SetOwnerValue(1);
    // Integer keys become decimal text, so -1 is stored as "4294967295". That key is KeyAt(0)
    // ahead of "7", and KeyAt past the two rows gives "".
    table.InsertRow(7, "seven");
    table.SetCell(-1, "minus one", 0);
    EXPECT_EQ(table.GetCell("7", 0), "seven");
    EXPECT_EQ(table.GetCell(7, 1), "seven");
    EXPECT_TRUE(table.RowExists(7));
    EXPECT_EQ(table.GetCell("4294967295", 1), "minus one");
    EXPECT_EQ(table.KeyAt(0), "4294967295");
    EXPECT_EQ(table.KeyAt(2), "");
}

TEST(KeyTableKeys, RemovingAKeyKeepsTheOthersOnTheirTexts)
{
    KeyTable table = Loaded(TwoLanguages());
    table.RemoveRow("a");
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_FALSE(table.RowExists("a"));
    EXPECT_EQ(table.GetCell("b", 1), "B1");
    EXPECT_EQ(table.GetCell("c", 2), "C2");
    table.RemoveRow("missing");
    EXPECT_EQ(table.RowCount(), 2);
}

TEST(KeyTableKeys, ANewKeyGetsARowInEveryLanguage)
{
    KeyTable table = Loaded(TwoLanguages());
    // A text for a new key in one language adds the key to every language, with empty text in the
    // others; an unknown language such as 9 adds nothing.
    table.SetText("d", "D2", 2);
    table.SetText("e", "E1", 1);
    EXPECT_EQ(table.GetCell("d", 2), "D2");
    EXPECT_EQ(table.GetCell("d", 1), "");
    EXPECT_EQ(table.GetCell("e", 1), "E1");
    EXPECT_EQ(table.GetCell("e", 2), "");
    table.SetText("d", "D1", 1);
    EXPECT_EQ(table.GetCell("d", 1), "D1");
    EXPECT_EQ(table.GetCell("c", 1), "C1");
    table.SetText("f", "lost", 9);
    EXPECT_FALSE(table.RowExists("f"));
}

TEST(KeyTableKeys, ANewKeyNeverSharesTheRowOfAKeyWhoseLanguagesAreGone)
{
    KeyTable table = Loaded(TwoLanguages());
    // With both loaded languages gone, language 3 starts with no texts; writing "d" and then "a"
    // must give each key its own text, while "b" stays empty.
    table.RemoveColumn(1);
    table.RemoveColumn(2);
    ASSERT_TRUE(table.AddColumn(3, 0));
    table.SetText("d", "D", 3);
    table.SetText("a", "A", 3);
    EXPECT_EQ(table.GetCell("d", 3), "D");
    EXPECT_EQ(table.GetCell("a", 3), "A");
    EXPECT_EQ(table.GetCell("b", 3), "");
}

TEST(KeyTableKeys, RenameKeyMovesTheRow)
{
    KeyTable table = Loaded(TwoLanguages());
    // Renaming onto an existing key or from a missing key fails.
    EXPECT_FALSE(table.RenameKey("a", "b"));
    EXPECT_FALSE(table.RenameKey("z", "y"));
    EXPECT_TRUE(table.RenameKey("a", "z"));
    EXPECT_EQ(table.GetCell("z", 2), "A2");
    EXPECT_FALSE(table.RowExists("a"));
}

TEST(KeyTableLanguages, AddColumnCopiesTheGivenOrElseTheLowestLanguage)
{
    ByteFixture body;
    // Languages 3 and 1 each hold the one key "k". AddColumn copies the texts of the given
    // language, or of the lowest one, 1, when the given one is absent as 7 is, and it refuses an
    // id that is already present.
    body.U32(256).U32(2).U32(1).U32(3).Str("k").Str("three").U32(1).Str("k").Str("one");
    KeyTable table = Loaded(body);
    EXPECT_TRUE(table.AddColumn(5, 7));
    EXPECT_EQ(table.GetCell("k", 5), "one");
    EXPECT_TRUE(table.AddColumn(6, 3));
    EXPECT_EQ(table.GetCell("k", 6), "three");
    EXPECT_FALSE(table.AddColumn(1, 3));
    EXPECT_EQ(table.GetCell("k", 1), "one");
}

TEST(KeyTableLanguages, RenameAndRemove)
{
    KeyTable table = Loaded(TwoLanguages());
    // RenameColumn fails when the new id exists or the old id is missing; a renamed language keeps
    // its texts under the new id.
    EXPECT_FALSE(table.RenameColumn(1, 2));
    EXPECT_FALSE(table.RenameColumn(4, 5));
    EXPECT_TRUE(table.RenameColumn(2, 9));
    EXPECT_FALSE(table.HasColumn(2));
    EXPECT_EQ(table.GetCell("a", 9), "A2");
    table.RemoveColumn(9);
    EXPECT_FALSE(table.HasColumn(9));
    EXPECT_EQ(table.ColumnCount(), 1);
    EXPECT_EQ(table.TableType(), 1);
}

TEST(KeyTableSave, EveryLanguageWritesEveryKeySoTheRowsReloadAligned)
{
    KeyTable table = Loaded(TwoLanguages());
    // Adding "0" in language 2 gives it an empty text in language 1, and removing "b" drops it
    // from both languages.
    table.SetText("0", "zero", 2);
    table.RemoveRow("b");

    ByteBuffer saved;
    MemoryStream writer(saved, 2);
    table.Save(writer);
    // Languages are written in ascending id order and keys in byte order, "0" before "a". Every
    // language lists all three keys.
    ByteFixture expected;
    expected.U32(256)
        .U32(2)
        .U32(3)
        .U32(1)
        .Str("0")
        .Str("")
        .Str("a")
        .Str("A1")
        .Str("c")
        .Str("C1")
        .U32(2)
        .Str("0")
        .Str("zero")
        .Str("a")
        .Str("A2")
        .Str("c")
        .Str("C2");
    ASSERT_EQ(std::vector<uint8_t>(saved.DataConst(), saved.DataConst() + saved.Size()), expected.Bytes());

    // Reloading the saved bytes must give every key the same text in both languages as the table
    // that wrote them.
    const KeyTable copy = Loaded(expected);
    for (const char* key : {"0", "a", "c"}) {
        for (uint32_t language : {1u, 2u}) {
            EXPECT_EQ(copy.GetCell(key, language), table.GetCell(key, language)) << key << " " << language;
        }
    }
}

}  // namespace
