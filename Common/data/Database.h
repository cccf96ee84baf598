// The text database: named tables of texts, read from and written to one
// binary file. It owns its tables. The owner value is the current language;
// SetOwnerValue hands it to every table, so that lookups with column 0
// answer in that language.
//
// File: u32 magic 0x1234, u32 version (0 to 4 read, 4 written), from version
// 2 the u32 owner value, from version 1 the u32 table count, then the tables:
// in version 4 each as u32 kind (Table::Kind), name string and body; in
// versions 1 to 3 each as a name and a simple-table body (the older list body
// in versions 1 and 2).
#pragma once

#include "Common/services/Service.h"
#include "Common/data/Table.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

class IIOStream;

namespace Osk::Database {

class Database : public Osk::Service::Service {
public:
    static constexpr uint32_t kMagic = 0x1234;
    static constexpr uint32_t kVersion = 4;

    Database() = default;
    Database(const Database&) = delete;
    Database& operator=(const Database&) = delete;
    ~Database() override = default;

    static Database& Instance();

    // Replaces every table by the file's and closes the stream. False, with a
    // debug line, for a wrong magic number (no tables then) and for a file
    // whose counts exceed its data or that ends early (the tables read up to
    // that point stay).
    bool Load(IIOStream& stream);
    // Writes version 4; the stream stays open.
    void Save(IIOStream& stream) const;

    void Clear();
    // Takes the table, deleting the one stored under `name` before. A null
    // table just deletes it.
    void SetTable(const std::string& name, std::unique_ptr<Table> table);
    // Deletes the table when the database holds it; anything else is left alone.
    void DeleteTable(const Table* table);
    // Refused with a debug line when `newName` is taken, also by this table.
    void RenameTable(const Table* table, const std::string& newName);

    uint32_t TableCount() const { return static_cast<uint32_t>(tables_.size()); }
    Table* GetTable(const std::string& name) const;
    // In name order; null when `index` is not below the count.
    Table* GetTable(uint32_t index) const;
    std::string TableName(uint32_t index) const;
    // Appends every name, in name order.
    void EnumTableNames(std::vector<std::string>& names) const;

    void SetOwnerValue(uint32_t language);
    uint32_t OwnerValue() const { return ownerValue_; }

private:
    using TableMap = std::map<std::string, std::unique_ptr<Table>>;

    bool LoadTables(IIOStream& stream, uint32_t version);
    TableMap::const_iterator FindEntry(const Table* table) const;

    TableMap tables_;
    uint32_t ownerValue_ = 0;
};

}  // namespace Osk::Database
