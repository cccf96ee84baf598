/*
 * Implements a table of texts by key and language. keys_ maps each key to a row number. languages_
 * maps each language id to a one-column StringGrid, and that grid's row of the same number holds
 * the key's text in that language, so every grid must keep the same row numbering. SetText,
 * RemoveRow, Load and the column methods keep that alignment. Integer keys are turned into decimal
 * text by KeyText and then go through the same methods.
 */
#include "Common/data/KeyTable.h"

#include "Common/io/IIOStream.h"
#include "Common/io/StreamCount.h"
#include "Common/text/TextFormatter.h"

#include <algorithm>
#include <iterator>

namespace Osk::Database {

namespace {

// The least a language of a body can take: its id and, per key, two empty
// strings.
uint64_t LanguageBytes(uint32_t keyCount) { return 4 + uint64_t{keyCount} * 8; }

}  // namespace

// The key is cast to unsigned first, so -1 becomes "4294967295".
std::string KeyTable::KeyText(int key) { return TextFormatter::Begin("%1%").Arg(static_cast<uint32_t>(key)).Result(); }

std::string KeyTable::TextOfRow(const StringGrid& grid, uint32_t row)
{
    const StringGrid::Row& texts = grid.RowAt(row);
    return texts.empty() ? std::string() : texts.front();
}

int KeyTable::RowCount() const { return static_cast<int>(keys_.size()); }

void KeyTable::SetCell(int key, const std::string& text, uint32_t language) { SetText(KeyText(key), text, language); }

std::string KeyTable::GetCell(int key, uint32_t language) const { return GetCell(KeyText(key), language); }

bool KeyTable::RowExists(int key) const { return RowExists(KeyText(key)); }

void KeyTable::InsertRow(int key, const std::string& text) { SetCell(key, text, 0); }

void KeyTable::RemoveRow(int key) { RemoveRow(KeyText(key)); }

std::string KeyTable::GetCell(const std::string& key, uint32_t language) const
{
    const auto keyEntry = keys_.find(key);
    // The grid is the one for the id ColumnOrOwner gives for `language`. An unknown key or
    // language gives an empty text.
    const auto grid = languages_.find(ColumnOrOwner(language));
    if (keyEntry == keys_.end() || grid == languages_.end()) {
        return std::string();
    }
    return TextOfRow(grid->second, keyEntry->second);
}

void KeyTable::SetText(const std::string& key, const std::string& text, uint32_t language)
{
    const auto target = languages_.find(ColumnOrOwner(language));
    // Without that language nothing changes, and a new key is not added.
    if (target == languages_.end()) {
        return;
    }
    uint32_t row = 0;
    const auto keyEntry = keys_.find(key);
    if (keyEntry != keys_.end()) {
        row = keyEntry->second;
    } else {
        // Past every grid's rows and every key's, which may lie beyond the
        // grids when their languages were removed.
        for (const auto& [id, grid] : languages_) {
            // With grids of 3 rows and keys up to row 4, a new key gets row 5.
            row = std::max(row, grid.RowCount());
        }
        for (const auto& [name, keyRow] : keys_) {
            row = std::max(row, keyRow + 1);
        }
        keys_[key] = row;
    }
    // Every language gets rows up to the key's, so a row number means the
    // same key in all of them.
    for (auto& [id, grid] : languages_) {
        if (grid.ColumnCount() == 0) {
            grid.AddColumn(std::string(), std::string());
        }
        while (grid.RowCount() <= row) {
            grid.AddRow(StringGrid::Row());
        }
    }
    // Only the target language's text is set; the other languages keep what their row held.
    target->second.RowAt(row).front() = text;
}

bool KeyTable::RowExists(const std::string& key) const { return keys_.find(key) != keys_.end(); }

void KeyTable::RemoveRow(const std::string& key)
{
    const auto keyEntry = keys_.find(key);
    if (keyEntry == keys_.end()) {
        return;
    }
    const uint32_t row = keyEntry->second;
    for (auto& [id, grid] : languages_) {
        grid.RemoveRow(row);
    }
    keys_.erase(keyEntry);
    // Keys below the removed row move up one so they still match the grids: removing row 2 turns
    // row 5 into 4.
    for (auto& [name, keyRow] : keys_) {
        if (keyRow > row) {
            --keyRow;
        }
    }
}

std::string KeyTable::KeyAt(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= keys_.size()) {
        return std::string();
    }
    return std::next(keys_.begin(), index)->first;
}

