// The table of text lists: one list of texts per column id, the position in
// the list being the row number. Column 0 in a call means the current column
// (the owner value), so a simple table can hold one list per language and
// answer in the current one. Operations that add or remove a row act on every
// column at once, keeping the columns the same length.
//
// Body in a stream: u32 1, u32 column count, u32 row count, then per column
// its u32 id and its texts as strings. Database files of versions 1 and 2
// hold the older list body instead (LoadList).
#pragma once

#include "Common/data/Table.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace Osk::Database {

class SimpleTable : public Table {
public:
    static constexpr uint32_t kFormatTag = 1;

    // The length of the current column.
    int RowCount() const override;
    // A row equal to the column's length appends the text to every column.
    void SetCell(int row, const std::string& text, uint32_t column) override;
    // "Invalid Index (n)" for a missing column or a row past its end.
    std::string GetCell(int row, uint32_t column) const override;
    bool RowExists(int row) const override;
    // The text goes into the current column, an empty text into the others.
    void InsertRow(int row, const std::string& text) override;
    void RemoveRow(int row) override;
    bool Load(IIOStream& stream) override;
    // Columns shorter than the longest are written padded with empty texts,
    // so the body always reads back.
    void Save(IIOStream& stream) const override;
    int ColumnCount() const override;
    uint32_t ColumnId(int index) const override;
    bool RenameColumn(uint32_t oldId, uint32_t newId) override;
    bool AddColumn(uint32_t newId, uint32_t copyFromId) override;
    void RemoveColumn(uint32_t id) override;
    bool HasColumn(uint32_t id) const override;
    int TableType() const override { return kSimpleTable; }

    // The older list body: u32 count, then pairs of strings of which the
    // first is the row's text. The texts go into the column of the owner
    // value.
    bool LoadList(IIOStream& stream);

private:
    using Column = std::vector<std::string>;

    // Pads every column shorter than `length` with empty texts.
    void PadColumnsTo(size_t length);

    std::map<uint32_t, Column> columns_;
};

}  // namespace Osk::Database
