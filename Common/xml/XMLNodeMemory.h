// Memory for the elements and attribute lists that the XML reader makes: a
// document of megabytes is tens of thousands of small pieces, usually freed
// all together. A reader cuts its pieces from large blocks; every piece is
// still freed on its own, and a block goes back to the heap with the last of
// its pieces, so that elements may outlive the reader, move from one document
// to another and be deleted one by one, as elements from the heap can.
#pragma once

#include <cstddef>

namespace Osk::Strings {

class XMLNodeMemory {
public:
    XMLNodeMemory() = default;
    XMLNodeMemory(const XMLNodeMemory&) = delete;
    XMLNodeMemory& operator=(const XMLNodeMemory&) = delete;
    // Pieces already handed out stay valid.
    ~XMLNodeMemory();

    // `size` bytes aligned for any type, cut from the current block of
    // `memory`; from the heap when `memory` is null or the piece is large.
    static void* Allocate(XMLNodeMemory* memory, size_t size);
    // Frees a piece from Allocate; null is ignored.
    static void Free(void* piece);

private:
    struct Block;

    // Drops the reader's hold on the current block.
    void LeaveBlock();

    Block* current_ = nullptr;
    // Pieces cut from the current block.
    size_t piecesCut_ = 0;
};

}  // namespace Osk::Strings
