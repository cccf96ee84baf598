/*
 * Implements the text database service: a map from table name to owned table, filled by Load from
 * the binary format in Database.h and written back by Save. Load clears first and checks the magic
 * number and version. LoadTables then creates each table by kind, stores it and lets it read its
 * own body. The other methods find, rename, delete and list tables by name, by pointer or by index
 * in name order.
 */
#include "Common/data/Database.h"

#include "Common/services/DebugLog.h"
#include "Common/io/IIOStream.h"
#include "Common/data/KeyTable.h"
#include "Common/data/SimpleTable.h"
#include "Common/io/StreamCount.h"

#include <iterator>

namespace Osk::Database {

Database& Database::Instance()
{
    static Database database;
    return database;
}

bool Database::Load(IIOStream& stream)
{
    Clear();
    const uint32_t magic = stream.ReadU32();
    if (magic != kMagic) {
        stream.Close();
        DebugLog("Database::Load Missing Magic Number (Read %x)", magic);
        return false;
    }
    const uint32_t version = stream.ReadU32();
    if (version >= 2) {
        // The value is only stored here; the loaded tables get it when SetOwnerValue is called.
        ownerValue_ = stream.ReadU32();
    }
    bool loaded = true;
    // A version 0 file ends after its version and loads as an empty database.
    if (version >= 1) {
        loaded = LoadTables(stream, version);
    }
    if (loaded && stream.IsFailed()) {
        DebugLog("Database::Load The data ends early");
        loaded = false;
    }
    stream.Close();
    return loaded;
}

bool Database::LoadTables(IIOStream& stream, uint32_t version)
{
    const uint32_t count = stream.ReadU32();
    // Every entry starts with at least a u32 (its kind or its name's length).
    if (!CountFitsStream(stream, count, 4)) {
        DebugLog("Database::Load Table count %u exceeds the data", count);
        return false;
    }
    // The loop also stops when the stream fails; Load then sees the failure and returns false.
    for (uint32_t i = 0; i < count && !stream.IsFailed(); ++i) {
        std::unique_ptr<Table> table;
        if (version >= 4) {
            const uint32_t kind = stream.ReadU32();
            if (kind == Table::kSimpleTable) {
                table = std::make_unique<SimpleTable>();
            } else if (kind == Table::kKeyTable) {
                table = std::make_unique<KeyTable>();
            } else {
                // An unknown kind has no name or body that could be skipped.
                continue;
            }
        } else {
            table = std::make_unique<SimpleTable>();
        }
        const std::string name = stream.ReadString();
        if (stream.IsFailed()) {
            break;
        }
        // The raw pointer is kept because SetTable takes ownership. The table is stored before its
        // body is read, so a damaged table stays in the database, and a name read twice replaces
        // the earlier table.
        Table* const stored = table.get();
        SetTable(name, std::move(table));
        // Versions 1 and 2 hold the older list body, which only SimpleTable reads. Up to version 3
        // every table is made as a SimpleTable, so the cast holds.
        const bool bodyRead = version <= 2 ? static_cast<SimpleTable*>(stored)->LoadList(stream) : stored->Load(stream);
        if (!bodyRead) {
            DebugLog("Database::Load Table %s is damaged", name.c_str());
            return false;
        }
    }
    return true;
}

void Database::Save(IIOStream& stream) const
{
    stream.WriteU32(kMagic);
    stream.WriteU32(kVersion);
    stream.WriteU32(ownerValue_);
    // Tables follow in name order, each with its kind as version 4 expects.
    stream.WriteU32(TableCount());
    for (const auto& [name, table] : tables_) {
        stream.WriteU32(static_cast<uint32_t>(table->TableType()));
        stream.WriteString(name);
        table->Save(stream);
    }
}

void Database::Clear() { tables_.clear(); }

void Database::SetTable(const std::string& name, std::unique_ptr<Table> table)
{
    const auto entry = tables_.find(name);
    // Otherwise, assigning the pointer already stored under that name would destroy the table and
    // leave the map holding a deleted object.
    if (entry != tables_.end() && entry->second == table) {
        // The table is stored there already: keep the one owner.
        (void)table.release();
        return;
    }
    if (table == nullptr) {
        if (entry != tables_.end()) {
            tables_.erase(entry);
        }
        return;
    }
    tables_[name] = std::move(table);
}

Database::TableMap::const_iterator Database::FindEntry(const Table* table) const
{
    // A linear search, since the map is keyed by name, not by table.
    for (auto entry = tables_.begin(); entry != tables_.end(); ++entry) {
        if (entry->second.get() == table) {
            return entry;
        }
    }
    return tables_.end();
}

void Database::DeleteTable(const Table* table)
{
    if (table == nullptr) {
        return;
    }
    const auto entry = FindEntry(table);
    if (entry != tables_.end()) {
        tables_.erase(entry);
    }
}

void Database::RenameTable(const Table* table, const std::string& newName)
{
    if (table == nullptr) {
        return;
    }
    const auto entry = FindEntry(table);
    if (entry == tables_.end()) {
        return;
    }
    if (tables_.find(newName) != tables_.end()) {
        DebugLog("Database::RenameTable denied, target name already used");
        return;
    }
    // Extracting and reinserting the node changes the key without moving the table, so pointers to
    // it stay valid.
    auto node = tables_.extract(entry);
    node.key() = newName;
    tables_.insert(std::move(node));
}

Table* Database::GetTable(const std::string& name) const
{
    const auto entry = tables_.find(name);
    return entry == tables_.end() ? nullptr : entry->second.get();
}

Table* Database::GetTable(uint32_t index) const
{
    // std::next walks the map, so an index lookup takes time in proportion to the index.
    return index < tables_.size() ? std::next(tables_.begin(), index)->second.get() : nullptr;
}

std::string Database::TableName(uint32_t index) const
{
    return index < tables_.size() ? std::next(tables_.begin(), index)->first : std::string();
}

void Database::EnumTableNames(std::vector<std::string>& names) const
{
    for (const auto& [name, table] : tables_) {
        names.push_back(name);
    }
}

void Database::SetOwnerValue(uint32_t language)
{
    ownerValue_ = language;
    // Only the tables held now receive the value; a table set later keeps its own.
    for (const auto& [name, table] : tables_) {
        table->SetOwnerValue(language);
    }
}

}  // namespace Osk::Database
