// kernel32 process texts of the stand-in layer: the command line the program
// was started with and the user's language.
#pragma once

#include "win32/types.h"

typedef WORD LANGID;

#define LANG_NEUTRAL 0x00
#define LANG_ENGLISH 0x09
#define SUBLANG_DEFAULT 0x01
#define MAKELANGID(primary, sub) ((LANGID)((((WORD)(sub)) << 10) | (WORD)(primary)))
#define PRIMARYLANGID(langId) ((WORD)(langId)&0x3FF)

extern "C" {
// One text rebuilt from the process's arguments: the program file as
// "Z:\..." first, then every argument, separated by one blank. A text that is
// empty or holds a blank, a tab or a double quote is put in double quotes the
// way the Windows argument parser reads it back (a quote inside as \", the
// backslashes before it doubled). Arguments are taken as UTF-8 and become
// Latin-1. The text lives as long as the process.
LPSTR WINAPI GetCommandLineA(void);

// The language of $LC_ALL, $LC_MESSAGES or $LANG, the first that is set and
// not empty, as a Windows language id with the default sub-language ("de_DE"
// gives 0x0407). Unknown languages, "C" and "POSIX" give English (0x0409).
LANGID WINAPI GetUserDefaultLangID(void);
}
