#include "support/ComponentCopies.h"

#include "support/TestWorld.h"

#include "engine/core/World.h"

#include <gtest/gtest.h>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace testing_support {
namespace {

using engine::ObjectSlots;

/// "content::Autopilot" for the trace (the engine's tests see no game helper for it).
std::string readableName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

/// Copies handles as they are, noting where each one was written and what it holds.
class HandleRecorder final : public engine::HandleCopyObserver {
public:
  std::vector<ObjectSlots::Id*> slots;
  std::vector<ObjectSlots::Id> ids;
  void copy(ObjectSlots::Id& to, ObjectSlots::Id from) override {
    to = from;
    slots.push_back(&to);
    ids.push_back(from);
  }
};

/// The handles in a component's settings (outside vectors, which default
/// settings hold empty): assigning the settings to themselves visits each in place.
HandleRecorder handlesOf(engine::Component& c) {
  HandleRecorder found;
  engine::HandleCopyObserver::Scope scope(found);
  c.type()->copySettings(c, c);
  return found;
}

void clear(const HandleRecorder& handles) {
  for (ObjectSlots::Id* slot : handles.slots) *slot = {};
}

} // namespace

void expectEveryListedTypeCopiesWithinItsTree() {
  for (const engine::ComponentType* type : engine::componentTypes()) {
    SCOPED_TRACE(readableName(*type->info));
    TestWorld world;
    engine::GameObject& root = world.createObject("Template");
    root.setActive(false); // a template never wakes
    engine::Component& original = root.addComponent(*type);
    original.setEnabled(false);

    // Each handle points at an object of its own in the template. Handles are
    // ids, and nothing in a template that never wakes reads one, so the
    // object's type does not matter here.
    const HandleRecorder handles = handlesOf(original);
    for (std::size_t i = 0; i < handles.slots.size(); ++i)
      *handles.slots[i] = world.createObject("Target " + std::to_string(i), &root.transform()).slotId();

    engine::GameObject& copy = world.instantiate(root);
    ASSERT_EQ(copy.components().size(), 1u);
    engine::Component& c = *copy.components().front();
    EXPECT_EQ(typeid(c), *type->info);
    EXPECT_FALSE(c.enabled()) << "the copy keeps the Component's own setting";
    const HandleRecorder copied = handlesOf(c);
    ASSERT_EQ(copied.ids.size(), handles.ids.size());
    for (std::size_t i = 0; i < copied.ids.size(); ++i)
      EXPECT_EQ(ObjectSlots::resolve(copied.ids[i]), &copy.transform().child(i).gameObject())
          << "handle " << i << " of the copy points at the copy's own target";

    clear(handles); // the components go with the world: none reads a stray target
    clear(copied);
  }
}

} // namespace testing_support
