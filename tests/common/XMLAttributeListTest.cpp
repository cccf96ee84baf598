/*
 * Tests an XML attribute list against a plain vector of name-value pairs used as a model. Set
 * replaces a name's value in place or appends a new pair. ExpectSame checks the count, the names
 * and values by index, and that Find returns each name's index. A seeded generator drives
 * thousands of random sets, clears, copies and moves, so every run repeats the same steps.
 */
#include "Common/xml/XMLAttributeList.h"

#include "Common/xml/XMLNodeMemory.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

using Osk::Strings::XMLAttributeList;
using Osk::Strings::XMLNodeMemory;

using Model = std::vector<std::pair<std::string, std::string>>;

// Replacing keeps the pair's position and a new name goes last, which is the order the list is
// expected to keep.
void SetInModel(Model& model, const std::string& name, const std::string& value)
{
    for (auto& [modelName, modelValue] : model) {
        if (modelName == name) {
            modelValue = value;
            return;
        }
    }
    model.emplace_back(name, value);
}

void ExpectSame(const XMLAttributeList& list, const Model& model)
{
    ASSERT_EQ(list.Count(), model.size());
    for (size_t i = 0; i < model.size(); ++i) {
        EXPECT_EQ(list.Name(i), model[i].first) << i;
        EXPECT_EQ(list.Value(i), model[i].second) << i;
        // Set never adds a second pair for a name, so each model name sits at one index, and Find
        // must return that index.
        EXPECT_EQ(list.Find(model[i].first), i);
    }
}

TEST(XMLAttributeListTest, EmptyListFindsNothing)
{
    const XMLAttributeList list;
    EXPECT_EQ(list.Count(), 0u);
    EXPECT_EQ(list.Find(""), XMLAttributeList::npos);
    EXPECT_EQ(list.Find("a"), XMLAttributeList::npos);
}

// Values that grow and shrink in place and beyond their room, names that are
// empty or differ only in length or letter case, bytes of every value.
TEST(XMLAttributeListTest, KeepsWhatAListOfPairsKeeps)
{
    // std::string("a\0b", 3) keeps the embedded zero, making a 3-byte name distinct from "a" and
    // "ab"; the empty string is a valid name too.
    const std::vector<std::string> names = {"a", "A", "ab", "", std::string("a\0b", 3), "Name"};
    uint32_t state = 12345;
    // A linear congruential generator with a fixed seed that returns the upper 16 bits of its
    // state, so every run makes the same choices.
    const auto next = [&state] {
        state = state * 1103515245u + 12345u;
        return state >> 16;
    };
    XMLAttributeList list;
    Model model;
    for (int step = 0; step < 3000; ++step) {
        // Out of every 100 choices, 2 clear, 4 copy, 2 move and 92 set a value.
        const uint32_t choice = next() % 100;
        if (choice < 2) {
            list.Clear();
            model.clear();
        } else if (choice < 6) {
            // Copies are compact and independent of their source.
            XMLAttributeList copy(list);
            list.Set("copied", "x");
            ExpectSame(copy, model);
            list = copy;
        } else if (choice < 8) {
            XMLAttributeList moved(std::move(list));
            list = std::move(moved);
        } else {
            const std::string& name = names[next() % names.size()];
            // Values are 0 to 39 random bytes, zeros included.
            std::string value(next() % 40, '\0');
            for (char& ch : value) {
                ch = static_cast<char>(next());
            }
            list.Set(name, value);
            SetInModel(model, name, value);
        }
        ExpectSame(list, model);
        // Stops at the first failing step and reports its number, and the fixed seed replays the
        // same sequence up to it.
        if (HasFailure()) {
            FAIL() << "step " << step;
        }
    }
}

TEST(XMLAttributeListTest, ReservedRoomFromAReaderGrowsOnTheHeap)
{
    XMLNodeMemory memory;
    XMLAttributeList list;
    // The three names and the 32-byte value set below exceed the 2 and 6 passed to Reserve, so the
    // list must keep them beyond the reserved room.
    list.Reserve(2, 6, &memory);
    list.Set("a", "12");
    list.Set("b", "3");
    list.Set("c", "456");
    list.Set("a", "a longer value than the room had");
    ExpectSame(list, {{"a", "a longer value than the room had"}, {"b", "3"}, {"c", "456"}});
}

TEST(XMLAttributeListTest, SelfAssignmentKeepsTheList)
{
    XMLAttributeList list;
    list.Set("a", "1");
    const XMLAttributeList& same = list;
    list = same;
    ExpectSame(list, {{"a", "1"}});
}

}  // namespace
