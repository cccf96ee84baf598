// Reading version blocks: a tree of nodes, each {WORD length, WORD value
// length, WORD type, UTF-16 key, padding, value, padding, children}, with
// every part aligned to 4 bytes from the block's start.
#include "win32/kernel32.h"
#include "win32/layer.h"

#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace {

struct Node {
    size_t end = 0;  // one past the node's last byte
    WORD valueLength = 0;
    WORD type = 0;    // 1: the value is text, its length in characters
    std::string key;  // Latin-1, folded for comparing
    size_t value = 0;
    size_t valueBytes = 0;
    size_t children = 0;
};

size_t Align4(size_t offset) { return (offset + 3) & ~size_t(3); }

WORD Read16(const BYTE* block, size_t offset) { return WORD(block[offset] | (block[offset + 1] << 8)); }

// The node at `start`, which must lie wholly inside [start, limit).
bool ReadNode(const BYTE* block, size_t start, size_t limit, Node& node)
{
    if (start + 6 > limit) {
        return false;
    }
    const size_t length = Read16(block, start);
    if (length < 6 || length > limit - start) {
        return false;
    }
    node.end = start + length;
    node.valueLength = Read16(block, start + 2);
    node.type = Read16(block, start + 4);
    node.key.clear();
    size_t offset = start + 6;
    while (true) {
        if (offset + 2 > node.end) {
            return false;
        }
        const WORD unit = Read16(block, offset);
        offset += 2;
        if (unit == 0) {
            break;
        }
        node.key += win32layer::FoldCase(unit < 0x100 ? char(unit) : '?');
    }
    node.value = Align4(offset);
    node.valueBytes = node.type == 1 ? size_t(node.valueLength) * 2 : node.valueLength;
    if (node.value > node.end || node.valueBytes > node.end - node.value) {
        return false;
    }
    node.children = Align4(node.value + node.valueBytes);
    return true;
}

// The Latin-1 form of a text value, kept for the rest of the process so the
// pointer handed out stays valid.
const std::string& KeepText(const BYTE* block, const Node& node)
{
    static std::mutex mutex;
    static std::set<std::string>* texts = new std::set<std::string>;  // leaked on purpose
    std::string text;
    for (size_t i = 0; i < node.valueLength; ++i) {
        const WORD unit = Read16(block, node.value + 2 * i);
        if (unit == 0) {
            break;
        }
        text += unit < 0x100 ? char(unit) : '?';
    }
    const std::lock_guard<std::mutex> lock(mutex);
    return *texts->insert(text).first;
}

}  // namespace

extern "C" {

BOOL WINAPI VerQueryValueA(LPCVOID data, LPCSTR subBlock, LPVOID* buffer, UINT* length)
{
    if (buffer != nullptr) {
        *buffer = nullptr;
    }
    if (length != nullptr) {
        *length = 0;
    }
    const BYTE* block = static_cast<const BYTE*>(data);
    Node node;
    if (block == nullptr || subBlock == nullptr || buffer == nullptr || length == nullptr ||
        !ReadNode(block, 0, Read16(block, 0), node)) {
        SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
        return FALSE;
    }
    const std::string path = subBlock;
    size_t start = 0;
    while (start < path.size()) {
        const size_t end = std::min(path.find('\\', start), path.size());
        std::string wanted;
        for (size_t i = start; i < end; ++i) {
            wanted += win32layer::FoldCase(path[i]);
        }
        start = end + 1;
        if (wanted.empty()) {
            continue;
        }
        Node child;
        bool found = false;
        for (size_t offset = node.children; offset < node.end && ReadNode(block, offset, node.end, child);
             offset = Align4(child.end)) {
            if (child.key == wanted) {
                found = true;
                break;
            }
        }
        if (!found) {
            SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
            return FALSE;
        }
        node = child;
    }
    if (node.type == 1) {
        const std::string& text = KeepText(block, node);
        *buffer = const_cast<char*>(text.c_str());
        *length = UINT(text.size() + 1);
    } else {
        if (node.valueBytes == 0) {
            SetLastError(ERROR_RESOURCE_TYPE_NOT_FOUND);
            return FALSE;
        }
        *buffer = const_cast<BYTE*>(block + node.value);
        *length = UINT(node.valueBytes);
    }
    return TRUE;
}

}  // extern "C"
