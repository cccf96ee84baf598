// Prints what the program-folder helpers give for the name in its argument,
// one line per form (narrow, wide, text value), so that a test can run a copy
// of it from folders of its choice.
#include "Common/io/AppPath.h"

#include "win32/layer.h"

#include <cstdio>
#include <string>

int main(int argc, char** argv)
{
    const char* name = argc > 1 ? argv[1] : "";
    std::string wide;
    win32layer::Utf16ToLatin1(AppPath(u"%s", win32layer::Latin1ToUtf16(name).c_str()), wide);
    std::printf("%s\n%s\n%s\n", AppPath("%s", name), wide.c_str(), AppPathText("%s", name).c_str());
    return 0;
}
