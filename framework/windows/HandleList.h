// A doubly linked list of handle pairs on the process heap: the window
// layer's list of bound windows (handle -> window object) and of resource
// modules (module -> module). Every field is pointer-sized, so a key or value
// may be any handle or address.
#pragma once

#include "win32/win32.h"

#include <cstdint>

class HandleList {
public:
    struct Node {
        Node* previous;
        Node* next;
        uintptr_t key;
        uintptr_t value;
    };

    HandleList() = default;
    ~HandleList();
    HandleList(const HandleList&) = delete;
    HandleList& operator=(const HandleList&) = delete;

    // The first node with the key, walking from the head; null when none.
    Node* Find(uintptr_t key) const;
    // Overwrites the value of an existing key, or appends a node at the tail;
    // false when no node could be allocated.
    bool Set(uintptr_t key, uintptr_t value);
    // Unlinks and frees the node; a node of another list is left alone.
    void Remove(Node* node);
    void Clear();

    Node* Head() const { return head_; }
    Node* Tail() const { return tail_; }

private:
    bool Contains(const Node* node) const;

    Node* head_ = nullptr;
    Node* tail_ = nullptr;
};
