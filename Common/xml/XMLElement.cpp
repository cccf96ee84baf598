/*
 * Implements a tree in which each element owns its children through a vector of pointers and knows
 * its parent, so iterators step by looking an element up in its parent's list. Copying, cloning,
 * deleting and searching use explicit work lists instead of recursion, so deep documents do not
 * exhaust the stack. Attribute values are stored escaped and unescaped when read. Content is kept
 * as given, with a flag saying whether it is CDATA. Elements marked as type definitions call the
 * type table's Forget when destroyed.
 */
#include "Common/xml/XMLElement.h"

#include "Common/text/StringHelpers.h"
#include "Common/xml/XMLTypeTable.h"

#include <utility>

namespace Osk::Strings {

XMLElement::iterator& XMLElement::iterator::operator++()
{
    if (current_ == nullptr) {
        return *this;
    }
    const XMLElement* parent = current_->parent_;
    if (parent == nullptr) {
        current_ = nullptr;
        return *this;
    }
    // The next sibling is found by scanning the parent's list for this element; if it is not
    // there, IndexAfter gives npos and iteration ends.
    const size_t next = parent->IndexAfter(current_);
    current_ = next < parent->children_.size() ? parent->children_[next] : nullptr;
    return *this;
}

XMLElement::iterator& XMLElement::iterator::NextInDocument()
{
    if (current_ == nullptr) {
        return *this;
    }
    // Pre-order: first child, else next sibling, else the next sibling of the nearest ancestor
    // that has one; e.g. after the last leaf under A the walk goes to A's next sibling.
    if (!current_->children_.empty()) {
        current_ = current_->children_.front();
        return *this;
    }
    const XMLElement* climbing = current_;
    current_ = nullptr;
    while (climbing->parent_ != nullptr) {
        const XMLElement* parent = climbing->parent_;
        const size_t next = parent->IndexAfter(climbing);
        if (next == std::string::npos) {
            return *this;
        }
        if (next < parent->children_.size()) {
            current_ = parent->children_[next];
            return *this;
        }
        climbing = parent;
    }
    return *this;
}

XMLElement::XMLElement(const std::string& type, const std::string& content) : content_(content), type_(type) {}

XMLElement::XMLElement(const XMLElement& other)
    : content_(other.content_), cdata_(other.cdata_), attributes_(other.attributes_), type_(other.type_)
{
    // Children, content, CDATA flag, attributes and type are copied; the source's parent and
    // type-definition mark are not taken over.
    for (XMLElement* child : other.CloneChildren()) {
        AddChild(child);
    }
}

XMLElement& XMLElement::operator=(const XMLElement& other)
{
    if (this == &other) {
        return *this;
    }
    // Everything is taken from the source before this element's children go,
    // since the source may be one of them.
    const std::vector<XMLElement*> children = other.CloneChildren();
    std::string content = other.content_;
    XMLAttributeList attributes = other.attributes_;
    std::string type = other.type_;
    const bool cdata = other.cdata_;

    // Parent and type-definition mark stay this element's own; DeleteAllChildren also clears the
    // attributes, which are set again below.
    DeleteAllChildren();
    content_ = std::move(content);
    cdata_ = cdata;
    attributes_ = std::move(attributes);
    type_ = std::move(type);
    for (XMLElement* child : children) {
        AddChild(child);
    }
    return *this;
}

XMLElement::~XMLElement()
{
    if (typeDefinition_) {
        XMLTypeTable::Instance().Forget(this);
    }
    DeleteAllChildren();
}

XMLElement* XMLElement::Clone(bool deep) const
{
    XMLElement* copy = new XMLElement(type_, content_);
    copy->cdata_ = cdata_;
    copy->attributes_ = attributes_;
    if (!deep) {
        return copy;
    }
    // Level by level with a work list, so that deep documents cannot exhaust
    // the stack.
    std::vector<std::pair<const XMLElement*, XMLElement*>> work{{this, copy}};
    while (!work.empty()) {
        const auto [source, target] = work.back();
        work.pop_back();
        // Each source's children are added in their own order when that source is popped, so
        // sibling order matches the source although subtrees are visited last-in first-out.
        for (const XMLElement* child : source->children_) {
            XMLElement* childCopy = child->Clone(false);
            target->AddChild(childCopy);
            work.emplace_back(child, childCopy);
        }
    }
    return copy;
}

std::vector<XMLElement*> XMLElement::CloneChildren() const
{
    std::vector<XMLElement*> copies;
    copies.reserve(children_.size());
    for (const XMLElement* child : children_) {
        copies.push_back(child->Clone(true));
    }
    return copies;
}

void XMLElement::SetContent(const std::string& text, bool decode)
{
    content_ = decode ? DecodeEntityReferences(text) : text;
    cdata_ = false;
}

void XMLElement::SetCDATAContent(const std::string& text)
{
    content_ = text;
    cdata_ = true;
}

std::string XMLElement::Content(bool escaped) const
{
    if (!escaped) {
        return content_;
    }
    return cdata_ ? "![CDATA[" + content_ + "]]" : EscapeEntities(content_);
}

std::string XMLElement::EscapedContent() const { return EscapeEntities(content_); }

bool XMLElement::IsCommentOrDoctype() const
{
    // Comments and the DOCTYPE are kept as elements with no type and their markup as content,
    // starting after the '<'.
    return type_.empty() && (StartsWith(content_, "!--") || StartsWith(content_, "!DOCTYPE"));
}

void XMLElement::SetAttribute(const std::string& name, const std::string& value)
{
    attributes_.Set(name, EscapeEntities(value));
}

void XMLElement::SetAttributeFromDocument(std::string_view name, std::string_view documentValue)
{
    // Text that KeepsEscapedForm accepts is stored as read; any other text is unescaped and
    // escaped again, so it is held in the form SetAttribute would store.
    if (KeepsEscapedForm(documentValue)) {
        attributes_.Set(name, documentValue);
    } else {
        attributes_.Set(name, EscapeEntities(UnescapeEntities(std::string(documentValue))));
    }
}

void XMLElement::SetAttributeVariant(const std::string& name, const std::string& value) { SetAttribute(name, value); }

bool XMLElement::HasAttribute(const std::string& name) const
{
    return attributes_.Find(name) != XMLAttributeList::npos;
}

std::string XMLElement::Attribute(const std::string& name) const
{
    const size_t index = attributes_.Find(name);
    // A missing attribute and an empty value both give an empty string; HasAttribute tells them
    // apart.
    return index == XMLAttributeList::npos ? std::string() : UnescapeEntities(std::string(attributes_.Value(index)));
}

std::string XMLElement::AttributeName(size_t index) const
{
    return index < attributes_.Count() ? std::string(attributes_.Name(index)) : std::string();
}

std::string XMLElement::AttributeValue(size_t index) const
{
    return index < attributes_.Count() ? UnescapeEntities(std::string(attributes_.Value(index))) : std::string();
}

void XMLElement::AddChild(XMLElement* child)
{
    if (child == nullptr) {
        return;
    }
    // The child is not taken out of an earlier parent's list, so the caller must detach it first;
    // from here this element owns it.
    child->parent_ = this;
    children_.push_back(child);
}

size_t XMLElement::Depth() const
{
    size_t depth = 0;
    for (const XMLElement* ancestor = parent_; ancestor != nullptr; ancestor = ancestor->parent_) {
        ++depth;
    }
    return depth;
}

void XMLElement::MoveChildrenTo(XMLElement* target)
{
    if (target == nullptr) {
        return;
    }
    // Moving children into their own subtree would make the tree a cycle.
    for (const XMLElement* ancestor = target; ancestor != nullptr; ancestor = ancestor->parent_) {
        if (ancestor == this) {
            return;
        }
    }
    std::vector<XMLElement*> moving;
    // The list is emptied before the moves, and the children are appended after the target's own,
    // in their present order.
    moving.swap(children_);
    for (XMLElement* child : moving) {
        target->AddChild(child);
    }
}

void XMLElement::DeleteChild(XMLElement* child)
{
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
            delete child;
            return;
        }
    }
}

