// Prints the command line the layer gives this process and the arguments the
// framework splits it into, each on a line of its own, then which options it
// finds, so that a test can start it with arguments of its choice.
#include "framework/app/Framework.h"

#include <cstdio>

namespace {

class ProbeFramework : public Osk::Gamebase::Framework {
public:
    bool LoadRenderer(const char*) override { return false; }
};

}  // namespace

int main()
{
    ProbeFramework framework;
    framework.ParseCommandLine();
    std::printf("line:%s\n", framework.CommandLine().c_str());
    for (const std::string& argument : framework.Arguments()) {
        std::printf("argument:[%s]\n", argument.c_str());
    }
    for (const char* option : {"f", "w", "F", "fx"}) {
        std::printf("option %s:%d\n", option, framework.HasCommandLineOption(option) ? 1 : 0);
    }
    std::printf("end\n");
    return 0;
}
