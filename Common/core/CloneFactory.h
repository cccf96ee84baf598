// Makes objects by registered class name. The process-wide factory makes the
// game states; other factories are parts of other objects (the GUI displayer
// keeps its own registry of GUI classes). Class names are case-sensitive.
#pragma once

#include "Common/core/ICloneAble.h"

#include <map>
#include <string>

class CCloneFactory {
public:
    // Makes a new object; the caller owns it.
    using CreateFunction = ICloneAble* (*)();

    // The process-wide factory, created on first use and destroyed at exit.
    static CCloneFactory& Instance();

    // Stores `create` under `className`. A name already registered keeps its
    // function unless `overwrite` is set: then false. A null function is refused.
    bool Register(const std::string& className, CreateFunction create, bool overwrite);

    // A new object of the class registered as `className`, carrying that name,
    // or null when the name is unknown (or its function made nothing).
    ICloneAble* Create(const std::string& className) const;

private:
    std::map<std::string, CreateFunction> creators_;
};
