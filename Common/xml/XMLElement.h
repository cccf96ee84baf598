// One node of an XML tree: a tag name, decoded character data, attributes in
// the order their names were first set, owned children in document order and
// a link to the parent. Comments and declarations are nodes with an empty tag
// name whose content is the text between "<" and ">". A document (XML) keeps
// its top-level nodes under a hidden root that is never written.
#pragma once

#include "Common/xml/XMLAttributeList.h"
#include "Common/xml/XMLNodeMemory.h"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace Osk::Strings {

class XMLElement {
public:
    // Walks siblings (operator++) or the whole tree in document order
    // (NextInDocument); a null element is the end position.
    class iterator {
    public:
        explicit iterator(XMLElement* element) : current_(element) {}
        static iterator End() { return iterator(nullptr); }

        bool operator!=(const iterator& other) const { return current_ != other.current_; }
        XMLElement* operator*() const { return current_; }
        XMLElement* operator->() const { return current_; }

        // The next sibling; the end after the last child, for an element
        // without a parent and at the end.
        iterator& operator++();
        // Pre-order: the first child, else the next sibling of this element or
        // of its nearest ancestor that has one. Climbs to the root of the
        // whole tree, not only of the subtree the walk started in.
        iterator& NextInDocument();

    private:
        XMLElement* current_;
    };

    // Both texts are stored as given; the content is not decoded.
    explicit XMLElement(const std::string& type = std::string(), const std::string& content = std::string());
    // Copies take the source's type, content, CDATA flag, attributes and deep
    // copies of its children, but never its parent link: a copy must not
    // point into a tree it is not part of. An assigned element keeps its own
    // parent.
    XMLElement(const XMLElement& other);
    XMLElement& operator=(const XMLElement& other);
    virtual ~XMLElement();

    // Every element lives in a piece of XMLNodeMemory: from the heap, or with
    // a memory from the reader's blocks (null: the heap). Each is deleted on
    // its own either way.
    static void* operator new(size_t size) { return XMLNodeMemory::Allocate(nullptr, size); }
    static void* operator new(size_t size, XMLNodeMemory* memory) { return XMLNodeMemory::Allocate(memory, size); }
    static void operator delete(void* element) { XMLNodeMemory::Free(element); }
    static void operator delete(void* element, XMLNodeMemory*) { XMLNodeMemory::Free(element); }

    // A new element without parent; with `deep` its whole subtree is copied.
    XMLElement* Clone(bool deep) const;

    // With `decode` the five predefined references are replaced (each
    // reference on its own, an "&" without ";" cuts the text). Clears the
    // CDATA flag.
    void SetContent(const std::string& text, bool decode);
    void SetCDATAContent(const std::string& text);
    bool IsCDATA() const { return cdata_; }
    // Escaped: "![CDATA[" + content + "]]" for CDATA content, else the
    // content with its entities escaped.
    std::string Content(bool escaped) const;
    std::string EscapedContent() const;
    void SetType(std::string_view type) { type_.assign(type); }
    const std::string& Type() const { return type_; }
    bool IsCommentOrDoctype() const;

    // An existing name keeps its place and takes the new value; a new one is
    // appended. The value is stored escaped and read back unescaped.
    void SetAttribute(const std::string& name, const std::string& value);
    void SetAttributeVariant(const std::string& name, const std::string& value);
    // SetAttribute of the decoded form of a value as a document writes it:
    // the value is unescaped and escaped again, which leaves most values as
    // they are written.
    void SetAttributeFromDocument(std::string_view name, std::string_view documentValue);
    // Room for `count` more attributes whose names and escaped values take
    // `textSize` bytes together, for a reader that knows how many come; the
    // room is taken from `memory` (null: the heap).
    void ReserveAttributes(size_t count, size_t textSize, XMLNodeMemory* memory)
    {
        attributes_.Reserve(count, textSize, memory);
    }
    bool HasAttribute(const std::string& name) const;
    // The empty text also when there is no such attribute (see HasAttribute).
    std::string Attribute(const std::string& name) const;
    size_t AttributeCount() const { return attributes_.Count(); }
    std::string AttributeName(size_t index) const;
    std::string AttributeValue(size_t index) const;
    void ClearAttributes() { attributes_.Clear(); }

    // Takes ownership; the child must not be in another child list.
    void AddChild(XMLElement* child);
    XMLElement* FirstChild() const { return children_.empty() ? nullptr : children_.front(); }
    XMLElement* Parent() const { return parent_; }
    size_t ChildCount() const { return children_.size(); }
    size_t Depth() const;
    void MoveChildrenTo(XMLElement* target);
    void DeleteChild(XMLElement* child);
    // Also clears the attribute list.
    void DeleteAllChildren();
    // This element or the first descendant in document order of that type.
    XMLElement* FindByType(const std::string& type);

    // Writer: the element and its subtree as indented text, children indented
    // by `indentWidth` per level below the top-level elements.
    std::string ToString(int indentWidth) const;
    std::string ToStringWithHeader(int indentWidth) const;
    // The same text appended to `text`.
    void AppendText(std::string& text, int indentWidth) const;
    // Debug listing of the subtree, one debug line per item.
    void Dump(const std::string& prefix) const;

private:
    friend class XMLTypeTable;

    // The index after `child` in the child list, or npos when it is not there.
    size_t IndexAfter(const XMLElement* child) const;
    // About the size of the text AppendText writes for this element at `depth`.
    size_t TextSizeEstimate(size_t depth, size_t indentStep) const;
    // Deep copies of this element's children, not yet attached.
    std::vector<XMLElement*> CloneChildren() const;

    std::string content_;
    bool cdata_ = false;
    XMLElement* parent_ = nullptr;
    XMLAttributeList attributes_;
    std::vector<XMLElement*> children_;
    std::string type_;
    // Set while the known-type table names this element as a definition, so
    // that the table forgets it when the element goes.
    bool typeDefinition_ = false;
};

}  // namespace Osk::Strings