bool KeyTable::RenameKey(const std::string& oldKey, const std::string& newKey)
{
    const auto keyEntry = keys_.find(oldKey);
    if (keyEntry == keys_.end() || keys_.find(newKey) != keys_.end()) {
        return false;
    }
    // The row stays, so the key keeps its text in every language. Renaming to a name already used,
    // including its own, fails.
    const uint32_t row = keyEntry->second;
    keys_.erase(keyEntry);
    keys_[newKey] = row;
    return true;
}

bool KeyTable::Load(IIOStream& stream)
{
    languages_.clear();
    keys_.clear();
    // Any other tag leaves the table empty and counts as read, with the four tag bytes consumed.
    if (stream.ReadU32() != kFormatTag) {
        return true;
    }
    const uint32_t languageCount = stream.ReadU32();
    const uint32_t keyCount = stream.ReadU32();
    // Each language needs at least LanguageBytes, which is 84 bytes with 10 keys. The product is
    // taken in 64 bits, so a huge key count cannot wrap.
    if (stream.IsFailed() || !CountFitsStream(stream, languageCount, LanguageBytes(keyCount))) {
        return false;
    }
    for (uint32_t language = 0; language < languageCount; ++language) {
        // A language id read twice reuses its grid and appends further rows.
        StringGrid& grid = languages_[stream.ReadU32()];
        if (grid.ColumnCount() == 0) {
            grid.AddColumn(std::string(), std::string());
        }
        for (uint32_t i = 0; i < keyCount; ++i) {
            std::string key = stream.ReadString();
            std::string text = stream.ReadString();
            if (stream.IsFailed()) {
                return false;
            }
            // Each language reassigns the key to its own new row. Save writes the keys in the same
            // order for every language, so the rows agree.
            keys_[std::move(key)] = grid.AddRow(StringGrid::Row{std::move(text)});
        }
    }
    if (!languages_.empty()) {
        // The lowest language id becomes the owner value.
        SetOwnerValue(languages_.begin()->first);
    }
    return true;
}

void KeyTable::Save(IIOStream& stream) const
{
    stream.WriteU32(kFormatTag);
    stream.WriteU32(static_cast<uint32_t>(languages_.size()));
    stream.WriteU32(static_cast<uint32_t>(keys_.size()));
    for (const auto& [id, grid] : languages_) {
        stream.WriteU32(id);
        // Keys go out in name order, so after a load the rows are numbered by key name from 0.
        for (const auto& [key, row] : keys_) {
            stream.WriteString(key);
            stream.WriteString(TextOfRow(grid, row));
        }
    }
}

int KeyTable::ColumnCount() const { return static_cast<int>(languages_.size()); }

uint32_t KeyTable::ColumnId(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= languages_.size()) {
        return 0;
    }
    return std::next(languages_.begin(), index)->first;
}

bool KeyTable::RenameColumn(uint32_t oldId, uint32_t newId)
{
    const auto source = languages_.find(oldId);
    if (source == languages_.end() || languages_.find(newId) != languages_.end()) {
        return false;
    }
    StringGrid grid = std::move(source->second);
    languages_.erase(source);
    languages_[newId] = std::move(grid);
    return true;
}

bool KeyTable::AddColumn(uint32_t newId, uint32_t copyFromId)
{
    if (languages_.find(newId) != languages_.end()) {
        return false;
    }
    StringGrid grid;
    const auto source = languages_.find(copyFromId);
    // A new language starts as a copy of the named one, or else of the lowest id, so its rows line
    // up with the keys. With no language yet, it starts as an empty one-column grid.
    if (source != languages_.end()) {
        grid = source->second;
    } else if (languages_.empty()) {
        grid.AddColumn(std::string(), std::string());
    } else {
        grid = languages_.begin()->second;
    }
    languages_[newId] = std::move(grid);
    return true;
}

void KeyTable::RemoveColumn(uint32_t id) { languages_.erase(id); }

bool KeyTable::HasColumn(uint32_t id) const { return languages_.find(id) != languages_.end(); }

}  // namespace Osk::Database
