/*
 * Gives each live Object a slot in a shared table and resolves ids back to pointers. The
 * constructors acquire a slot and the destructor releases it for reuse, with the generation
 * telling successive occupants apart.
 */
#include "engine/core/Handle.h"

namespace engine {
namespace {
struct Slot {
  Object* object = nullptr;
  std::uint32_t generation = 1;
};
// One table for the process; everything runs on the main thread.
std::vector<Slot>& slots() {
  static std::vector<Slot> table(1); // index 0 is never handed out
  return table;
}
std::vector<std::uint32_t>& freeList() {
  static std::vector<std::uint32_t> list;
  return list;
}
} // namespace

ObjectSlots::Id ObjectSlots::acquire(Object* object) {
  auto& table = slots();
  auto& free = freeList();
  std::uint32_t index;
  if (!free.empty()) {
    index = free.back();
    free.pop_back();
  } else {
    index = static_cast<std::uint32_t>(table.size());
    table.push_back({});
  }
  table[index].object = object;
  return {index, table[index].generation};
}

void ObjectSlots::release(Id id) {
  auto& table = slots();
  // Makes a second release of the same id do nothing, so an index cannot enter the free list
  // twice.
  if (id.index == 0 || id.index >= table.size() || table[id.index].generation != id.generation) return;
  table[id.index].object = nullptr;
  // Releasing {5, 1} moves slot 5 to generation 2, so the next occupant gets {5, 2} and the old id
  // resolves to null. Wrapping skips 0, the generation of an empty id.
  if (++table[id.index].generation == 0) table[id.index].generation = 1;
  freeList().push_back(id.index);
}

Object* ObjectSlots::resolve(Id id) {
  auto& table = slots();
  if (id.index == 0 || id.index >= table.size()) return nullptr;
  const Slot& s = table[id.index];
  return s.generation == id.generation ? s.object : nullptr;
}

Object::Object() : id_(ObjectSlots::acquire(this)) {}
Object::Object(const Object&) : id_(ObjectSlots::acquire(this)) {}
Object::~Object() { ObjectSlots::release(id_); }

} // namespace engine
