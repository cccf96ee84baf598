/*
 * Keeps an element's attributes in one block whose header, entry table and text lie end to end,
 * and grows it by copying the live names and values into a larger block. Set overwrites a value in
 * place when the new one is no longer; otherwise it writes the name and value again at the end of
 * the text and leaves the old bytes as dead room. Only Regrow and CompactCopy move attributes into
 * a new block, and Regrow hands back the old block so Set can free it after the caller's views
 * have been copied.
 */
#include "Common/xml/XMLAttributeList.h"

#include "Common/xml/XMLNodeMemory.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <utility>

namespace Osk::Strings {

namespace {

// memmove that accepts the null data of an empty view.
void CopyBytes(char* target, const char* source, size_t count)
{
    if (count > 0) {
        std::memmove(target, source, count);
    }
}

}  // namespace

XMLAttributeList::XMLAttributeList(const XMLAttributeList& other)
{
    if (other.Count() > 0) {
        // The copy is sized exactly to the live attributes and comes from the heap, so dead room
        // left by replaced values is not carried over.
        block_ = CompactCopy(other.block_, other.Count(), LiveTextSize(other.block_), nullptr);
    }
}

XMLAttributeList& XMLAttributeList::operator=(const XMLAttributeList& other)
{
    if (this != &other) {
        XMLAttributeList copy(other);
        std::swap(block_, copy.block_);
    }
    return *this;
}

XMLAttributeList::XMLAttributeList(XMLAttributeList&& other) noexcept : block_(std::exchange(other.block_, nullptr)) {}

XMLAttributeList& XMLAttributeList::operator=(XMLAttributeList&& other) noexcept
{
    std::swap(block_, other.block_);
    return *this;
}

XMLAttributeList::~XMLAttributeList() { XMLNodeMemory::Free(block_); }

void XMLAttributeList::Set(std::string_view name, std::string_view escapedValue)
{
    const size_t textSize = name.size() + escapedValue.size();
    const size_t index = Find(name);
    Header* old = nullptr;
    if (index != npos) {
        Entry& entry = Entries(block_)[index];
        // A value no longer than the old one is written over it; e.g. replacing "1234" with "56"
        // keeps the entry's place and leaves two dead bytes that LiveTextSize does not count.
        if (escapedValue.size() <= entry.valueSize) {
            CopyBytes(Text(block_) + entry.offset + entry.nameSize, escapedValue.data(), escapedValue.size());
            entry.valueSize = escapedValue.size();
            return;
        }
        // A longer value means the name and value are both written again at the end, so room for
        // both is checked, not just for the value.
        if (block_->textCapacity - block_->textSize < textSize) {
            old = Regrow(0, textSize, nullptr);
        }
        Entries(block_)[index] = Entry{AppendText(block_, name, escapedValue), name.size(), escapedValue.size()};
    } else {
        if (block_ == nullptr || block_->count == block_->capacity ||
            block_->textCapacity - block_->textSize < textSize) {
            old = Regrow(1, textSize, nullptr);
        }
        Entries(block_)[block_->count] =
            Entry{AppendText(block_, name, escapedValue), name.size(), escapedValue.size()};
        ++block_->count;
    }
    // Freed only now because `name` or `escapedValue` may view the old block, e.g. a name taken
    // from Name(i); AppendText has copied them by this point.
    XMLNodeMemory::Free(old);
}

void XMLAttributeList::Reserve(size_t count, size_t textSize, XMLNodeMemory* memory)
{
    if (block_ == nullptr || block_->capacity - block_->count < count ||
        block_->textCapacity - block_->textSize < textSize) {
        XMLNodeMemory::Free(Regrow(count, textSize, memory));
    }
}

void XMLAttributeList::Clear()
{
    XMLNodeMemory::Free(block_);
    block_ = nullptr;
}

size_t XMLAttributeList::LiveTextSize(const Header* block)
{
    size_t size = 0;
    for (size_t i = 0; i < block->count; ++i) {
        size += Entries(block)[i].nameSize + Entries(block)[i].valueSize;
    }
    return size;
}

XMLAttributeList::Header* XMLAttributeList::CompactCopy(const Header* source, size_t capacity, size_t textCapacity,
                                                        XMLNodeMemory* memory)
{
    void* piece = XMLNodeMemory::Allocate(memory, sizeof(Header) + capacity * sizeof(Entry) + textCapacity);
    Header* block = new (piece) Header{0, capacity, 0, textCapacity};
    if (source == nullptr) {
        return block;
    }
    const Entry* entries = Entries(source);
    const char* text = Text(source);
    for (size_t i = 0; i < source->count; ++i) {
        const Entry& entry = entries[i];
        const std::string_view name(text + entry.offset, entry.nameSize);
        const std::string_view value(text + entry.offset + entry.nameSize, entry.valueSize);
        // Each pair is packed at the next free offset, dropping dead room; capacity and
        // textCapacity must cover the source's count and live text, as the callers here ensure.
        Entries(block)[i] = Entry{AppendText(block, name, value), entry.nameSize, entry.valueSize};
    }
    block->count = source->count;
    return block;
}

XMLAttributeList::Header* XMLAttributeList::Regrow(size_t extraCount, size_t extraText, XMLNodeMemory* memory)
{
    const size_t count = Count();
    const size_t liveText = block_ == nullptr ? 0 : LiveTextSize(block_);
    // At least doubling, so that attributes set one by one cost amortised
    // constant time.
    Header* old = block_;
    // E.g. 3 attributes with 10 live bytes and room asked for 1 more and 5 bytes gives 6 entries
    // and 20 bytes; from no block, one attribute of 8 bytes gives 1 entry and 8 bytes.
    block_ =
        CompactCopy(old, std::max(count + extraCount, 2 * count), std::max(liveText + extraText, 2 * liveText), memory);
    return old;
}

size_t XMLAttributeList::AppendText(Header* block, std::string_view name, std::string_view value)
{
    const size_t offset = block->textSize;
    char* text = Text(block) + offset;
    CopyBytes(text, name.data(), name.size());
    CopyBytes(text + name.size(), value.data(), value.size());
    block->textSize += name.size() + value.size();
    return offset;
}

}  // namespace Osk::Strings
