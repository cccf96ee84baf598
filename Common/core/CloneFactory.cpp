/*
 * Keeps a map from class name to creation function. Register fills it, and Create looks a name up,
 * calls its function and stamps the new object with the name it was asked for.
 */
#include "Common/core/CloneFactory.h"

CCloneFactory& CCloneFactory::Instance()
{
    static CCloneFactory factory;
    return factory;
}

bool CCloneFactory::Register(const std::string& className, CreateFunction create, bool overwrite)
{
    if (create == nullptr) {
        return false;
    }
    if (!overwrite && creators_.count(className) != 0) {
        return false;
    }
    creators_[className] = create;
    return true;
}

ICloneAble* CCloneFactory::Create(const std::string& className) const
{
    const auto found = creators_.find(className);
    if (found == creators_.end()) {
        return nullptr;
    }
    ICloneAble* const made = found->second();
    if (made != nullptr) {
        made->className_ = className;
    }
    return made;
}
