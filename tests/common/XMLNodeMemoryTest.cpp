#include "Common/xml/XMLNodeMemory.h"

#include "Common/xml/XML.h"
#include "XMLTestHelpers.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

using Osk::Strings::XML;
using Osk::Strings::XMLElement;
using Osk::Strings::XMLNodeMemory;

// Pieces are freed in an order unrelated to the order they were cut; the
// sanitizer build reports a block that is freed early or never.
TEST(XMLNodeMemoryTest, PiecesOutliveTheMemoryAndAreFreedInAnyOrder)
{
    std::vector<char*> pieces;
    {
        XMLNodeMemory memory;
        for (size_t i = 0; i < 5000; ++i) {
            const size_t size = 1 + (i * 37) % 300;
            char* piece = static_cast<char*>(XMLNodeMemory::Allocate(&memory, size));
            ASSERT_EQ(reinterpret_cast<uintptr_t>(piece) % alignof(std::max_align_t), 0u);
            std::memset(piece, static_cast<int>(i & 0xFF), size);
            pieces.push_back(piece);
        }
        pieces.push_back(static_cast<char*>(XMLNodeMemory::Allocate(&memory, 100000)));
        pieces.push_back(static_cast<char*>(XMLNodeMemory::Allocate(nullptr, 16)));
    }
    for (size_t step = 0; step < pieces.size(); ++step) {
        const size_t i = (step * 7919) % pieces.size();
        if (i < 5000) {
            ASSERT_EQ(pieces[i][0], static_cast<char>(i & 0xFF)) << i;
        }
        XMLNodeMemory::Free(pieces[i]);
    }
    XMLNodeMemory::Free(nullptr);
}

TEST(XMLNodeMemoryTest, BlockOfFreedPiecesGoesWhenTheMemoryDoes)
{
    XMLNodeMemory memory;
    XMLNodeMemory::Free(XMLNodeMemory::Allocate(&memory, 10));
    XMLNodeMemory::Free(XMLNodeMemory::Allocate(&memory, 10));
}

std::string ManyElements(int count)
{
    std::string text = "<r>";
    for (int i = 0; i < count; ++i) {
        text += "<e i='" + std::to_string(i) + "' name='element &amp; " + std::to_string(i) + "'><c/></e>";
    }
    return text + "</r>";
}

// Elements read from a document are moved to a tree of heap elements and
// deleted one by one, some after their document is gone.
TEST(XMLNodeMemoryTest, ElementsOfAReadDocumentMoveAndAreDeletedOneByOne)
{
    auto document = std::make_unique<XML>();
    ASSERT_TRUE(LoadText(*document, ManyElements(3000)));
    XMLElement* root = document->FirstElement();
    ASSERT_EQ(root->ChildCount(), 3000u);

    XMLElement kept("kept");
    root->MoveChildrenTo(&kept);
    XMLElement* copy = kept.Clone(true);
    document.reset();

    std::vector<XMLElement*> children;
    for (XMLElement::iterator it(kept.FirstChild()); it != XMLElement::iterator::End(); ++it) {
        children.push_back(*it);
    }
    ASSERT_EQ(children.size(), 3000u);
    // The odd ones, in an order unrelated to the document's.
    for (size_t step = 0; step < 1500; ++step) {
        const size_t i = 2 * ((step * 613) % 1500) + 1;
        ASSERT_EQ(children[i]->Attribute("i"), std::to_string(i));
        kept.DeleteChild(children[i]);
    }
    ASSERT_EQ(kept.ChildCount(), 1500u);
    int index = 0;
    for (XMLElement::iterator it(kept.FirstChild()); it != XMLElement::iterator::End(); ++it, index += 2) {
        EXPECT_EQ(Describe(**it), "e[i=" + std::to_string(index) + " name=element & " + std::to_string(index) + "](c)");
    }
    // A read element takes attributes beyond its reserved room and is
    // assigned over; both grow on the heap.
    XMLElement* first = kept.FirstChild();
    first->SetAttribute("added", std::string(500, 'x'));
    first->SetAttribute("i", "a value longer than before");
    EXPECT_EQ(first->Attribute("i"), "a value longer than before");
    *first = *copy->FirstChild();
    EXPECT_EQ(Describe(*first), "e[i=0 name=element & 0](c)");
    delete copy;
}

}  // namespace
