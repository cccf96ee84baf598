#include "Common/xml/XMLNodeMemory.h"

#include <atomic>
#include <cstdint>
#include <new>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

namespace Osk::Strings {

namespace {

constexpr size_t kAlignment = alignof(std::max_align_t);
constexpr size_t kBlockSize = 64 * 1024;
// Larger pieces come from the heap, so that every block holds many pieces.
constexpr size_t kLargePiece = kBlockSize / 16;
// The count a block starts with while a reader cuts from it, far above any
// number of pieces it can hold, so that frees cannot bring it to zero early.
constexpr size_t kReaderHold = SIZE_MAX / 2;

constexpr size_t RoundUp(size_t size) { return (size + kAlignment - 1) & ~(kAlignment - 1); }

// Under AddressSanitizer a freed piece and the unused rest of a block are
// poisoned, so that a use after delete is reported as it is for the heap.
void Poison([[maybe_unused]] const void* memory, [[maybe_unused]] size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_POISON_MEMORY_REGION(memory, size);
#endif
}

void Unpoison([[maybe_unused]] const void* memory, [[maybe_unused]] size_t size)
{
#if defined(__SANITIZE_ADDRESS__)
    ASAN_UNPOISON_MEMORY_REGION(memory, size);
#endif
}

// What stands before every piece: its block (null for a piece from the
// heap) and its size.
struct PieceHeader {
    void* block;
    size_t size;
};
static_assert(sizeof(PieceHeader) % kAlignment == 0);

}  // namespace

struct XMLNodeMemory::Block {
    // Pieces not yet freed, plus kReaderHold less the pieces cut while a
    // reader still cuts from the block.
    std::atomic<size_t> pieces{kReaderHold};
    size_t used = RoundUp(sizeof(Block));
};

XMLNodeMemory::~XMLNodeMemory() { LeaveBlock(); }

void* XMLNodeMemory::Allocate(XMLNodeMemory* memory, size_t size)
{
    if (memory == nullptr || size > kLargePiece) {
        if (size > SIZE_MAX - sizeof(PieceHeader)) {
            throw std::bad_alloc();
        }
        auto* header = static_cast<PieceHeader*>(::operator new(sizeof(PieceHeader) + size));
        *header = PieceHeader{nullptr, size};
        return header + 1;
    }
    const size_t pieceSize = sizeof(PieceHeader) + RoundUp(size);
    Block* block = memory->current_;
    if (block == nullptr || kBlockSize - block->used < pieceSize) {
        memory->LeaveBlock();
        block = new (::operator new(kBlockSize)) Block();
        Poison(reinterpret_cast<char*>(block) + block->used, kBlockSize - block->used);
        memory->current_ = block;
    }
    char* start = reinterpret_cast<char*>(block) + block->used;
    block->used += pieceSize;
    ++memory->piecesCut_;
    Unpoison(start, pieceSize);
    auto* header = reinterpret_cast<PieceHeader*>(start);
    *header = PieceHeader{block, size};
    return header + 1;
}

void XMLNodeMemory::Free(void* piece)
{
    if (piece == nullptr) {
        return;
    }
    PieceHeader* header = static_cast<PieceHeader*>(piece) - 1;
    auto* block = static_cast<Block*>(header->block);
    if (block == nullptr) {
        ::operator delete(header);
        return;
    }
    Poison(piece, RoundUp(header->size));
    if (block->pieces.fetch_sub(1, std::memory_order_acq_rel) == 1) {
        Unpoison(block, kBlockSize);
        block->~Block();
        ::operator delete(block);
    }
}

void XMLNodeMemory::LeaveBlock()
{
    Block* block = current_;
    if (block == nullptr) {
        return;
    }
    current_ = nullptr;
    const size_t release = kReaderHold - piecesCut_;
    piecesCut_ = 0;
    if (block->pieces.fetch_sub(release, std::memory_order_acq_rel) == release) {
        Unpoison(block, kBlockSize);
        block->~Block();
        ::operator delete(block);
    }
}

}  // namespace Osk::Strings
