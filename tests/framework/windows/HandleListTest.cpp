/*
 * Tests a doubly linked list of pointer-sized key and value pairs. Set appends an unknown key at
 * the tail or overwrites the value of a known one, and Find returns the node for a key. Remove
 * unlinks a node while keeping Head, Tail and the neighbours' links consistent. Keys walks from
 * Head through next to show the order.
 */
#include "framework/windows/HandleList.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<uintptr_t> Keys(const HandleList& list)
{
    std::vector<uintptr_t> keys;
    for (const HandleList::Node* node = list.Head(); node != nullptr; node = node->next) {
        keys.push_back(node->key);
    }
    return keys;
}

TEST(HandleList, FieldsHoldWholePointers)
{
    static_assert(sizeof(HandleList::Node::key) == sizeof(void*));
    static_assert(sizeof(HandleList::Node::value) == sizeof(void*));
    HandleList list;
    // A key above 32 bits, so truncation to 32 bits would be caught.
    const uintptr_t high = uintptr_t(0x7FFF12345678ABCDull);
    ASSERT_TRUE(list.Set(high, high + 1));
    ASSERT_NE(list.Find(high), nullptr);
    EXPECT_EQ(list.Find(high)->value, high + 1);
    // The low half alone must not match, so keys are compared at full width.
    EXPECT_EQ(list.Find(high & 0xFFFFFFFF), nullptr);
}

TEST(HandleList, SetAppendsOrOverwritesAndRemoveFixesBothEnds)
{
    HandleList list;
    for (uintptr_t key : {1, 2, 3, 4}) {
        ASSERT_TRUE(list.Set(key, key * 10));
    }
    // Overwriting keeps key 2 in its place rather than moving it to the tail.
    ASSERT_TRUE(list.Set(2, 99));
    EXPECT_EQ(Keys(list), (std::vector<uintptr_t>{1, 2, 3, 4}));
    EXPECT_EQ(list.Find(2)->value, 99u);

    list.Remove(list.Find(1));
    EXPECT_EQ(Keys(list), (std::vector<uintptr_t>{2, 3, 4}));
    // Removing the head must clear the new head's previous link, and removing the tail clears the
    // new tail's next link.
    EXPECT_EQ(list.Head()->previous, nullptr);
    list.Remove(list.Find(4));
    EXPECT_EQ(list.Tail()->key, 3u);
    EXPECT_EQ(list.Tail()->next, nullptr);
    list.Remove(list.Find(3));
    EXPECT_EQ(Keys(list), (std::vector<uintptr_t>{2}));
    EXPECT_EQ(list.Head(), list.Tail());

    // A node of another list, or none, is left alone.
    HandleList other;
    other.Set(7, 70);
    // Remove ignores a node of another list, and null, leaving both lists intact.
    list.Remove(other.Find(7));
    list.Remove(nullptr);
    EXPECT_EQ(Keys(list), (std::vector<uintptr_t>{2}));
    EXPECT_EQ(Keys(other), (std::vector<uintptr_t>{7}));

    list.Clear();
    EXPECT_EQ(list.Head(), nullptr);
    EXPECT_EQ(list.Tail(), nullptr);
}

}  // namespace
