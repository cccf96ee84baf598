/*
 * Checks how Database loads its file format of U32 values and texts in versions 0 to 4, writes
 * version 4, and manages its named tables. Test files are assembled with ByteFixture and read
 * through MemoryStream. A load replaces the tables, keeps or reads the owner value depending on
 * the version, and closes the stream. Damaged files must make Load return false, keep the tables
 * registered before the damage, and send exactly one line to the CopyDataSink, whose Received list
 * the tests inspect. The remaining tests cover lookup by index and name, renaming, deletion,
 * replacement through SetTable and the single Instance.
 */
#include "Common/io/ByteBuffer.h"
#include "Common/data/Database.h"
#include "Common/data/KeyTable.h"
#include "Common/io/MemoryStream.h"
#include "Common/data/SimpleTable.h"

#include "ByteFixture.h"
#include "CopyDataSink.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Osk::Database::Database;
using Osk::Database::KeyTable;
using Osk::Database::SimpleTable;
using Osk::Database::Table;
using testsupport::ByteFixture;
using testsupport::CopyDataSink;

// Every file starts with this U32; Load rejects any other value with a log line naming what it
// read.
constexpr uint32_t kMagic = 0x1234;

// A key-table body: languages 1 and 2, keys "10" and "20".
ByteFixture& AppendKeyBody(ByteFixture& file)
{
    return file.U32(256)
        .U32(2)
        .U32(2)
        .U32(1)
        .Str("10")
        .Str("Start")
        .Str("20")
        .Str("Ende")
        .U32(2)
        .Str("10")
        .Str("Begin")
        .Str("20")
        .Str("End");
}

// A simple-table body: columns 5 and 3, two rows each.
ByteFixture& AppendSimpleBody(ByteFixture& file)
{
    return file.U32(1).U32(2).U32(2).U32(5).Str("five0").Str("five1").U32(3).Str("three0").Str("three1");
}

// A version 4 file with owner value 2 and two tables, each written as kind, name and body: the key
// table Keys of kind 1, then the simple table Simple of kind 0.
ByteFixture VersionFourFile()
{
    ByteFixture file;
    file.U32(kMagic).U32(4).U32(2).U32(2);
    AppendKeyBody(file.U32(1).Str("Keys"));
    AppendSimpleBody(file.U32(0).Str("Simple"));
    return file;
}

// Load closes the stream after reading, whether it succeeds or not, as the tests below check.
bool LoadBytes(Database& database, const ByteFixture& file)
{
    MemoryStream stream(file.Data(), file.Size(), 1);
    return database.Load(stream);
}

std::vector<std::string> Names(const Database& database)
{
    std::vector<std::string> names;
    // Names come back in alphabetical order, not in file order.
    database.EnumTableNames(names);
    return names;
}

TEST(DatabaseLoad, VersionZeroHasNoTablesAndKeepsTheOwnerValue)
{
    Database database;
    database.SetOwnerValue(9);
    // The table set here disappears on load, so loading replaces the tables even when the file
    // holds none, while the owner value stays.
    database.SetTable("old", std::make_unique<KeyTable>());
    ByteFixture file;
    file.U32(kMagic).U32(0);
    EXPECT_TRUE(LoadBytes(database, file));
    EXPECT_EQ(database.TableCount(), 0u);
    EXPECT_EQ(database.OwnerValue(), 9u);
}

TEST(DatabaseLoad, VersionOneReadsAListBodyIntoColumnZero)
{
    Database database;
    database.SetOwnerValue(9);
    ByteFixture file;
    // Version 1 has a table count, then for each table a name and a count of text pairs; the first
    // text of each pair fills the next row of column 0.
    file.U32(kMagic).U32(1).U32(1).Str("Menu").U32(2).Str("a").Str("x").Str("b").Str("y");
    EXPECT_TRUE(LoadBytes(database, file));
    EXPECT_EQ(database.OwnerValue(), 9u);  // version 1 has no owner value
    Table* table = database.GetTable("Menu");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableType(), Table::kSimpleTable);
    EXPECT_EQ(table->ColumnCount(), 1);
    EXPECT_EQ(table->ColumnId(0), 0u);
    EXPECT_EQ(table->RowCount(), 2);
    EXPECT_EQ(table->GetCell(0, 0), "a");
    EXPECT_EQ(table->GetCell(1, 0), "b");
}

