/*
 * Checks the node tree: finding nodes by path, sibling order, activity, cloning, deferred
 * destruction, component search and changes of parent. Many tests start from one sample tree with
 * two siblings of the same name and an inactive branch, the shapes in which lookups can go wrong.
 * A root is owned by the test through a unique_ptr, while the nodes below it are plain pointers
 * into the tree. Destroyed nodes live on until the static queue is flushed, so the tests look at
 * the tree both before and after that call.
 */
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Node.h"

namespace engine {
namespace {

// root ─ a ─ b
//      │   └ b
//      └ c (inactive) ─ d
std::unique_ptr<Node> SampleTree() {
  auto root = Node::Create("root");
  Node* a = root->CreateChild("a");
  a->CreateChild("b");
  // Only the second b has a child, so a search that stops at the first b misses "deep".
  a->CreateChild("b")->CreateChild("deep");
  Node* c = root->CreateChild("c");
  // Only c's own flag is cleared; d and "deep" below it remain active in themselves.
  c->SetActive(false);
  c->CreateChild("d");
  c->CreateChild("deep");
  return root;
}

// A bare [1] counts all children, while b[1] counts only those named b; under a both give the same
// node. Indexes start at 0, so b[2] is past the end. An empty path or an empty step gives null,
// and so does a missing name.
TEST(NodeFind, PathsResolveByNameIndexAndAnyDepth) {
  auto root = SampleTree();
  Node* a = root->Child(0);
  Node* c = root->Child(1);
  struct Case {
    const char* path;
    Node* expected;
  } cases[] = {
      {"a", a},
      {"a/b", a->Child(0)},
      {"a/[1]", a->Child(1)},
      {"a/b[1]", a->Child(1)},
      {"a/b[2]", nullptr},
      {"[1]/d", c->Child(0)},
      {"**/d", c->Child(0)},
      {"**/deep", a->Child(1)->Child(0)},
      {"**/b/deep", a->Child(1)->Child(0)},  // first b has no "deep": keeps searching
      {"a/missing", nullptr},
      {"", nullptr},
      {"a//b", nullptr},
  };
  for (auto& tc : cases) EXPECT_EQ(root->Find(tc.path), tc.expected) << tc.path;
}

TEST(NodeFind, ActiveOnlySkipsInactiveBranches) {
  auto root = SampleTree();
  EXPECT_EQ(root->FindActive("c/d"), nullptr);
  EXPECT_NE(root->Find("c/d"), nullptr);
  // The any-depth search passes the inactive "deep" and finds the active one.
  root->Child(0)->Child(1)->SetActive(false);
  // Both nodes named "deep" are active in themselves, but one is under the inactive second b and
  // the other under the inactive c.
  EXPECT_EQ(root->FindActive("**/deep"), nullptr);
  root->Child(1)->SetActive(true);
  EXPECT_EQ(root->FindActive("**/deep"), root->Child(1)->Child(1));
}

TEST(NodeTree, SiblingOrderOperations) {
  auto root = Node::Create("root");
  for (const char* n : {"0", "1", "2", "3"}) root->CreateChild(n);
  auto names = [&] {
    std::string s;
    for (auto& c : root->Children()) s += c->name;
    return s;
  };
  struct Case {
    const char* node;
    int op;  // 0 = SetAsLastSibling, 1 = SetAsFirstSibling, 2 = SetSiblingIndex(1)
    const char* expected;
  } cases[] = {{"0", 0, "1230"}, {"2", 1, "2130"}, {"0", 2, "2013"}, {"3", 2, "2301"}};
  // The cases build on each other, starting from 0123. SetSiblingIndex() counts positions after
  // the node is taken out: in 2130, moving 0 to index 1 leaves 213 and gives 2013.
  for (auto& tc : cases) {
    Node* n = root->FindChild(tc.node);
    if (tc.op == 0) n->SetAsLastSibling();
    if (tc.op == 1) n->SetAsFirstSibling();
    if (tc.op == 2) n->SetSiblingIndex(1);
    EXPECT_EQ(names(), tc.expected) << tc.node << " op " << tc.op;
    EXPECT_EQ(root->Child(n->SiblingIndex()), n);
  }
}

TEST(NodeTree, ActiveInHierarchyFollowsAncestors) {
  auto root = SampleTree();
  Node* d = root->Find("c/d");
  // ActiveSelf() reads the node's own flag, which an inactive parent does not change.
  EXPECT_TRUE(d->ActiveSelf());
  EXPECT_FALSE(d->ActiveInHierarchy());
  root->Find("c")->SetActive(true);
  EXPECT_TRUE(d->ActiveInHierarchy());
  root->SetActive(false);
  EXPECT_FALSE(d->ActiveInHierarchy());
}

TEST(NodeClone, CopiesSubtreeAndComponentsButNotListeners) {
  auto root = Node::Create("root");
  Node* item = root->CreateChild("item");
  item->anchoredPosition = {10, 20};
  item->CreateChild("label");
  // This reference is read again at the end, so adding a Button and cloning the node must not move
  // the component in memory.
  auto& image = item->AddComponent<Image>();
  image.sprite = "sock";
  auto& button = item->AddComponent<Button>();
  int clicks = 0;
  button.onClick.AddListener([&] { ++clicks; });

  Node* copy = item->Clone(root.get());
  // A copy of a copy gets the suffix again; the name is not tidied.
  Node* copy2 = copy->Clone(root.get());
  EXPECT_EQ(copy->name, "item(Clone)");
  EXPECT_EQ(copy2->name, "item(Clone)(Clone)");
  EXPECT_EQ(copy->Parent(), root.get());
  EXPECT_EQ(copy->SiblingIndex(), 1u);
  EXPECT_EQ(copy->FindChild("label")->name, "label");
  EXPECT_EQ(copy->anchoredPosition, (Vec2{10, 20}));
  ASSERT_NE(copy->GetComponent<Image>(), nullptr);
  EXPECT_EQ(copy->GetComponent<Image>()->sprite, "sock");
  // A copied component must point at its new node, or changes through it would reach the original.
  EXPECT_EQ(&copy->GetComponent<Image>()->GetNode(), copy);
  EXPECT_EQ(copy->GetComponent<Button>()->onClick.ListenerCount(), 0u);
  copy->GetComponent<Image>()->sprite = "cup";
  EXPECT_EQ(image.sprite, "sock");
}

TEST(NodeDestroy, DeferredToFlushAndWeakHandlesEmptyAfter) {
  auto root = SampleTree();
  Node* a = root->Child(0);
  // The handles are the way to ask about these nodes after the flush, when the plain pointers
  // dangle.
  NodeRef refA(a);
  NodeRef refChild(a->Child(1)->Child(0));
  a->Destroy();
  a->Child(0)->Destroy();  // a descendant queued as well: deleted once, with a
  a->Destroy();            // twice is harmless
  EXPECT_TRUE(refA);
  EXPECT_EQ(root->Find("a"), a);
  EXPECT_TRUE(a->IsDestroyQueued());
  // Until this call a is still found by name and its handle is set; from here on a must not be
  // dereferenced.
  Node::FlushDestroyQueue();
  EXPECT_FALSE(refA);
  EXPECT_FALSE(refChild);
  // WasSet() tells a handle whose node has died from one that never had a node.
  EXPECT_TRUE(refA.WasSet());
  EXPECT_EQ(root->Find("a"), nullptr);
  EXPECT_EQ(root->ChildCount(), 1u);
  EXPECT_EQ(Node::DestroyQueueSize(), 0u);
}

TEST(NodeDestroy, AllChildrenGoAtTheEndOfTheFrame) {
  auto root = SampleTree();
  root->Child(0)->DestroyAllChildren();
  EXPECT_EQ(root->Child(0)->ChildCount(), 2u);
  Node::FlushDestroyQueue();
  EXPECT_EQ(root->Child(0)->ChildCount(), 0u);
  EXPECT_EQ(root->ChildCount(), 2u);
}

TEST(NodeComponents, FoundInHierarchyOrderSkippingInactiveUnlessAsked) {
  auto root = SampleTree();
  // The button on a is added last but listed first below: the order comes from the tree, parents
  // before children, not from the time of adding.
  for (const char* path : {"a/b", "a/[1]/deep", "c/d", "a"}) root->Find(path)->AddComponent<Button>();
  auto names = [&](bool includeInactive) {
    std::string s;
    for (Button* b : root->GetComponentsInChildren<Button>(includeInactive)) s += b->GetNode().name + " ";
    return s;
  };
  EXPECT_EQ(names(false), "a b deep ");
  EXPECT_EQ(names(true), "a b deep d ");
  // The search begins at the node itself, so its own button wins over the one on a.
  EXPECT_EQ(root->Find("a/[1]/deep")->GetComponentInParent<Button>(), root->Find("a/[1]/deep")->GetComponent<Button>());
  // Neither c nor root has a button, and the one on the sibling d does not count.
  EXPECT_EQ(root->Find("c/deep")->GetComponentInParent<Button>(), nullptr);
}

TEST(NodeDestroy, RootIsNotDeletedByTheQueue) {
  auto root = Node::Create("root");
  // The unique_ptr owns the root, so deleting it from the queue would free it twice. The flush
  // only clears its queued mark.
  root->Destroy();
  Node::FlushDestroyQueue();
  EXPECT_FALSE(root->IsDestroyQueued());
  EXPECT_EQ(root->name, "root");
}

TEST(NodeTree, SetParentRefusesCycles) {
  auto root = SampleTree();
  Node* a = root->Child(0);
  // Moving a under its own child would cut both off from the root in a loop.
  EXPECT_FALSE(a->SetParent(a->Child(0)));
  EXPECT_TRUE(a->Child(0)->SetParent(root->Child(1)));
  // The moved node goes to the end, after d and "deep", hence index 2.
  EXPECT_EQ(root->Find("c/b"), root->Child(1)->Child(2));
}

}  // namespace
}  // namespace engine
