/*
 * Table tests for GetUserDefaultLangID. Each case passes three locale strings to LocaleEnvironment
 * and expects the language of the first one set, with all ahead of messages and messages ahead of
 * lang.
 */
#include "win32/kernel32.h"

#include "LocaleEnvironment.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct LanguageCase {
    const char* name;
    const char* all;
    const char* messages;
    const char* lang;
    LANGID expected;
};

class UserLanguage : public ::testing::TestWithParam<LanguageCase> {};

TEST_P(UserLanguage, ComesFromTheFirstLocaleVariableSet)
{
    testsupport::LocaleEnvironment locale(GetParam().all, GetParam().messages, GetParam().lang);
    EXPECT_EQ(GetUserDefaultLangID(), GetParam().expected);
}

// As the table shows, an empty string counts as unset and codeset or @modifier suffixes are
// ignored. A bare code such as nl is enough. C, POSIX, nothing set, or an unknown code all give
// 0x0409, the same as en_GB.
INSTANTIATE_TEST_SUITE_P(
    Table, UserLanguage,
    ::testing::Values(
        LanguageCase{"lang", "", "", "de_DE.UTF-8", 0x0407}, LanguageCase{"allWins", "fr_FR", "sv_SE", "de_DE", 0x040C},
        LanguageCase{"messagesBeforeLang", "", "sv_SE.UTF-8", "de_DE", 0x041D},
        LanguageCase{"cIsEnglish", "C", "", "de_DE", 0x0409},
        LanguageCase{"posixIsEnglish", "", "POSIX", "de_DE", 0x0409}, LanguageCase{"nothingSet", "", "", "", 0x0409},
        LanguageCase{"unknown", "", "", "xx_YY", 0x0409}, LanguageCase{"modifier", "", "", "it_IT@euro", 0x0410},
        LanguageCase{"bareCode", "", "", "nl", 0x0413}, LanguageCase{"spanish", "", "", "es_ES.UTF-8", 0x040A},
        LanguageCase{"polish", "", "", "pl_PL", 0x0415}, LanguageCase{"portuguese", "", "", "pt_BR", 0x0416},
        LanguageCase{"russian", "", "", "ru_RU.KOI8-R", 0x0419},
        LanguageCase{"english", "", "", "en_GB.UTF-8", 0x0409}),
    [](const ::testing::TestParamInfo<LanguageCase>& caseInfo) { return std::string(caseInfo.param.name); });

}  // namespace
