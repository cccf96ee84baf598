/*
 * Remembers the current folder, changes to the given one, and changes back on destruction only if
 * entering it worked.
 */
#include "WorkingFolder.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>

namespace testsupport {

WorkingFolder::WorkingFolder(const std::string& path)
{
    // With a null buffer getcwd allocates the name itself; it is freed once copied.
    char* previous = getcwd(nullptr, 0);
    if (previous == nullptr) {
        return;
    }
    previous_ = previous;
    std::free(previous);
    entered_ = chdir(path.c_str()) == 0;
}

WorkingFolder::~WorkingFolder()
{
    if (entered_ && chdir(previous_.c_str()) != 0) {
        std::fprintf(stderr, "could not return to %s\n", previous_.c_str());
    }
}

}  // namespace testsupport
