/*
 * Exercises XMLElement as a standalone tree node: construction, attributes kept in insertion
 * order, content stored raw or entity-decoded, CDATA and comment detection, parent links and
 * depth, sibling and document-order iteration, cloning, copying and assignment, deleting and
 * moving children, and search by type. Most tree tests build the fixed seven-node Tree and compare
 * results through Shape, which renders a subtree as text and also checks every child's parent
 * link. The test code never deletes the raw child pointers it hands to AddChild. The last test
 * builds a chain 200000 levels deep to run copy, search and destruction over a very deep tree.
 */
#include "Common/xml/XMLElement.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using Osk::Strings::XMLElement;

// root
//   a
//     a1
//       a11
//     a2
//   b
//     b1
struct Tree {
    // Members are initialised in declaration order, so root and every child already exist when the
    // body links them. Each AddChild appends, which is why a1 comes before a2 and a comes before b
    // in child order.
    Tree()
    {
        root.AddChild(a);
        a->AddChild(a1);
        a1->AddChild(a11);
        a->AddChild(a2);
        root.AddChild(b);
        b->AddChild(b1);
    }
    // Default-constructed, so its type is empty, and Shape renders it as a bare parenthesised list
    // such as "(a(...) b(...))".
    XMLElement root;
    // After DeleteChild or an assignment removes one of these elements from the tree, its pointer
    // here must not be used again.
    XMLElement* a = new XMLElement("a");
    XMLElement* a1 = new XMLElement("a1");
    XMLElement* a11 = new XMLElement("a11");
    XMLElement* a2 = new XMLElement("a2");
    XMLElement* b = new XMLElement("b");
    XMLElement* b1 = new XMLElement("b1");
};

// Lists only the direct children: ++ moves to the next sibling, so grandchildren such as a11 never
// appear.
std::vector<std::string> ChildTypes(const XMLElement& element)
{
    std::vector<std::string> types;
    for (XMLElement::iterator it(element.FirstChild()); it != XMLElement::iterator::End(); ++it) {
        types.push_back(it->Type());
    }
    return types;
}

// The shape of a subtree as text: type(child child ...).
std::string Shape(const XMLElement& element)
{
    std::string shape = element.Type();
    // A leaf renders as its bare type, so an element with no children gets no empty parentheses.
    if (element.ChildCount() == 0) {
        return shape;
    }
    shape += "(";
    for (XMLElement::iterator it(element.FirstChild()); it != XMLElement::iterator::End(); ++it) {
        // Every child reached by iteration must point back at this element. Returning a marker
        // string instead of the shape makes any broken parent link fail the caller's string
        // comparison.
        if (it->Parent() != &element) {
            return "<wrong parent>";
        }
        // The iterator dereferences to the child pointer, so comparing it with FirstChild puts a
        // blank before every child but the first, giving for example "a(a1(a11) a2)".
        shape += (*it == element.FirstChild() ? "" : " ") + Shape(**it);
    }
    return shape + ")";
}

TEST(XMLElementTest, ConstructionStoresBothTextsUndecoded)
{
    // Content given to the constructor is stored as written: the entity reference stays encoded
    // and the element is not CDATA.
    const XMLElement element("name", "a &amp; b");
    EXPECT_EQ(element.Type(), "name");
    EXPECT_EQ(element.Content(false), "a &amp; b");
    EXPECT_FALSE(element.IsCDATA());
    EXPECT_EQ(element.Parent(), nullptr);
    EXPECT_EQ(element.ChildCount(), 0u);
    EXPECT_EQ(element.AttributeCount(), 0u);
}

TEST(XMLElementTest, MissingAndEmptyAttributesReadTheSameButHasAttributeTellsThemApart)
{
    XMLElement element("e");
    // An attribute set to the empty string still exists, so only HasAttribute tells it apart from
    // one that was never set.
    element.SetAttribute("empty", "");
    EXPECT_EQ(element.Attribute("empty"), "");
    EXPECT_EQ(element.Attribute("missing"), "");
    EXPECT_TRUE(element.HasAttribute("empty"));
    EXPECT_FALSE(element.HasAttribute("missing"));
    EXPECT_FALSE(element.HasAttribute("Empty"));  // names are compared exactly
}

