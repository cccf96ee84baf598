// The attributes of one XML element, in the order their names were first set,
// each a name and a value kept in escaped form (see XMLElement::SetAttribute).
// All names and values live in one block behind a table of their places,
// from the heap or from a reader's XMLNodeMemory, so that an element read from
// a document costs one allocation for all its attributes, and an element
// without attributes none.
#pragma once

#include <cstddef>
#include <string_view>

namespace Osk::Strings {

class XMLNodeMemory;

class XMLAttributeList {
public:
    static constexpr size_t npos = static_cast<size_t>(-1);

    XMLAttributeList() = default;
    XMLAttributeList(const XMLAttributeList& other);
    XMLAttributeList& operator=(const XMLAttributeList& other);
    XMLAttributeList(XMLAttributeList&& other) noexcept;
    XMLAttributeList& operator=(XMLAttributeList&& other) noexcept;
    ~XMLAttributeList();

    size_t Count() const { return block_ == nullptr ? 0 : block_->count; }
    // Both valid until the list next changes; `index` must be below Count().
    std::string_view Name(size_t index) const
    {
        const Entry& entry = Entries(block_)[index];
        return std::string_view(Text(block_) + entry.offset, entry.nameSize);
    }
    std::string_view Value(size_t index) const
    {
        const Entry& entry = Entries(block_)[index];
        return std::string_view(Text(block_) + entry.offset + entry.nameSize, entry.valueSize);
    }
    // The index of the first attribute of that name, or npos.
    size_t Find(std::string_view name) const
    {
        for (size_t i = 0; i < Count(); ++i) {
            if (SameName(Name(i), name)) {
                return i;
            }
        }
        return npos;
    }
    // An existing name keeps its place and takes the new value; a new one is
    // appended.
    void Set(std::string_view name, std::string_view escapedValue);
    // Room for `count` more attributes whose names and values take
    // `textSize` bytes together, for a reader that knows how many come; the
    // room is taken from `memory` (null: the heap). Later growth takes it
    // from the heap.
    void Reserve(size_t count, size_t textSize, XMLNodeMemory* memory);
    void Clear();

private:
    // The block starts with this header, then the table of `capacity`
    // entries, then `textCapacity` bytes of names and values.
    struct Header {
        size_t count;
        size_t capacity;
        size_t textSize;
        size_t textCapacity;
    };
    // A name and its value stand side by side in the text.
    struct Entry {
        size_t offset;
        size_t nameSize;
        size_t valueSize;
    };

    // Names are short and most differ in their first byte: compared here
    // rather than by a call.
    static bool SameName(std::string_view a, std::string_view b)
    {
        if (a.size() != b.size()) {
            return false;
        }
        for (size_t i = 0; i < a.size(); ++i) {
            if (a[i] != b[i]) {
                return false;
            }
        }
        return true;
    }
    static Entry* Entries(const Header* block) { return reinterpret_cast<Entry*>(const_cast<Header*>(block) + 1); }
    static char* Text(const Header* block) { return reinterpret_cast<char*>(Entries(block) + block->capacity); }
    // The bytes of the names and values, without the room left by values
    // that were replaced.
    static size_t LiveTextSize(const Header* block);
    // A new block from `memory` of room for `capacity` attributes and
    // `textCapacity` bytes holding the attributes of `source` (may be null)
    // compacted.
    static Header* CompactCopy(const Header* source, size_t capacity, size_t textCapacity, XMLNodeMemory* memory);
    // Moves the live attributes into a new block from `memory` with room for
    // `extraCount` more attributes and `extraText` more bytes, and returns
    // the old block: the caller frees it once nothing it was given points
    // into it any more.
    Header* Regrow(size_t extraCount, size_t extraText, XMLNodeMemory* memory);
    // Writes a name and its value at the end of the block's text; their offset.
    static size_t AppendText(Header* block, std::string_view name, std::string_view value);

    Header* block_ = nullptr;
};

}  // namespace Osk::Strings
