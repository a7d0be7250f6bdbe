// Events: order, keepers (owners and connection tokens), changes during a raise.
#include "engine/core/Event.h"
#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

using namespace engine;

namespace {

/// Something a listener can belong to, freed on the spot (no deferred destruction).
struct Target : Object {
  std::vector<int> seen;
};

TEST(Event, ListenersRunInOrderAndMayRemoveThemselves) {
  Event<int> e;
  std::vector<int> seen;
  // The lambda captures `first` by reference, which works because the connection is assigned
  // before the first raise. It removes itself while it runs, yet the listener behind it still gets
  // the 1, and only that one hears the 2.
  Connection first = e.connect([&](int v) {
    seen.push_back(v);
    first.disconnect();
  });
  Connection second = e.connect([&](int v) { seen.push_back(v * 10); });
  e.invoke(1);
  e.invoke(2);
  EXPECT_EQ(seen, (std::vector<int>{1, 10, 20}));
}

TEST(Event, AListenerWhoseOwnerIsGoneIsNeverCalledAgain) {
  Event<int> e;
  auto target = std::make_unique<Target>();
  Target* raw = target.get();
  e.subscribe(*target, [raw](int v) { raw->seen.push_back(v); }); // would touch freed memory
  e.invoke(1);
  EXPECT_EQ(raw->seen, std::vector<int>{1});
  target.reset();
  // The event does not notice the owner's end at once: the dead entry still counts until a raise
  // finds it and drops it without calling it.
  EXPECT_EQ(e.listenerCount(), 1u); // dropped at the next raise
  e.invoke(2);
  EXPECT_EQ(e.listenerCount(), 0u);
}

TEST(Event, ARaiseDuringWhichAListenerFreesAnotherListenersOwner) {
  Event<> e;
  auto target = std::make_unique<Target>();
  Target* raw = target.get();
  int later = 0;
  // Runs first and frees the owner of the next listener within the same raise. That listener must
  // then be skipped, since `raw` points to freed memory; ownership therefore has to be checked
  // just before each call, not once at the start.
  Connection killer = e.connect([&] { target.reset(); });
  e.subscribe(*target, [raw] { raw->seen.push_back(1); });
  Connection after = e.connect([&] { ++later; });
  e.invoke();
  EXPECT_EQ(later, 1); // the rest of the raise goes on
  e.invoke();
  EXPECT_EQ(later, 2);
}

TEST(Event, AComponentOwnerGoesWithItsObject) {
  World world;
  struct Listener : Component {
    int heard = 0;
  };
  Event<> e;
  GameObject& o = world.createObject("listener");
  Listener& l = o.addComponent<Listener>();
  e.subscribe(l, [&l] { ++l.heard; });
  e.invoke();
  EXPECT_EQ(l.heard, 1);
  world.destroy(o);
  world.frame(1.0f / 60.0f); // destruction is carried out at the end of the frame
  // `o` and `l` are gone by now. This raise must skip the listener and also removes its entry,
  // which leaves the event empty.
  e.invoke();
  EXPECT_TRUE(e.empty());
}

TEST(Event, ConnectionsUnsubscribeWhenTheyGoAndOutliveTheirEventSafely) {
  int calls = 0;
  // Declared outside the block so that it is still there after the event it gets connected to has
  // been destroyed.
  Connection outlives;
  {
    Event<> e;
    {
      Connection c = e.connect([&] { ++calls; });
      e.invoke();
    }
    e.invoke();
    EXPECT_EQ(calls, 1);
    outlives = e.connect([&] { ++calls; });
    EXPECT_TRUE(outlives.connected());
  }
  EXPECT_FALSE(outlives.connected());
  outlives.disconnect(); // the event is gone: nothing to do
}

TEST(Event, ListenersAddedDuringARaiseRunFromTheNextOne) {
  Event<> e;
  std::vector<int> order;
  std::vector<Connection> added;
  Connection first = e.connect([&] {
    order.push_back(1);
    // The new connection is stored because dropping it would unsubscribe the listener at once. The
    // empty check keeps the second raise from adding another.
    if (added.empty()) added.push_back(e.connect([&] { order.push_back(3); }));
  });
  Connection second = e.connect([&] { order.push_back(2); });
  e.invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  e.invoke();
  EXPECT_EQ(order, (std::vector<int>{1, 2, 1, 2, 3}));
}

TEST(Event, ANestedRaiseAndAClearDuringARaise) {
  Event<int> e;
  std::vector<int> seen;
  Connection a = e.connect([&](int v) {
    seen.push_back(v);
    if (v == 1) e.invoke(2);
  });
  Connection b = e.connect([&](int v) {
    seen.push_back(v * 10);
    if (v == 1) e.clear();
  });
  e.invoke(1);
  // The first listener records 1 and raises 2 inside its own call, which runs both listeners (2,
  // 20) before the outer raise reaches the second one (10). That one then clears the event, so the
  // raise of 3 adds nothing.
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 20, 10}));
  e.invoke(3);
  EXPECT_EQ(seen.size(), 4u);
  EXPECT_FALSE(a.connected() && e.listenerCount() > 0);
}

TEST(Event, ACopyStartsWithoutListeners) {
  Event<> e;
  int calls = 0;
  Connection c = e.connect([&] { ++calls; });
  // `c` stays tied to the original: raising the copy calls nobody, and raising `e` still does.
  Event<> copy = e;
  copy.invoke();
  EXPECT_EQ(calls, 0);
  e.invoke();
  EXPECT_EQ(calls, 1);
}

} // namespace
