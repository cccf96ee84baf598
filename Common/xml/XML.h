// An XML document: the tree of elements under a hidden root, read from a file,
// a stream or memory and written back as indented text. The reader accepts the
// system's own dialect (tags, quoted attributes separated by blanks, the five
// predefined references, CDATA, comments and DOCTYPE kept as elements, one
// "<?xml ...?>" declaration, a UTF-16LE byte-order mark, "xs:include" of
// further files); it is not a conforming XML parser. In schema mode only known
// element types are accepted and type definitions are collected as templates.
#pragma once

#include "Common/xml/XMLElement.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

class IIOStream;

namespace Osk::Strings {

class XML {
public:
    explicit XML(bool schema = false);
    XML(const XML& other);
    XML& operator=(const XML& other);
    ~XML();

    // Clear, then the other document's base path, schema flag, root
    // attributes and deep copies of its top-level elements.
    void Assign(const XML& other);
    // Deletes the top-level elements and resets the declaration and DOCTYPE
    // text; root attributes, base path, schema flag and text list stay.
    void Clear();

    // Each load replaces the top-level elements. On failure the elements
    // attached before the failing spot (declarations, comments, included
    // elements) stay; the unfinished outermost element is deleted.
    bool Load(IIOStream& stream);
    bool LoadFile(const std::string& path);
    bool LoadFileW(const std::u16string& path);
    bool LoadFromMemory(const char* text, size_t length);

    // Reads the file `path` (next to the base path) once per process and
    // moves its top-level elements to the end of this document's.
    bool IncludeSchema(const std::string& path);

    // The document owns the element from then on.
    void AddElement(XMLElement* element);
    void InsertElement(XMLElement* parent, XMLElement* element);
    XMLElement* FirstElement() const { return root_.FirstChild(); }
    XMLElement::iterator Elements() const { return XMLElement::iterator(root_.FirstChild()); }
    XMLElement::iterator ElementsEnd() const { return XMLElement::iterator::End(); }
    // The first element of that type in document order, or null.
    XMLElement* FindByType(const std::string& type) const;
    // The last "<?xml ...?>" read: type "xml", its pseudo-attributes.
    const XMLElement& Declaration() const { return declaration_; }

    void SetDocType(const std::string& text) { docType_ = text; }
    const std::string& DocType() const { return docType_; }

    void AddString(const std::string& text) { strings_.push_back(text); }
    std::string StringAt(size_t index) const;
    void RemoveStringAt(size_t index);
    size_t StringCount() const { return strings_.size(); }

    // Schema mode.
    bool IsSchemaMode() const { return schema_; }
    // Registers an "xs:element" or "xs:simpleType" with a "name" as a type
    // definition; nothing outside schema mode.
    void AddKnownType(XMLElement* element);
    // Always true outside schema mode.
    bool IsKnownType(const XMLElement* element) const;
    static XMLElement* TypeDefinition(const std::string& name);
    // A new element of a defined type with the children and attributes its
    // definition lists; null for keywords and unknown names.
    static XMLElement* CreateElement(const std::string& name);
    static void ApplyTypeDefinition(XMLElement* target, const XMLElement* definition);

    // Writer. The header and line break are process-wide.
    static void SetHeader(const std::string& text);
    static void SetLineBreak(const std::string& text);
    static std::string HeaderText();
    static const std::string& LineBreak();
    // Header and every top-level element; empty without elements.
    std::string ToString(int indentWidth) const;
    // ToString(2) in one block write; false without elements or open stream.
    bool Save(IIOStream& stream) const;
    // The file is created or emptied even when there is nothing to write.
    bool SaveFile(const std::string& path) const;
    bool SaveFileW(const std::u16string& path) const;
    void Dump() const;

private:
    // Enters the schema keywords, without definitions, into the known types.
    static void RegisterSchemaKeywords();
    // One parse of `length` bytes and the attachment of its result.
    bool ParseAndAttach(const char* text, size_t length);
    bool Parse(const char* text, size_t length);
    bool ParseTag(std::string_view tagText);
    void ReadDeclaration(const std::string& text);
    // Appends the decoded pending text to `element`'s content.
    void TakePendingText(XMLElement* element);
    void DeleteParseResult();

    std::string basePath_;
    std::string docType_;
    XMLElement root_;
    XMLElement* openElement_ = nullptr;
    XMLElement* parseResult_ = nullptr;
    // The memory of the running parse; null outside one.
    XMLNodeMemory* nodeMemory_ = nullptr;
    XMLElement declaration_;
    int32_t loadDepth_ = 0;
    bool schema_;
    std::string pending_;
    std::vector<std::string> strings_;
};

// The local date and time with the zone offset, e.g. "2015-08-16T09:05:07+01:00".
std::string CurrentDateTimeText();

}  // namespace Osk::Strings