TEST(XMLElementTest, SettingAnAttributeAgainKeepsItsPlace)
{
    XMLElement element("e");
    element.SetAttribute("x", "1");
    element.SetAttribute("y", "2");
    // Setting x again changes its value in place at index 0 rather than moving it after y.
    // SetAttributeVariant adds z at the end.
    element.SetAttribute("x", "3");
    element.SetAttributeVariant("z", "4");
    ASSERT_EQ(element.AttributeCount(), 3u);
    EXPECT_EQ(element.AttributeName(0), "x");
    EXPECT_EQ(element.AttributeValue(0), "3");
    EXPECT_EQ(element.AttributeName(1), "y");
    EXPECT_EQ(element.AttributeName(2), "z");
    // Index 3 is one past the last attribute, and both name and value come back empty instead of
    // failing.
    EXPECT_EQ(element.AttributeName(3), "");
    EXPECT_EQ(element.AttributeValue(3), "");
    element.ClearAttributes();
    EXPECT_EQ(element.AttributeCount(), 0u);
}

TEST(XMLElementTest, AttributeValuesComeBackAsTheyWereSet)
{
    XMLElement element("e");
    // The values mix markup characters, entity references, quotes and non-ASCII bytes. Each must
    // come back byte for byte, with no escaping or unescaping on the way in or out.
    const std::vector<std::string> values = {"a<b", "&gt;", "&amp;lt;", "it's \"q\"", "\xE4\xFC&"};
    for (const std::string& value : values) {
        // Each round sets the same name, which replaces the value, so the attribute stays at index
        // 0.
        element.SetAttribute("v", value);
        EXPECT_EQ(element.Attribute("v"), value);
        EXPECT_EQ(element.AttributeValue(0), value);
    }
}

TEST(XMLElementTest, ContentIsDecodedOnlyWhenAsked)
{
    XMLElement element("e");
    // With false the text is stored raw. With true, entity references are decoded once before
    // storing, so "&amp;" becomes "&".
    element.SetContent("x &amp; y", false);
    EXPECT_EQ(element.Content(false), "x &amp; y");
    element.SetContent("x &amp; y", true);
    EXPECT_EQ(element.Content(false), "x & y");
    element.SetContent("Tom & Jerry", true);
    EXPECT_EQ(element.Content(false), "Tom ");
}

TEST(XMLElementTest, EscapedContentOfCDATAAndPlainContent)
{
    XMLElement element("e");
    element.SetCDATAContent("a<b");
    EXPECT_TRUE(element.IsCDATA());
    // On CDATA content, Content(true) returns the text wrapped in the CDATA marker without the
    // angle brackets. EscapedContent escapes the raw text whatever the CDATA flag says.
    EXPECT_EQ(element.Content(true), "![CDATA[a<b]]");
    EXPECT_EQ(element.EscapedContent(), "a&lt;b");
    // SetContent clears the CDATA flag, after which Content(true) escapes "<" as "&lt;".
    element.SetContent("a<b", false);
    EXPECT_FALSE(element.IsCDATA());
    EXPECT_EQ(element.Content(true), "a&lt;b");
}

TEST(XMLElementTest, CommentsAndDoctypesAreRecognisedByTheirContent)
{
    // Only an element with an empty type counts, and only when its content starts with the comment
    // or DOCTYPE marker. Other declarations such as !ELEMENT do not count.
    EXPECT_TRUE(XMLElement("", "!-- c --").IsCommentOrDoctype());
    EXPECT_TRUE(XMLElement("", "!DOCTYPE root").IsCommentOrDoctype());
    EXPECT_FALSE(XMLElement("", "!ELEMENT x").IsCommentOrDoctype());
    EXPECT_FALSE(XMLElement("a", "!-- c --").IsCommentOrDoctype());
}

TEST(XMLElementTest, DepthCountsAncestors)
{
    Tree tree;
    // Depth counts parent links up to an element with no parent: root is 0, a is 1, and a11 is 3
    // through a1, a and root.
    EXPECT_EQ(tree.root.Depth(), 0u);
    EXPECT_EQ(tree.a->Depth(), 1u);
    EXPECT_EQ(tree.a11->Depth(), 3u);
}

