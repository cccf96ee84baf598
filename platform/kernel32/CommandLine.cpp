// The command line, rebuilt from the arguments the process was started with.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// The arguments after the program name, from the kernel's copy of argv.
std::vector<std::string> StartArguments()
{
    std::ifstream file("/proc/self/cmdline", std::ios::binary);
    const std::string all((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    std::vector<std::string> arguments;
    size_t start = 0;
    while (start < all.size()) {
        size_t end = all.find('\0', start);
        if (end == std::string::npos) {
            end = all.size();
        }
        arguments.push_back(all.substr(start, end - start));
        start = end + 1;
    }
    if (!arguments.empty()) {
        arguments.erase(arguments.begin());
    }
    return arguments;
}

std::string ProgramFile()
{
    char name[1024];
    const DWORD length = GetModuleFileNameA(nullptr, name, sizeof name);
    return std::string(name, length < sizeof name ? length : 0);
}

// The quoting that the Windows argument parser undoes: backslashes count
// only before a double quote, where each stands for two.
std::string Quoted(const std::string& argument)
{
    if (!argument.empty() && argument.find_first_of(" \t\"") == std::string::npos) {
        return argument;
    }
    std::string out = "\"";
    size_t backslashes = 0;
    for (char c : argument) {
        if (c == '\\') {
            ++backslashes;
            continue;
        }
        if (c == '"') {
            out.append(backslashes * 2 + 1, '\\');
        } else {
            out.append(backslashes, '\\');
        }
        backslashes = 0;
        out += c;
    }
    out.append(backslashes * 2, '\\');
    out += '"';
    return out;
}

std::string BuildCommandLine()
{
    std::string line = Quoted(ProgramFile());
    for (const std::string& argument : StartArguments()) {
        line += ' ';
        line += Quoted(win32layer::Utf8ToLatin1(argument));
    }
    return line;
}

}  // namespace

extern "C" {

LPSTR WINAPI GetCommandLineA(void)
{
    static std::string line = BuildCommandLine();
    return line.data();
}

}  // extern "C"
