/*
 * Tests SimpleTable's binary load, cell editing, column handling and save. A body written by
 * ByteFixture holds a tag of 1, a column count and a row count, then each column's id followed by
 * that many texts. LoadList reads a counted list of text pairs instead. The owner value selects
 * the current column, and column 0 in cell calls means that column.
 */
#include "Common/io/ByteBuffer.h"
#include "Common/io/MemoryStream.h"
#include "Common/data/SimpleTable.h"

#include "ByteFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Osk::Database::SimpleTable;
using testsupport::ByteFixture;

// Columns 5 and 3 with two rows; the lowest, 3, becomes current.
ByteFixture TwoColumns()
{
    ByteFixture body;
    body.U32(1).U32(2).U32(2).U32(5).Str("f0").Str("f1").U32(3).Str("t0").Str("t1");
    return body;
}

// A failed Load fails the calling test.
SimpleTable Loaded(const ByteFixture& body)
{
    SimpleTable table;
    MemoryStream stream(body.Data(), body.Size(), 1);
    EXPECT_TRUE(table.Load(stream));
    return table;
}

std::vector<std::string> ColumnTexts(const SimpleTable& table, uint32_t column, int rows)
{
    std::vector<std::string> texts;
    for (int row = 0; row < rows; ++row) {
        texts.push_back(table.GetCell(row, column));
    }
    return texts;
}

TEST(SimpleTableLoad, ColumnsByIdWithTheLowestCurrent)
{
    const SimpleTable table = Loaded(TwoColumns());
    // The current column is the lowest id, 3, although 5 was stored first, and ColumnId lists the
    // columns in id order.
    EXPECT_EQ(table.OwnerValue(), 3u);
    EXPECT_EQ(table.ColumnCount(), 2);
    EXPECT_EQ(table.ColumnId(0), 3u);
    EXPECT_EQ(table.ColumnId(1), 5u);
    EXPECT_EQ(table.GetCell(1, 0), "t1");
    EXPECT_EQ(table.GetCell(1, 5), "f1");
    EXPECT_EQ(table.RowCount(), 2);
    EXPECT_TRUE(table.RowExists(1));
    EXPECT_FALSE(table.RowExists(2));
}

TEST(SimpleTableLoad, AWrongTagLeavesTheTableEmptyAfterFourBytes)
{
    ByteFixture body;
    body.U32(2).U32(1).U32(1);
    // Loading a valid table first shows that the wrong-tag load also clears it. It stops after the
    // four tag bytes, returns true and leaves no columns.
    SimpleTable table = Loaded(TwoColumns());
    MemoryStream stream(body.Data(), body.Size(), 1);
    EXPECT_TRUE(table.Load(stream));
    EXPECT_EQ(stream.Position(), 4u);
    EXPECT_EQ(table.ColumnCount(), 0);
}

TEST(SimpleTableLoad, CountsBeyondTheDataAndShortTextsFail)
{
    ByteFixture lying;
    // The row count 0x10000000 asks for far more texts than the bytes hold.
    lying.U32(1).U32(2).U32(0x10000000).U32(1).Str("a");
    ByteFixture shortText;
    // The second text is a length field of 4 followed by only one byte.
    shortText.U32(1).U32(1).U32(2).U32(1).Str("a").U32(4).Raw("a");
    for (const ByteFixture* body : {&lying, &shortText}) {
        SimpleTable table;
        MemoryStream stream(body->Data(), body->Size(), 1);
        EXPECT_FALSE(table.Load(stream));
    }
}

TEST(SimpleTableLoad, TheListBodyKeepsTheFirstTextOfEachPair)
{
    ByteFixture body;
    body.U32(2).Str("a").Str("x").Str("b").Str("y");
    SimpleTable table;
    // LoadList fills the column named by the owner value, 4, and keeps the x and y texts out of
    // it.
    table.SetOwnerValue(4);
    MemoryStream stream(body.Data(), body.Size(), 1);
    EXPECT_TRUE(table.LoadList(stream));
    EXPECT_EQ(table.OwnerValue(), 4u);
    EXPECT_EQ(table.ColumnId(0), 4u);
    EXPECT_EQ(ColumnTexts(table, 0, 2), (std::vector<std::string>{"a", "b"}));

    ByteFixture lying;
    lying.U32(0x20000000).Str("a").Str("x");
    MemoryStream lyingStream(lying.Data(), lying.Size(), 1);
    EXPECT_FALSE(table.LoadList(lyingStream));
}

TEST(SimpleTableCells, InvalidIndexNamesTheRow)
{
    const SimpleTable table = Loaded(TwoColumns());
    EXPECT_EQ(table.GetCell(7, 0), "Invalid Index (7)");
    EXPECT_EQ(table.GetCell(2, 5), "Invalid Index (2)");
    EXPECT_EQ(table.GetCell(0, 9), "Invalid Index (0)");
    // The row is printed unsigned, so -1 shows as 4294967295. An unknown column also yields the
    // message with the row.
    EXPECT_EQ(table.GetCell(-1, 0), "Invalid Index (4294967295)");
}

TEST(SimpleTableCells, SetCellReplacesOrAppendsToEveryColumn)
{
    SimpleTable table = Loaded(TwoColumns());
    table.SetCell(0, "T0", 0);
    EXPECT_EQ(table.GetCell(0, 3), "T0");
    // A row past RowCount is ignored, while a row equal to it appends the text to every column, as
    // column 5 shows.
    table.SetCell(table.RowCount() + 1, "far", 0);
    EXPECT_EQ(table.RowCount(), 2);
    table.SetCell(table.RowCount(), "new", 0);
    EXPECT_EQ(ColumnTexts(table, 3, 3), (std::vector<std::string>{"T0", "t1", "new"}));
    EXPECT_EQ(ColumnTexts(table, 5, 3), (std::vector<std::string>{"f0", "f1", "new"}));
    // SetCell does not create an unknown column.
    table.SetCell(0, "lost", 8);
    EXPECT_FALSE(table.HasColumn(8));
}