TEST(XMLElementTest, SiblingStepEndsAtTheLastChildWithoutParentAndAtTheEnd)
{
    Tree tree;
    EXPECT_EQ(ChildTypes(*tree.a), (std::vector<std::string>{"a1", "a2"}));
    // a2 is the last child of a, so a single step reaches End.
    XMLElement::iterator last(tree.a2);
    EXPECT_FALSE(++last != XMLElement::iterator::End());
    // root has no parent and therefore no siblings, so stepping from it also gives End.
    XMLElement::iterator orphan(&tree.root);
    EXPECT_FALSE(++orphan != XMLElement::iterator::End());
    // Stepping from End stays at End rather than moving anywhere.
    XMLElement::iterator end = XMLElement::iterator::End();
    EXPECT_FALSE(++end != XMLElement::iterator::End());
}

TEST(XMLElementTest, DocumentOrderWalkClimbsOutOfSubtrees)
{
    Tree tree;
    std::vector<std::string> order;
    // NextInDocument walks depth first: into the first child, otherwise to the next sibling,
    // otherwise up to the nearest ancestor that has a next sibling. Starting at a, the walk does
    // not stop at the end of a's subtree but carries on into b.
    for (XMLElement::iterator it(tree.a); it != XMLElement::iterator::End(); it.NextInDocument()) {
        order.push_back(it->Type());
    }
    EXPECT_EQ(order, (std::vector<std::string>{"a", "a1", "a11", "a2", "b", "b1"}));

    // a2 has no children and no next sibling, so the walk climbs to a and moves on to a's sibling
    // b.
    XMLElement::iterator fromLastChildOfFirst(tree.a2);
    EXPECT_EQ(*fromLastChildOfFirst.NextInDocument(), tree.b);
    // b1 is the last element in document order, so the walk ends here.
    XMLElement::iterator fromLast(tree.b1);
    EXPECT_FALSE(fromLast.NextInDocument() != XMLElement::iterator::End());
}

TEST(XMLElementTest, ShallowCloneHasNoChildrenDeepCloneHasTheShape)
{
    Tree tree;
    tree.a->SetAttribute("k", "v<");
    tree.a->SetCDATAContent("text");
    // A shallow clone copies the type, the attributes and the CDATA content, but no children and
    // no parent. The caller owns the returned element.
    const std::unique_ptr<XMLElement> shallow(tree.a->Clone(false));
    EXPECT_EQ(shallow->ChildCount(), 0u);
    EXPECT_EQ(shallow->Parent(), nullptr);
    EXPECT_EQ(shallow->Attribute("k"), "v<");
    EXPECT_TRUE(shallow->IsCDATA());

    // A deep clone rebuilds the whole subtree. The root's empty type gives the leading bare
    // parenthesis in the shape.
    const std::unique_ptr<XMLElement> deep(tree.root.Clone(true));
    EXPECT_EQ(Shape(*deep), "(a(a1(a11) a2) b(b1))");
    EXPECT_EQ(deep->Parent(), nullptr);
}

TEST(XMLElementTest, CopyHasNoParentLinkAndOutlivesItsSource)
{
    std::unique_ptr<XMLElement> copy;
    {
        // The tree and all its elements are destroyed at the end of this block. The later checks
        // therefore show that the copy holds its own children rather than pointers into the
        // source.
        Tree tree;
        tree.a->SetAttribute("k", "v");
        // Copy construction copies the whole subtree of a but not its parent link, so the copy
        // reports depth 0.
        copy = std::make_unique<XMLElement>(*tree.a);
    }
    EXPECT_EQ(copy->Parent(), nullptr);
    EXPECT_EQ(copy->Depth(), 0u);
    EXPECT_EQ(copy->Attribute("k"), "v");
    EXPECT_EQ(Shape(*copy), "a(a1(a11) a2)");
}

