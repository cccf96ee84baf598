// The table of translated texts: one text per key and language. Keys are
// texts; the integer rows of the table contract name the key written in
// decimal (row 7 is key "7"). Columns are language ids, and column 0 means the
// current language (the owner value), which a load sets to the lowest
// language of the file. Each language keeps its texts in a StringGrid whose
// row numbers are shared by all languages through the key map.
//
// Body in a stream: u32 256, u32 language count, u32 key count, then per
// language its u32 id and, for every key, the key and the text as strings.
#pragma once

#include "Common/data/StringGrid.h"
#include "Common/data/Table.h"

#include <cstdint>
#include <map>
#include <string>

namespace Osk::Database {

class KeyTable : public Table {
public:
    static constexpr uint32_t kFormatTag = 256;

    int RowCount() const override;
    void SetCell(int key, const std::string& text, uint32_t language) override;
    std::string GetCell(int key, uint32_t language) const override;
    bool RowExists(int key) const override;
    // Sets the text in the current language.
    void InsertRow(int key, const std::string& text) override;
    void RemoveRow(int key) override;
    bool Load(IIOStream& stream) override;
    void Save(IIOStream& stream) const override;
    int ColumnCount() const override;
    uint32_t ColumnId(int index) const override;
    bool RenameColumn(uint32_t oldId, uint32_t newId) override;
    bool AddColumn(uint32_t newId, uint32_t copyFromId) override;
    void RemoveColumn(uint32_t id) override;
    bool HasColumn(uint32_t id) const override;
    int TableType() const override { return kKeyTable; }

    // Empty for a missing key, a missing language or a language without the
    // key's row.
    std::string GetCell(const std::string& key, uint32_t language) const;
    // Does nothing for a language the table does not have. A new key gets
    // the next row in every language (empty in the others), so all languages
    // stay aligned.
    void SetText(const std::string& key, const std::string& text, uint32_t language);
    bool RowExists(const std::string& key) const;
    // The other keys keep their texts.
    void RemoveRow(const std::string& key);
    // The index-th key in ascending order, or an empty text.
    std::string KeyAt(int index) const;
    bool RenameKey(const std::string& oldKey, const std::string& newKey);

private:
    static std::string KeyText(int key);
    // The first text of the row in the grid, or an empty text.
    static std::string TextOfRow(const StringGrid& grid, uint32_t row);

    std::map<uint32_t, StringGrid> languages_;
    std::map<std::string, uint32_t> keys_;
};

}  // namespace Osk::Database
