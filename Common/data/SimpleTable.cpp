/*
 * Keeps one vector of texts per column id in an ordered map and resolves column 0 to the owner
 * value through ColumnOrOwner. Row operations that add texts first call PadColumnsTo and then
 * touch every column, so the columns stay the same length. Load and Save use the tagged body, and
 * Load makes the lowest column id the owner value. LoadList instead fills only the owner's column
 * from the older pair body.
 */
#include "Common/data/SimpleTable.h"

#include "Common/io/IIOStream.h"
#include "Common/io/StreamCount.h"
#include "Common/text/TextFormatter.h"

#include <algorithm>
#include <iterator>

namespace Osk::Database {

int SimpleTable::RowCount() const
{
    const auto current = columns_.find(OwnerValue());
    return current == columns_.end() ? 0 : static_cast<int>(current->second.size());
}

void SimpleTable::PadColumnsTo(size_t length)
{
    for (auto& [id, column] : columns_) {
        if (column.size() < length) {
            column.resize(length);
        }
    }
}

void SimpleTable::SetCell(int row, const std::string& text, uint32_t column)
{
    const auto target = columns_.find(ColumnOrOwner(column));
    if (target == columns_.end()) {
        return;
    }
    // A negative row wraps through the uint32_t cast, e.g. -1 becomes 4294967295, so it falls past
    // the end and is ignored.
    const size_t index = static_cast<uint32_t>(row);
    const size_t length = target->second.size();
    // A row can only overwrite an existing text or append right at the end. With length 3, row 3
    // appends and row 4 does nothing.
    if (index > length) {
        return;
    }
    if (index < length) {
        target->second[index] = text;
        return;
    }
    // A new row for every column; a longer column keeps what it holds there.
    PadColumnsTo(index);
    // Only columns exactly `index` long get the text, e.g. lengths 3 and 5 with row 3: the first
    // gains the text, the second keeps its own fourth text.
    for (auto& [id, texts] : columns_) {
        if (texts.size() == index) {
            texts.push_back(text);
        }
    }
}

std::string SimpleTable::GetCell(int row, uint32_t column) const
{
    const auto source = columns_.find(ColumnOrOwner(column));
    // The same wrap applies here, so row -1 gives "Invalid Index (4294967295)".
    const uint32_t index = static_cast<uint32_t>(row);
    if (source == columns_.end() || index >= source->second.size()) {
        return TextFormatter::Begin("Invalid Index (%1%)").Arg(index).Result();
    }
    return source->second[index];
}

bool SimpleTable::RowExists(int row) const
{
    const auto current = columns_.find(OwnerValue());
    return current != columns_.end() && static_cast<uint32_t>(row) < current->second.size();
}

void SimpleTable::InsertRow(int row, const std::string& text)
{
    const auto current = columns_.find(OwnerValue());
    // An index equal to the current length is accepted and appends; anything beyond it, or a
    // negative row, is ignored.
    const size_t index = static_cast<uint32_t>(row);
    if (current == columns_.end() || index > current->second.size()) {
        return;
    }
    // Padding makes the insert position exist in every column. E.g. current length 2 and another
    // column of length 1 with row 2: the other is padded to 2, then both grow to 3.
    PadColumnsTo(index);
    for (auto& [id, texts] : columns_) {
        texts.insert(texts.begin() + static_cast<std::ptrdiff_t>(index), id == current->first ? text : std::string());
    }
}

void SimpleTable::RemoveRow(int row)
{
    const size_t index = static_cast<uint32_t>(row);
    for (auto& [id, texts] : columns_) {
        // Columns too short for the row are left alone, and a negative row wraps and removes
        // nothing.
        if (texts.size() > index) {
            texts.erase(texts.begin() + static_cast<std::ptrdiff_t>(index));
        }
    }
}

bool SimpleTable::Load(IIOStream& stream)
{
    columns_.clear();
    if (stream.ReadU32() != kFormatTag) {
        // A body with another tag leaves the table empty and still reports success.
        return true;
    }
    const uint32_t columnCount = stream.ReadU32();
    const uint32_t rowCount = stream.ReadU32();
    // A column takes at least its id and an empty string per row.
    if (stream.IsFailed() || !CountFitsStream(stream, columnCount, 4 + uint64_t{rowCount} * 4)) {
        return false;
    }
    for (uint32_t c = 0; c < columnCount; ++c) {
        // A repeated column id appends to the same vector, e.g. id 5 twice with 3 rows gives one
        // column of 6 texts.
        Column& texts = columns_[stream.ReadU32()];
        texts.reserve(texts.size() + rowCount);
        for (uint32_t r = 0; r < rowCount; ++r) {
            texts.push_back(stream.ReadString());
            if (stream.IsFailed()) {
                return false;
            }
        }
    }
    if (!columns_.empty()) {
        // The map is ordered, so begin() is the lowest id; a body with no columns leaves the owner
        // value as it was.
        SetOwnerValue(columns_.begin()->first);
    }
    return true;
}

bool SimpleTable::LoadList(IIOStream& stream)
{
    columns_.clear();
    // The owner's column exists from here on, even when the count turns out damaged.
    Column& texts = columns_[OwnerValue()];
    const uint32_t count = stream.ReadU32();
    // A pair takes at least two empty strings.
    if (stream.IsFailed() || !CountFitsStream(stream, count, 8)) {
        return false;
    }
    texts.reserve(count);
    for (uint32_t i = 0; i < count; ++i) {
        std::string text = stream.ReadString();
        // The second string of each pair is read only to step past it.
        stream.ReadString();
        if (stream.IsFailed()) {
            return false;
        }
        texts.push_back(std::move(text));
    }
    return true;
}

void SimpleTable::Save(IIOStream& stream) const
{
    // The longest column sets the written row count.
    size_t rowCount = 0;
    for (const auto& [id, texts] : columns_) {
        rowCount = std::max(rowCount, texts.size());
    }
    stream.WriteU32(kFormatTag);
    stream.WriteU32(static_cast<uint32_t>(columns_.size()));
    stream.WriteU32(static_cast<uint32_t>(rowCount));
    for (const auto& [id, texts] : columns_) {
        stream.WriteU32(id);
        for (size_t row = 0; row < rowCount; ++row) {
            stream.WriteString(row < texts.size() ? texts[row] : std::string());
        }
    }
}

int SimpleTable::ColumnCount() const { return static_cast<int>(columns_.size()); }

uint32_t SimpleTable::ColumnId(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= columns_.size()) {
        return 0;
    }
    // Map iterators only step one at a time, so this walk is linear in the index.
    return std::next(columns_.begin(), index)->first;
}

bool SimpleTable::RenameColumn(uint32_t oldId, uint32_t newId)
{
    const auto source = columns_.find(oldId);
    if (source == columns_.end() || columns_.find(newId) != columns_.end()) {
        return false;
    }
    // The texts are moved out before the erase, which invalidates `source`.
    Column texts = std::move(source->second);
    columns_.erase(source);
    columns_[newId] = std::move(texts);
    return true;
}

bool SimpleTable::AddColumn(uint32_t newId, uint32_t copyFromId)
{
    if (columns_.find(newId) != columns_.end()) {
        return false;
    }
    Column texts;
    const auto source = columns_.find(copyFromId);
    if (source != columns_.end()) {
        texts = source->second;
    } else if (!columns_.empty()) {
        // With no column to copy, the new column starts empty.
        texts = columns_.begin()->second;
    }
    columns_[newId] = std::move(texts);
    return true;
}

void SimpleTable::RemoveColumn(uint32_t id) { columns_.erase(id); }

bool SimpleTable::HasColumn(uint32_t id) const { return columns_.find(id) != columns_.end(); }

}  // namespace Osk::Database