TEST(SimpleTableCells, InsertRowPutsEmptyTextsIntoTheOtherColumns)
{
    SimpleTable table;
    table.AddColumn(1, 0);
    table.AddColumn(2, 0);
    table.SetOwnerValue(1);
    table.SetCell(0, "a", 0);
    // SetCell on the empty table appended "a" to both columns. Inserting at row 0 shifts "a" down
    // in column 1 and puts an empty text at row 0 of column 2.
    table.InsertRow(0, "first");
    EXPECT_EQ(ColumnTexts(table, 1, 2), (std::vector<std::string>{"first", "a"}));
    EXPECT_EQ(ColumnTexts(table, 2, 2), (std::vector<std::string>{"", "a"}));
    // A row past the end is ignored, and RemoveRow drops the row from every column.
    table.InsertRow(3, "beyond");
    EXPECT_EQ(table.RowCount(), 2);
    table.RemoveRow(0);
    EXPECT_EQ(ColumnTexts(table, 2, 1), (std::vector<std::string>{"a"}));
    EXPECT_EQ(table.RowCount(), 1);
}

// Column 1 is read twice, so it holds the texts "a" and "c" and column 2 only "b".
ByteFixture UnequalColumns()
{
    ByteFixture body;
    body.U32(1).U32(3).U32(1).U32(1).Str("a").U32(2).Str("b").U32(1).Str("c");
    return body;
}

TEST(SimpleTableCells, InsertRowPadsShorterColumnsFirst)
{
    SimpleTable table = Loaded(UnequalColumns());
    ASSERT_EQ(table.OwnerValue(), 1u);
    // Column 2 is first padded with an empty text to column 1's two rows, then gets the inserted
    // empty text at row 2.
    table.InsertRow(2, "x");
    EXPECT_EQ(ColumnTexts(table, 1, 3), (std::vector<std::string>{"a", "c", "x"}));
    EXPECT_EQ(ColumnTexts(table, 2, 3), (std::vector<std::string>{"b", "", ""}));
}

TEST(SimpleTableCells, AppendingToAShortColumnKeepsTheLongerOnes)
{
    SimpleTable table = Loaded(UnequalColumns());
    table.SetOwnerValue(2);
    // Row 1 equals the current column's length, so "y" is appended there, while column 1, already
    // two rows long, keeps its texts.
    table.SetCell(1, "y", 0);
    EXPECT_EQ(ColumnTexts(table, 2, 2), (std::vector<std::string>{"b", "y"}));
    EXPECT_EQ(ColumnTexts(table, 1, 2), (std::vector<std::string>{"a", "c"}));
}

TEST(SimpleTableColumns, AddRenameRemove)
{
    SimpleTable table = Loaded(TwoColumns());
    // The new column copies the source column's texts; for an unknown source such as 99 it copies
    // the current column 3.
    EXPECT_TRUE(table.AddColumn(7, 5));
    EXPECT_EQ(table.GetCell(0, 7), "f0");
    EXPECT_TRUE(table.AddColumn(8, 99));
    EXPECT_EQ(table.GetCell(0, 8), "t0");
    // Adding an existing id fails. Renaming fails when the new id is taken or the old one is
    // missing.
    EXPECT_FALSE(table.AddColumn(3, 5));
    EXPECT_FALSE(table.RenameColumn(3, 5));
    EXPECT_FALSE(table.RenameColumn(4, 6));
    // Renaming keeps the texts under the new id, but the owner value is not moved along with them.
    EXPECT_TRUE(table.RenameColumn(3, 4));
    EXPECT_EQ(table.GetCell(1, 4), "t1");
    EXPECT_FALSE(table.HasColumn(3));
    EXPECT_EQ(table.RowCount(), 0);  // the current column 3 is gone
    // Removing 4 leaves columns 5, 7 and 8.
    table.RemoveColumn(4);
    EXPECT_EQ(table.ColumnCount(), 3);
    EXPECT_EQ(table.TableType(), 0);
}

TEST(SimpleTableSave, ColumnsOfDifferentLengthsReloadPadded)
{
    const SimpleTable table = Loaded(UnequalColumns());

    ByteBuffer saved;
    MemoryStream writer(saved, 2);
    table.Save(writer);
    ByteFixture expected;
    // The saved row count is that of the longest column, 2, and column 2 is padded with an empty
    // text.
    expected.U32(1).U32(2).U32(2).U32(1).Str("a").Str("c").U32(2).Str("b").Str("");
    ASSERT_EQ(std::vector<uint8_t>(saved.DataConst(), saved.DataConst() + saved.Size()), expected.Bytes());

    const SimpleTable copy = Loaded(expected);
    EXPECT_EQ(ColumnTexts(copy, 1, 2), (std::vector<std::string>{"a", "c"}));
    EXPECT_EQ(ColumnTexts(copy, 2, 2), (std::vector<std::string>{"b", ""}));
}

TEST(SimpleTableSave, AnEmptyTableWritesItsHeaderOnly)
{
    ByteBuffer saved;
    MemoryStream writer(saved, 2);
    SimpleTable().Save(writer);
    ByteFixture expected;
    // Tag 1 with zero columns and zero rows.
    expected.U32(1).U32(0).U32(0);
    EXPECT_EQ(std::vector<uint8_t>(saved.DataConst(), saved.DataConst() + saved.Size()), expected.Bytes());
}

}  // namespace
