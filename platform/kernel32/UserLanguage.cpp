// The user's language, from the locale variables a Linux session sets.
#include "win32/kernel32.h"

#include <cstdlib>
#include <string>

namespace {

struct LanguageCode {
    const char* code;
    WORD primary;
};

// ISO 639-1 codes and their Windows primary language ids.
constexpr LanguageCode kLanguages[] = {
    {"ar", 0x01}, {"bg", 0x02}, {"ca", 0x03}, {"zh", 0x04}, {"cs", 0x05}, {"da", 0x06}, {"de", 0x07},
    {"el", 0x08}, {"en", 0x09}, {"es", 0x0A}, {"fi", 0x0B}, {"fr", 0x0C}, {"he", 0x0D}, {"hu", 0x0E},
    {"is", 0x0F}, {"it", 0x10}, {"ja", 0x11}, {"ko", 0x12}, {"nl", 0x13}, {"nb", 0x14}, {"no", 0x14},
    {"nn", 0x14}, {"pl", 0x15}, {"pt", 0x16}, {"ro", 0x18}, {"ru", 0x19}, {"hr", 0x1A}, {"sk", 0x1B},
    {"sq", 0x1C}, {"sv", 0x1D}, {"th", 0x1E}, {"tr", 0x1F}, {"id", 0x21}, {"uk", 0x22}, {"sl", 0x24},
    {"et", 0x25}, {"lv", 0x26}, {"lt", 0x27}, {"vi", 0x2A}, {"eu", 0x2D}, {"ga", 0x3C}, {"gl", 0x56},
};

// The value of the first locale variable that is set and not empty.
std::string LocaleName()
{
    for (const char* variable : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(variable);
        if (value != nullptr && value[0] != '\0') {
            return value;
        }
    }
    return {};
}

}  // namespace

extern "C" {

LANGID WINAPI GetUserDefaultLangID(void)
{
    const std::string name = LocaleName();
    // "de_DE.UTF-8@euro": the language is what comes before the territory,
    // the code set and the modifier.
    const std::string code = name.substr(0, name.find_first_of("_.@"));
    for (const LanguageCode& language : kLanguages) {
        if (code == language.code) {
            return MAKELANGID(language.primary, SUBLANG_DEFAULT);
        }
    }
    return MAKELANGID(LANG_ENGLISH, SUBLANG_DEFAULT);
}

}  // extern "C"