TEST(XMLElementTest, AssignmentReplacesChildrenAndKeepsTheTargetsOwnParent)
{
    Tree tree;
    XMLElement source("s", "content");
    source.AddChild(new XMLElement("s1"));
    *tree.b = source;
    EXPECT_EQ(tree.b->Parent(), &tree.root);
    EXPECT_EQ(Shape(tree.root), "(a(a1(a11) a2) s(s1))");
    EXPECT_EQ(tree.b->Content(false), "content");

    *tree.b = *tree.b;  // self-assignment changes nothing
    // b keeps the shape it got from source.
    EXPECT_EQ(Shape(*tree.b), "s(s1)");

    // The source may be one of the children that the assignment deletes.
    *tree.a = *tree.a1;
    // a takes a1's type and a copy of a1's child a11. a's old children, a1 and a2 among them, are
    // gone, so tree.a1 and tree.a2 must not be used after this.
    EXPECT_EQ(Shape(tree.root), "(a1(a11) s(s1))");
}

TEST(XMLElementTest, DeleteAllChildrenAlsoEmptiesTheAttributes)
{
    Tree tree;
    tree.a->SetAttribute("k", "v");
    // DeleteAllChildren removes the attributes as well as the children. A caller that only wants
    // to drop children has to set the attributes again.
    tree.a->DeleteAllChildren();
    EXPECT_EQ(tree.a->ChildCount(), 0u);
    EXPECT_EQ(tree.a->AttributeCount(), 0u);
}

TEST(XMLElementTest, DeleteChildOnlyDeletesItsOwnChildren)
{
    Tree tree;
    XMLElement stranger("x");
    // stranger lives on the stack and is not a child of a. DeleteChild must leave it alone, just
    // as it leaves a grandchild alone.
    tree.a->DeleteChild(&stranger);
    tree.a->DeleteChild(tree.a11);  // a grandchild, not a child
    EXPECT_EQ(Shape(*tree.a), "a(a1(a11) a2)");
    tree.a->DeleteChild(tree.a1);
    EXPECT_EQ(Shape(*tree.a), "a(a2)");
}

TEST(XMLElementTest, MoveChildrenKeepsTheirOrderAndRefusesACycle)
{
    Tree tree;
    XMLElement target("t");
    target.AddChild(new XMLElement("t1"));
    // The moved children are appended after target's existing child t1 in their original order,
    // and a is left with none.
    tree.a->MoveChildrenTo(&target);
    EXPECT_EQ(Shape(target), "t(t1 a1(a11) a2)");
    EXPECT_EQ(tree.a->ChildCount(), 0u);
    // A null target is accepted; a has no children left at this point.
    tree.a->MoveChildrenTo(nullptr);

    // Moving target's children into its own first child would make t1 a descendant of itself, so
    // the call leaves the tree unchanged.
    target.MoveChildrenTo(target.FirstChild());  // into its own subtree
    EXPECT_EQ(Shape(target), "t(t1 a1(a11) a2)");
}

TEST(XMLElementTest, FindByTypeReturnsTheFirstMatchInDocumentOrder)
{
    Tree tree;
    // After the renames there are two x elements, and b1 is a second element of type a besides
    // tree.a.
    tree.a11->SetType("x");
    tree.a2->SetType("x");
    tree.b1->SetType("a");
    // The search runs in document order, so a11 (inside a1) wins over a2 even though a2 is
    // shallower.
    EXPECT_EQ(tree.root.FindByType("x"), tree.a11);
    // The element the search starts from is checked first, so a matches itself.
    EXPECT_EQ(tree.a->FindByType("a"), tree.a);
    EXPECT_EQ(tree.root.FindByType("none"), nullptr);
}

TEST(XMLElementTest, VeryDeepTreesAreCopiedSearchedAndDeletedWithoutRecursion)
{
    auto root = std::make_unique<XMLElement>("level");
    XMLElement* innermost = root.get();
    // The chain is 200000 elements deep, so any walk that used one call frame per level would risk
    // exhausting the stack.
    for (int i = 0; i < 200000; ++i) {
        XMLElement* child = new XMLElement("level");
        innermost->AddChild(child);
        innermost = child;
    }
    innermost->SetType("bottom");
    // Clone, FindByType and Depth each run across the full chain. The bottom element of the copy
    // has 200000 ancestors.
    const std::unique_ptr<XMLElement> copy(root->Clone(true));
    XMLElement* found = copy->FindByType("bottom");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(found->Depth(), 200000u);
    // Releasing root destroys the original chain here. The copy is released later, when its
    // unique_ptr goes out of scope.
    root.reset();
}

}  // namespace