TEST(DatabaseLoad, VersionTwoReadsTheOwnerValueWithoutHandingItToTheTables)
{
    Database database;
    ByteFixture file;
    // Version 2 adds the owner value 7 before the table count. The file lists B before A, yet the
    // names come back sorted.
    file.U32(kMagic).U32(2).U32(7).U32(2).Str("B").U32(1).Str("b").Str("-").Str("A").U32(0);
    EXPECT_TRUE(LoadBytes(database, file));
    EXPECT_EQ(database.OwnerValue(), 7u);
    EXPECT_EQ(Names(database), (std::vector<std::string>{"A", "B"}));
    ASSERT_NE(database.GetTable("B"), nullptr);
    // The owner value read from the file stays in the database, so table B still reports 0.
    EXPECT_EQ(database.GetTable("B")->OwnerValue(), 0u);
    EXPECT_EQ(database.GetTable("B")->GetCell(0, 0), "b");
    EXPECT_EQ(database.GetTable("A")->RowCount(), 0);
}

TEST(DatabaseLoad, VersionThreeReadsSimpleTableBodies)
{
    Database database;
    ByteFixture file;
    // Version 3 has no kind field, so every table body is read as a simple table.
    AppendSimpleBody(file.U32(kMagic).U32(3).U32(1).U32(1).Str("Simple"));
    EXPECT_TRUE(LoadBytes(database, file));
    Table* table = database.GetTable("Simple");
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->TableType(), Table::kSimpleTable);
    EXPECT_EQ(table->OwnerValue(), 3u);
    EXPECT_EQ(table->GetCell(1, 0), "three1");
    EXPECT_EQ(table->GetCell(1, 5), "five1");
}

TEST(DatabaseLoad, VersionFourCreatesKeyAndSimpleTables)
{
    Database database;
    EXPECT_TRUE(LoadBytes(database, VersionFourFile()));
    EXPECT_EQ(database.OwnerValue(), 2u);
    EXPECT_EQ(Names(database), (std::vector<std::string>{"Keys", "Simple"}));
    Table* keys = database.GetTable("Keys");
    ASSERT_NE(keys, nullptr);
    EXPECT_EQ(keys->TableType(), Table::kKeyTable);
    EXPECT_EQ(keys->GetCell(20, 0), "Ende");
    EXPECT_EQ(database.GetTable("Simple")->TableType(), Table::kSimpleTable);

    // Loading left the key table on language 1 although the file said 2. Only SetOwnerValue passes
    // the value on, after which key 20 reads from language 2.
    database.SetOwnerValue(2);
    EXPECT_EQ(keys->GetCell(20, 0), "End");
    EXPECT_EQ(database.GetTable("Simple")->OwnerValue(), 2u);
}

TEST(DatabaseLoad, ALaterTableOfTheSameNameReplacesTheEarlier)
{
    Database database;
    ByteFixture file;
    file.U32(kMagic).U32(4).U32(0).U32(2);
    AppendKeyBody(file.U32(1).Str("T"));
    // Both tables are named T, so the simple table read second replaces the key table.
    AppendSimpleBody(file.U32(0).Str("T"));
    EXPECT_TRUE(LoadBytes(database, file));
    ASSERT_EQ(database.TableCount(), 1u);
    EXPECT_EQ(database.GetTable("T")->TableType(), Table::kSimpleTable);
}

