/*
 * Instance makes the one table on its first call and every later call returns it. Register and
 * RegisterKeyword overwrite any entry of that name. Forget keeps the names, so Contains still
 * reports them while Definition gives null.
 */
#include "Common/xml/XMLTypeTable.h"

#include "Common/xml/XMLElement.h"

namespace Osk::Strings {

XMLTypeTable& XMLTypeTable::Instance()
{
    static XMLTypeTable table;
    return table;
}

void XMLTypeTable::Register(const std::string& name, XMLElement* definition)
{
    types_[name] = definition;
    if (definition != nullptr) {
        definition->typeDefinition_ = true;
    }
}

void XMLTypeTable::RegisterKeyword(const std::string& name) { types_[name] = nullptr; }

bool XMLTypeTable::Contains(const std::string& name) const { return types_.count(name) != 0; }

XMLElement* XMLTypeTable::Definition(const std::string& name) const
{
    const auto found = types_.find(name);
    return found == types_.end() ? nullptr : found->second;
}

void XMLTypeTable::Forget(const XMLElement* definition)
{
    // Every entry is checked, since one element may have been registered under several names.
    for (auto& entry : types_) {
        if (entry.second == definition) {
            entry.second = nullptr;
        }
    }
}

}  // namespace Osk::Strings
