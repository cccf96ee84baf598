// The contract of a table of the text database: texts addressed by an integer
// row and an unsigned column id. KeyTable holds texts by key and language,
// SimpleTable lists of texts by column. A column of 0 in any call means the
// table's owner value (the current language or column), so readers that pass
// 0 always get the current one.
#pragma once

#include <cstdint>
#include <string>

class IIOStream;

namespace Osk::Database {

class Table {
public:
    // The kind numbers that TableType returns and the database file stores.
    enum Kind : int { kSimpleTable = 0, kKeyTable = 1 };

    virtual ~Table() = default;

    virtual int RowCount() const = 0;
    virtual void SetCell(int row, const std::string& text, uint32_t column) = 0;
    virtual std::string GetCell(int row, uint32_t column) const = 0;
    virtual bool RowExists(int row) const = 0;
    virtual void InsertRow(int row, const std::string& text) = 0;
    virtual void RemoveRow(int row) = 0;
    // Reads the body of the table; false when the body is damaged (its counts
    // exceed the data or the data ends inside it).
    virtual bool Load(IIOStream& stream) = 0;
    virtual void Save(IIOStream& stream) const = 0;
    virtual int ColumnCount() const = 0;
    // The index-th column id in ascending order; 0 when out of range.
    virtual uint32_t ColumnId(int index) const = 0;
    virtual bool RenameColumn(uint32_t oldId, uint32_t newId) = 0;
    // newId becomes a copy of copyFromId, or of the lowest column when
    // copyFromId does not exist.
    virtual bool AddColumn(uint32_t newId, uint32_t copyFromId) = 0;
    virtual void RemoveColumn(uint32_t id) = 0;
    virtual bool HasColumn(uint32_t id) const = 0;
    virtual int TableType() const = 0;

    void SetOwnerValue(uint32_t value) { ownerValue_ = value; }
    uint32_t OwnerValue() const { return ownerValue_; }

protected:
    Table() = default;

    // The column a call means: `column`, or the owner value for 0.
    uint32_t ColumnOrOwner(uint32_t column) const { return column != 0 ? column : ownerValue_; }

private:
    uint32_t ownerValue_ = 0;
};

}  // namespace Osk::Database