void XMLElement::DeleteAllChildren()
{
    // Each element is emptied before it is deleted, so deleting a deep tree
    // does not recurse.
    std::vector<XMLElement*> doomed;
    doomed.swap(children_);
    while (!doomed.empty()) {
        XMLElement* element = doomed.back();
        doomed.pop_back();
        // The children are taken out before the delete, so the element's destructor finds an empty
        // list and does not descend.
        doomed.insert(doomed.end(), element->children_.begin(), element->children_.end());
        element->children_.clear();
        delete element;
    }
    attributes_.Clear();
}

XMLElement* XMLElement::FindByType(const std::string& type)
{
    std::vector<XMLElement*> pending{this};
    while (!pending.empty()) {
        XMLElement* element = pending.back();
        pending.pop_back();
        if (element->type_ == type) {
            return element;
        }
        // Children are pushed in reverse so the first child is popped next; e.g. with children A,
        // B the whole of A's subtree is searched before B. The element itself is checked first.
        pending.insert(pending.end(), element->children_.rbegin(), element->children_.rend());
    }
    return nullptr;
}

size_t XMLElement::IndexAfter(const XMLElement* child) const
{
    for (size_t i = 0; i < children_.size(); ++i) {
        if (children_[i] == child) {
            return i + 1;
        }
    }
    // npos when `child` is not a child of this element; both iterators treat it as the end.
    return std::string::npos;
}

}  // namespace Osk::Strings