TEST(DatabaseLoad, AnUnknownKindIsSkippedAndTheNextU32IsTheNextKind)
{
    Database database;
    ByteFixture file;
    // The table count of 2 covers both the unknown kind 7, for which no name or body is read, and
    // the simple table S.
    file.U32(kMagic).U32(4).U32(0).U32(2).U32(7);
    AppendSimpleBody(file.U32(0).Str("S"));
    EXPECT_TRUE(LoadBytes(database, file));
    EXPECT_EQ(Names(database), (std::vector<std::string>{"S"}));
}

TEST(DatabaseLoad, AWrongMagicEmptiesTheDatabaseAndClosesTheStream)
{
    CopyDataSink viewer("Tracewell V2");
    Database database;
    EXPECT_TRUE(LoadBytes(database, VersionFourFile()));
    ByteFixture file;
    file.U32(0x4321).U32(0);
    MemoryStream stream(file.Data(), file.Size(), 1);
    // The tables loaded before are gone, and the log line shows the value read in hexadecimal.
    EXPECT_FALSE(database.Load(stream));
    EXPECT_FALSE(stream.IsOpen());
    EXPECT_EQ(database.TableCount(), 0u);
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, "Database::Load Missing Magic Number (Read 4321)\n");
}

TEST(DatabaseLoad, ClosesTheStreamAfterAGoodFile)
{
    Database database;
    const ByteFixture file = VersionFourFile();
    MemoryStream stream(file.Data(), file.Size(), 1);
    EXPECT_TRUE(database.Load(stream));
    EXPECT_FALSE(stream.IsOpen());
}

// A damaged file, the tables Load must still hold afterwards in name order, and the single log
// line expected; name also becomes the test's suffix.
struct DamagedFile {
    const char* name;
    ByteFixture file;
    std::vector<std::string> tablesKept;
    const char* logLine;
};

std::vector<DamagedFile> DamagedFiles()
{
    std::vector<DamagedFile> cases;
    {
        ByteFixture file;
        // A count of 0x40000000 tables is refused before any table is read, so S is not kept.
        file.U32(kMagic).U32(4).U32(0).U32(0x40000000).U32(0).Str("S").U32(0);
        cases.push_back(
            {"tableCountBeyondTheData", file, {}, "Database::Load Table count 1073741824 exceeds the data\n"});
    }
    {
        ByteFixture file;
        file.U32(kMagic).U32(4).U32(0).U32(2);
        AppendSimpleBody(file.U32(0).Str("Good"));
        // Keys is registered before its body fails, so it survives next to Good; its counts
        // announce far more texts than the file holds.
        file.U32(1).Str("Keys").U32(256).U32(0x10000).U32(0x10000).U32(1);
        cases.push_back({"keyCountsBeyondTheData", file, {"Good", "Keys"}, "Database::Load Table Keys is damaged\n"});
    }
    {
        ByteFixture file;
        file.U32(kMagic).U32(3).U32(0).U32(1).Str("S").U32(1).U32(0xFFFFFFFF).U32(0xFFFFFFFF).U32(3);
        cases.push_back({"columnCountsBeyondTheData", file, {"S"}, "Database::Load Table S is damaged\n"});
    }
    {
        ByteFixture file;
        file.U32(kMagic).U32(1).U32(1).Str("L").U32(0x20000000).Str("a").Str("b");
        cases.push_back({"listCountBeyondTheData", file, {"L"}, "Database::Load Table L is damaged\n"});
    }
    {
        ByteFixture file = VersionFourFile();
        // Cut(3) makes the file end inside the last text of Simple.
        file.Cut(3);
        cases.push_back({"endsInsideAText", file, {"Keys", "Simple"}, "Database::Load Table Simple is damaged\n"});
    }
    {
        ByteFixture file;
        file.U32(kMagic).U32(4).U32(0).U32(2);
        AppendSimpleBody(file.U32(0).Str("S"));
        // Kind 0 is followed by a name length of 50 with only two bytes after it, so the data ends
        // before the table is created.
        file.U32(0).U32(50).Raw("Tr");
        cases.push_back({"endsInsideATableName", file, {"S"}, "Database::Load The data ends early\n"});
    }
    {
        ByteFixture file;
        // Version 2 with owner value 0 and no table count.
        file.U32(kMagic).U32(2).U32(0);
        cases.push_back({"endsBeforeTheTableCount", file, {}, "Database::Load The data ends early\n"});
    }
    return cases;
}

