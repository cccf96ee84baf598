/*
 * Keeps every row as wide as the column list: AddColumn widens each row, AddRow pads or cuts the
 * new one, and out-of-range lookups return a spare or shared empty row.
 */
#include "Common/data/StringGrid.h"

#include <algorithm>

namespace Osk::Database {

bool StringGrid::AddColumn(const std::string& name, const std::string& defaultText)
{
    // Empty names may repeat.
    if (!name.empty() && std::find(columnNames_.begin(), columnNames_.end(), name) != columnNames_.end()) {
        return false;
    }
    columnNames_.push_back(name);
    for (Row& row : rows_) {
        row.push_back(defaultText);
    }
    return true;
}

uint32_t StringGrid::AddRow(Row row)
{
    row.resize(columnNames_.size());
    rows_.push_back(std::move(row));
    return static_cast<uint32_t>(rows_.size() - 1);
}

StringGrid::Row& StringGrid::RowAt(uint32_t index)
{
    if (index < rows_.size()) {
        return rows_[index];
    }
    // The spare row is reset on each call, so anything written into it earlier is discarded.
    spareRow_.assign(columnNames_.size(), std::string());
    return spareRow_;
}

const StringGrid::Row& StringGrid::RowAt(uint32_t index) const
{
    static const Row emptyRow;
    return index < rows_.size() ? rows_[index] : emptyRow;
}

void StringGrid::RemoveRow(uint32_t index)
{
    if (index < rows_.size()) {
        rows_.erase(rows_.begin() + index);
    }
}

}  // namespace Osk::Database
