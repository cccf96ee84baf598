// A grid of texts: named columns and rows of one text per column. The key
// table keeps one grid per language, each with a single unnamed column, so a
// row holds the one text of a key. Grids copy by value.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Osk::Database {

class StringGrid {
public:
    using Row = std::vector<std::string>;

    // A non-empty name that is already used is refused; `defaultText` is
    // appended to every row.
    bool AddColumn(const std::string& name, const std::string& defaultText);
    uint32_t ColumnCount() const { return static_cast<uint32_t>(columnNames_.size()); }
    uint32_t RowCount() const { return static_cast<uint32_t>(rows_.size()); }

    // Appends the row, padded with empty texts or cut to the column count;
    // returns its index.
    uint32_t AddRow(Row row);
    // An index past the end gives a spare row, so writes into it are lost.
    Row& RowAt(uint32_t index);
    // An index past the end gives an empty row.
    const Row& RowAt(uint32_t index) const;
    void RemoveRow(uint32_t index);

private:
    std::vector<std::string> columnNames_;
    std::vector<Row> rows_;
    Row spareRow_;
};

}  // namespace Osk::Database