class DatabaseDamagedLoad : public ::testing::TestWithParam<DamagedFile> {};

TEST_P(DatabaseDamagedLoad, FailsWithOneLineAndKeepsWhatWasRead)
{
    CopyDataSink viewer("Tracewell V2");
    Database database;
    EXPECT_FALSE(LoadBytes(database, GetParam().file));
    EXPECT_EQ(Names(database), GetParam().tablesKept);
    // Load must log exactly one line, however far it got.
    ASSERT_EQ(viewer.Received().size(), 1u);
    EXPECT_EQ(viewer.Received()[0].text, GetParam().logLine);
}

// The case name becomes the test name suffix, so it must be unique and contain only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Files, DatabaseDamagedLoad, ::testing::ValuesIn(DamagedFiles()),
                         [](const ::testing::TestParamInfo<DamagedFile>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

TEST(DatabaseLoad, AnEarlierDamagedTableKeepsTheTextsReadBeforeTheDamage)
{
    Database database;
    ByteFixture file;
    // The body of S breaks off after the texts a and b of column 4; Load fails but keeps those
    // texts.
    file.U32(kMagic).U32(4).U32(0).U32(1).U32(0).Str("S").U32(1).U32(1).U32(3).U32(4).Str("a").Str("b").U32(9);
    EXPECT_FALSE(LoadBytes(database, file));
    ASSERT_NE(database.GetTable("S"), nullptr);
    EXPECT_EQ(database.GetTable("S")->GetCell(1, 4), "b");
}

TEST(DatabaseSave, WritesVersionFourThatLoadsBackTheSame)
{
    Database original;
    ASSERT_TRUE(LoadBytes(original, VersionFourFile()));
    original.SetOwnerValue(2);
    auto extra = std::make_unique<SimpleTable>();
    extra->AddColumn(4, 0);
    extra->SetCell(0, "only", 4);
    original.SetTable("Extra", std::move(extra));

    ByteBuffer saved;
    MemoryStream writer(saved, 2);
    original.Save(writer);
    // Save leaves its stream open, unlike Load.
    EXPECT_TRUE(writer.IsOpen());

    Database copy;
    MemoryStream reader(saved.DataConst(), saved.Size(), 1);
    ASSERT_TRUE(copy.Load(reader));
    EXPECT_EQ(copy.OwnerValue(), 2u);
    ASSERT_EQ(Names(copy), Names(original));
    for (uint32_t i = 0; i < copy.TableCount(); ++i) {
        const Table* before = original.GetTable(i);
        const Table* after = copy.GetTable(i);
        ASSERT_EQ(after->TableType(), before->TableType()) << copy.TableName(i);
        ASSERT_EQ(after->ColumnCount(), before->ColumnCount()) << copy.TableName(i);
        for (int c = 0; c < before->ColumnCount(); ++c) {
            const uint32_t column = before->ColumnId(c);
            ASSERT_EQ(after->ColumnId(c), column);
            // Rows 0 and 1 cover the simple tables, and 10 and 20 are the keys of the key table.
            for (int row : {0, 1, 10, 20}) {
                EXPECT_EQ(after->GetCell(row, column), before->GetCell(row, column))
                    << copy.TableName(i) << " column " << column << " row " << row;
            }
        }
    }
}

TEST(DatabaseSave, WritesTheFileFieldByField)
{
    Database database;
    auto keys = std::make_unique<KeyTable>();
    keys->AddColumn(1, 0);
    keys->SetText("k", "v", 1);
    database.SetTable("K", std::move(keys));
    database.SetOwnerValue(1);

    ByteBuffer saved;
    MemoryStream writer(saved, 2);
    database.Save(writer);
    ByteFixture expected;
    // Expected layout: magic, version 4, owner value, table count, then kind 1 and name K before
    // the key-table body.
    expected.U32(kMagic).U32(4).U32(1).U32(1).U32(1).Str("K").U32(256).U32(1).U32(1).U32(1).Str("k").Str("v");
    EXPECT_EQ(std::vector<uint8_t>(saved.DataConst(), saved.DataConst() + saved.Size()), expected.Bytes());
}

TEST(DatabaseTables, LookupByIndexAndNameStopAtTheCount)
{
    Database database;
    ASSERT_TRUE(LoadBytes(database, VersionFourFile()));
    EXPECT_EQ(database.TableName(1), "Simple");
    EXPECT_EQ(database.GetTable(1u), database.GetTable("Simple"));
    // Index lookups at or past TableCount return nullptr and an empty name instead of failing.
    EXPECT_EQ(database.GetTable(database.TableCount()), nullptr);
    EXPECT_EQ(database.TableName(database.TableCount()), "");
    EXPECT_EQ(database.GetTable("Missing"), nullptr);
}

TEST(DatabaseTables, RenameRefusesATakenNameAndMovesOtherwise)
{
    CopyDataSink viewer("Tracewell V2");
    Database database;
    ASSERT_TRUE(LoadBytes(database, VersionFourFile()));
    Table* keys = database.GetTable("Keys");
    // Renaming to the name the table already has is refused too, so both calls log a line and Keys
    // stays.
    database.RenameTable(keys, "Keys");
    database.RenameTable(keys, "Simple");
    ASSERT_EQ(viewer.Received().size(), 2u);
    EXPECT_EQ(viewer.Received()[0].text, "Database::RenameTable denied, target name already used\n");
    EXPECT_EQ(database.GetTable("Keys"), keys);

    database.RenameTable(keys, "Alpha");
    EXPECT_EQ(database.GetTable("Alpha"), keys);
    EXPECT_EQ(database.GetTable("Keys"), nullptr);
    // Index order follows the names, and Alpha sorts before Simple.
    EXPECT_EQ(database.TableName(0), "Alpha");

    KeyTable stranger;
    // A table the database does not hold, and nullptr, leave the names unchanged.
    database.RenameTable(&stranger, "Beta");
    database.RenameTable(nullptr, "Beta");
    EXPECT_EQ(Names(database), (std::vector<std::string>{"Alpha", "Simple"}));
}

TEST(DatabaseTables, DeleteTableTouchesOnlyItsOwnTables)
{
    Database database;
    ASSERT_TRUE(LoadBytes(database, VersionFourFile()));
    KeyTable stranger;
    // Neither a foreign table nor nullptr removes anything.
    database.DeleteTable(&stranger);
    database.DeleteTable(nullptr);
    EXPECT_EQ(database.TableCount(), 2u);
    database.DeleteTable(database.GetTable("Keys"));
    EXPECT_EQ(Names(database), (std::vector<std::string>{"Simple"}));
}

TEST(DatabaseTables, SetTableReplacesAndANullTableDeletes)
{
    Database database;
    database.SetTable("T", std::make_unique<KeyTable>());
    database.SetTable("T", std::make_unique<SimpleTable>());
    ASSERT_EQ(database.TableCount(), 1u);
    EXPECT_EQ(database.GetTable("T")->TableType(), Table::kSimpleTable);
    // A null table removes the entry of that name instead of storing it.
    database.SetTable("T", nullptr);
    EXPECT_EQ(database.TableCount(), 0u);
}

// Instance returns the same object on each call.
TEST(DatabaseTables, InstanceIsOneDatabase) { EXPECT_EQ(&Database::Instance(), &Database::Instance()); }

}  // namespace
