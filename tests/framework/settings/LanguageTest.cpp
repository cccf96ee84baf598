/*
 * Checks how the framework picks a default language from the locale and steps between the language
 * columns of its text table. TableWith adds one column per id, and LocaleEnvironment sets the
 * locale that DefaultLanguage reads.
 */
#include "TestFramework.h"

#include "Common/data/KeyTable.h"

#include "LocaleEnvironment.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using testsupport::TestFramework;

// Adds one column per id, in the order given.
Osk::Database::KeyTable TableWith(const std::vector<uint32_t>& languages)
{
    Osk::Database::KeyTable table;
    for (uint32_t language : languages) {
        table.AddColumn(language, 0);
    }
    return table;
}

struct DefaultCase {
    const char* name;
    std::vector<uint32_t> columns;
    bool withTable;
    const char* lang;
    int expected;
};

class DefaultLanguage : public ::testing::TestWithParam<DefaultCase> {};

TEST_P(DefaultLanguage, PrefersTheUsersThenEnglish)
{
    testsupport::LocaleEnvironment locale("", "", GetParam().lang);
    Osk::Database::KeyTable table = TableWith(GetParam().columns);
    TestFramework framework;
    if (GetParam().withTable) {
        framework.SetTextTable(&table);
    }
    EXPECT_EQ(framework.DefaultLanguage(), GetParam().expected);
}

// fr_FR maps to 12 and de_DE.UTF-8 maps to 7. The user's id wins when the table has it; otherwise
// 9 wins when the table has it; otherwise the user's id is returned anyway, as with no columns or
// no table at all.
INSTANTIATE_TEST_SUITE_P(Table, DefaultLanguage,
                         ::testing::Values(DefaultCase{"englishWhenUserMissing", {7, 9}, true, "fr_FR", 9},
                                           DefaultCase{"userWithoutEnglish", {7, 10}, true, "fr_FR", 12},
                                           DefaultCase{"userPresent", {7, 9, 12}, true, "fr_FR", 12},
                                           DefaultCase{"germanUser", {7, 9}, true, "de_DE.UTF-8", 7},
                                           DefaultCase{"noColumns", {}, true, "fr_FR", 12},
                                           DefaultCase{"noTable", {}, false, "fr_FR", 12},
                                           DefaultCase{"germanThroughTheLayer", {}, false, "de_DE.UTF-8", 7}),
                         [](const ::testing::TestParamInfo<DefaultCase>& caseInfo) {
                             return std::string(caseInfo.param.name);
                         });

struct StepCase {
    int id;
    int next;
    int previous;
    bool has;
};

TEST(Languages, NextAndPreviousWrapRoundTheColumns)
{
    // The columns are added as 12, 7, 9, but stepping goes by ascending id: 7 to 9 to 12, then
    // back round to 7.
    Osk::Database::KeyTable table = TableWith({12, 7, 9});
    TestFramework framework;
    framework.SetTextTable(&table);
    // Ids that are not in the table, 5 and 0, come back unchanged, and HasLanguage reports false
    // for them.
    const StepCase cases[] = {{7, 9, 12, true}, {9, 12, 7, true}, {12, 7, 9, true}, {5, 5, 5, false}, {0, 0, 0, false}};
    for (const StepCase& step : cases) {
        SCOPED_TRACE(step.id);
        EXPECT_EQ(framework.NextLanguage(step.id), step.next);
        EXPECT_EQ(framework.PreviousLanguage(step.id), step.previous);
        EXPECT_EQ(framework.HasLanguage(step.id), step.has);
    }
}

TEST(Languages, OneColumnIsItsOwnNeighbour)
{
    Osk::Database::KeyTable table = TableWith({9});
    TestFramework framework;
    framework.SetTextTable(&table);
    // With one column, stepping either way returns the same id.
    EXPECT_EQ(framework.NextLanguage(9), 9);
    EXPECT_EQ(framework.PreviousLanguage(9), 9);
}

TEST(Languages, WithoutATextTableEveryIdStaysAndNoneExists)
{
    TestFramework framework;
    EXPECT_EQ(framework.NextLanguage(7), 7);
    EXPECT_EQ(framework.PreviousLanguage(7), 7);
    EXPECT_FALSE(framework.HasLanguage(7));
}

}  // namespace
