// Prints what the program-folder helpers give for the name in its argument,
// one line per form (narrow, wide, text value), so that a test can run a copy
// of it from folders of its choice.
#include "Common/AppPath.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "";
    std::u16string wideName;
    for (const char* c = name; *c != '\0'; ++c) {
        wideName += static_cast<char16_t>(static_cast<unsigned char>(*c));
    }
    std::string wideResult;
    for (const char16_t* c = AppPath(u"%s", wideName.c_str()); *c != 0; ++c) {
        wideResult += static_cast<char>(*c);
    }
    std::printf("%s\n%s\n%s\n", AppPath("%s", name), wideResult.c_str(), AppPathText("%s", name).c_str());
    return 0;
}
