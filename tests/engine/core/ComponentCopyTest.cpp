// Copies of object trees: a component's settings come along whole, its run-time
// state starts afresh, and every handle into the copied tree points into the copy.
#include "engine/core/World.h"
#include "support/ComponentCopies.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

using namespace engine;

namespace {

// The tests fill in a component's settings, copy its object tree with World::instantiate and
// compare copy and original. Settings sit in plain records that WithSettings joins to a component,
// while members declared in the component class itself are run-time state and begin anew. The
// records hold handles at several depths, so the tests can follow each one to its counterpart in
// the copy. The last tests turn to the list of component types, which also allows a component to
// be added from its type record.
const int kContent = 42; // a tuning record the copies share

// Holds handles directly, in an array and inside structs in a vector, because a copy has to find
// and redirect them in each of these places. The number, text and pointer beside them must come
// through unchanged.
struct ProbeSettings {
  float speed = 1.0f;
  std::string label = "plain";
  std::vector<float> weights;
  const int* content = nullptr;
  Handle<GameObject> target;
  Handle<Component> peer;
  Handle<GameObject> outside;
  std::array<Handle<GameObject>, 2> pair;
  struct Slot {
    Handle<GameObject> prop;
    float weight = 1.0f;
  };
  std::vector<Slot> slots;
};

// What belongs in the copy goes into ProbeSettings; a member added here is expected to start at
// its default in a copy.
class Probe : public WithSettings<Component, ProbeSettings> {
public:
  int updates = 0;
  Handle<GameObject> found; // run-time: looked up as it runs
  Event<> changed;
  void update() override {
    // The count and the lookup give the original run-time state that differs from a new
    // component's, so a copy that took it over would show.
    ++updates;
    found = world().find("outside");
  }
};

struct MarkedSettings {
  int mark = 0;
  Handle<Probe> sibling;
};

/// A level on top of another component type, with a record of its own.
class Marked : public WithSettings<Probe, MarkedSettings> {};

GameObject& child(GameObject& o, std::size_t i) { return o.transform().child(i).gameObject(); }

TEST(ComponentCopy, TakesEverySettingAndNoRunTimeState) {
  World world;
  GameObject& outside = world.createObject("outside");
  GameObject& original = world.createObject("original");
  auto& m = original.addComponent<Marked>();
  m.speed = 3.5f;
  m.label = "tuned";
  m.weights = {0.25f, 0.75f};
  m.content = &kContent;
  m.mark = 7;
  int heard = 0;
  m.changed.subscribe(outside, [&heard] { ++heard; });
  world.frame(1.0f / 60.0f);
  ASSERT_EQ(m.updates, 1);
  ASSERT_TRUE(m.found);
  // Disabled only after the frame, since the update must run first. False is not the default, so
  // the copy's flag must have come from the original.
  m.setEnabled(false);

  GameObject& copy = world.instantiate(original);
  auto* c = copy.getComponent<Marked>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->speed, 3.5f);
  EXPECT_EQ(c->label, "tuned");
  EXPECT_EQ(c->weights, (std::vector<float>{0.25f, 0.75f}));
  EXPECT_EQ(c->content, &kContent) << "content is shared, not copied";
  EXPECT_EQ(c->mark, 7) << "the derived level's record comes too";
  EXPECT_FALSE(c->enabled());
  EXPECT_EQ(c->updates, 0);
  EXPECT_FALSE(c->found) << "a copy that has not run has looked nothing up";
  c->changed.invoke();
  EXPECT_EQ(heard, 0) << "a copy's events start without the original's listeners";
}

TEST(ComponentCopy, HandlesIntoTheTreePointIntoTheCopyWhereverTheySit) {
  World world;
  GameObject& outside = world.createObject("outside");
  GameObject& root = world.createObject("root");
  root.setActive(false); // a template: it never wakes
  GameObject& a = world.createObject("a", &root.transform());
  GameObject& b = world.createObject("b", &a.transform());
  auto& top = root.addComponent<Marked>();
  auto& leaf = b.addComponent<Probe>();
  top.target = b;
  top.peer = leaf;
  top.outside = outside;
  top.pair = {Handle<GameObject>(a), Handle<GameObject>(outside)};
  // The second slot points at the root itself, so the top of the tree must be redirected as well
  // as what lies below it.
  top.slots = {{Handle<GameObject>(b), 2.0f}, {Handle<GameObject>(root), 3.0f}};
  top.sibling = leaf;
  leaf.target = root; // up the tree

  GameObject& copy = world.instantiate(root);
  // The copy keeps the order of children, so a and b are reached by the same indexes: a is child 0
  // of the root and b is child 0 of a.
  GameObject& aCopy = child(copy, 0);
  GameObject& bCopy = child(aCopy, 0);
  const auto* c = copy.getComponent<Marked>();
  const auto* leafCopy = bCopy.getComponent<Probe>();
  ASSERT_NE(c, nullptr);
  ASSERT_NE(leafCopy, nullptr);
  EXPECT_EQ(c->target.get(), &bCopy);
  EXPECT_EQ(c->peer.get(), leafCopy);
  EXPECT_EQ(c->outside.get(), &outside) << "a handle out of the tree is kept";
  EXPECT_EQ(c->pair[0].get(), &aCopy);
  EXPECT_EQ(c->pair[1].get(), &outside);
  ASSERT_EQ(c->slots.size(), 2u);
  EXPECT_EQ(c->slots[0].prop.get(), &bCopy);
  EXPECT_EQ(c->slots[1].prop.get(), &copy);
  EXPECT_EQ(c->slots[1].weight, 3.0f);
  EXPECT_EQ(c->sibling.get(), leafCopy);
  EXPECT_EQ(leafCopy->target.get(), &copy);
  EXPECT_EQ(top.target.get(), &b) << "the original is untouched";

  // A copy of the copy points into itself, not into the tree it came from.
  GameObject& again = world.instantiate(copy);
  // The second copy is made from handles that were already redirected once, so they must be
  // redirected again, to the b of this third tree.
  EXPECT_EQ(again.getComponent<Marked>()->target.get(), &child(child(again, 0), 0));

  // Handles copied outside a tree copy are plain copies.
  const ProbeSettings settings = *c;
  // Redirecting belongs to instantiate. Copying the record alone leaves the handle on the same
  // object.
  EXPECT_EQ(settings.target.get(), &bCopy);
}

TEST(ComponentCopy, EveryTypeAddedIsListed) {
  World world;
  GameObject& o = world.createObject("o");
  o.addComponent<Marked>();
  const auto& types = componentTypes();
  auto listed = [&types](const std::type_info& info) {
    // Compares the type_info objects themselves and not their addresses, as one type may have more
    // than one such object.
    return std::any_of(types.begin(), types.end(), [&info](const ComponentType* t) { return *t->info == info; });
  };
  EXPECT_TRUE(listed(typeid(Marked)));
  EXPECT_TRUE(listed(typeid(Probe))) << "listed at start-up: code that adds it is linked in";
  const ComponentType* probe = *std::find_if(types.begin(), types.end(),
                                              [](const ComponentType* t) { return *t->info == typeid(Probe); });
  // Adds a component whose type is known only at run time, hence the base reference and the cast
  // that checks what was made.
  Component& made = o.addComponent(*probe);
  EXPECT_NE(dynamic_cast<Probe*>(&made), nullptr);
}

TEST(ComponentCopy, EveryTypeTheEngineTestsAddCopiesWithinTheCopiedTree) {
  testing_support::expectEveryListedTypeCopiesWithinItsTree();
}

} // namespace
