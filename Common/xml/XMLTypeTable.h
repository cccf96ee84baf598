// The process-wide table of known XML element types used by schema-mode
// documents: the schema keywords (without a definition) and every type name
// that a schema document has defined, mapped to its defining element. Created
// on first use, shared by every document, never emptied while the process
// runs. A definition that is deleted is forgotten, its name stays known.
#pragma once

#include <map>
#include <string>

namespace Osk::Strings {

class XMLElement;

class XMLTypeTable {
public:
    static XMLTypeTable& Instance();

    XMLTypeTable(const XMLTypeTable&) = delete;
    XMLTypeTable& operator=(const XMLTypeTable&) = delete;

    // A later entry of the same name replaces the earlier one.
    void Register(const std::string& name, XMLElement* definition);
    void RegisterKeyword(const std::string& name);
    bool Contains(const std::string& name) const;
    // Null for keywords, forgotten definitions and unknown names.
    XMLElement* Definition(const std::string& name) const;
    // Called by a definition's destructor.
    void Forget(const XMLElement* definition);

private:
    XMLTypeTable() = default;

    std::map<std::string, XMLElement*> types_;
};

}  // namespace Osk::Strings
