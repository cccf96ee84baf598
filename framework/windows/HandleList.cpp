/*
 * Keeps key-value pairs in a doubly linked list of process-heap nodes: Set overwrites or appends,
 * Find and Contains walk from the head, Remove unlinks and frees, and the destructor clears.
 */
#include "framework/windows/HandleList.h"

HandleList::~HandleList() { Clear(); }

HandleList::Node* HandleList::Find(uintptr_t key) const
{
    for (Node* node = head_; node != nullptr; node = node->next) {
        if (node->key == key) {
            return node;
        }
    }
    return nullptr;
}

bool HandleList::Set(uintptr_t key, uintptr_t value)
{
    if (Node* existing = Find(key)) {
        existing->value = value;
        return true;
    }
    Node* node = static_cast<Node*>(HeapAlloc(GetProcessHeap(), 0, sizeof(Node)));
    if (node == nullptr) {
        return false;
    }
    *node = Node{tail_, nullptr, key, value};
    // A new node becomes the tail; in an empty list it is the head as well.
    if (tail_ != nullptr) {
        tail_->next = node;
    } else {
        head_ = node;
    }
    tail_ = node;
    return true;
}

void HandleList::Remove(Node* node)
{
    // Contains makes each removal walk the list, so a pointer not in this list is ignored.
    if (node == nullptr || !Contains(node)) {
        return;
    }
    if (node->previous != nullptr) {
        node->previous->next = node->next;
    } else {
        head_ = node->next;
    }
    if (node->next != nullptr) {
        node->next->previous = node->previous;
    } else {
        tail_ = node->previous;
    }
    HeapFree(GetProcessHeap(), 0, node);
}

void HandleList::Clear()
{
    while (head_ != nullptr) {
        Remove(head_);
    }
}

bool HandleList::Contains(const Node* node) const
{
    for (const Node* walk = head_; walk != nullptr; walk = walk->next) {
        if (walk == node) {
            return true;
        }
    }
    return false;
}
