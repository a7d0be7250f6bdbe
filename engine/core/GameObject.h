#pragma once
// Scene objects: a name, a tag, a layer, an active flag, a transform and components.
#include "engine/core/Component.h"
#include "engine/core/Handle.h"
#include "engine/core/Transform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Scene;

class GameObject : public Object {
public:
  GameObject(World& world, std::string name);
  // Components keep a raw pointer to this object, so it must stay at one address; deleting the
  // copy also rules out moves.
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;
  ~GameObject() override;

  World& world() const { return *world_; }
  Scene* scene() const { return scene_; }
  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }

  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  const std::string& tag() const { return tag_; }
  void setTag(std::string tag) { tag_ = std::move(tag); }
  bool compareTag(std::string_view tag) const { return tag_ == tag; }
  /// [0, 31].
  int layer() const { return layer_; }
  void setLayer(int layer);
  /// Grows whenever any object's layer changes; lets followers (physics) skip looking.
  static std::uint64_t layerChanges() { return layerChanges_; }
  /// Sets the layer of this object and everything below it.
  void setLayerRecursively(int layer);

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void setActive(bool active);
  bool destroyRequested() const { return destroyRequested_; }

  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    static_assert(std::is_base_of_v<Component, T>, "components derive from engine::Component");
    (void)&detail::listedComponentType<T>; // lists the type at start-up
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *c;
    attach(std::move(c), detail::componentType<T>());
    return ref;
  }
  /// A new component of a listed type, with default settings.
  Component& addComponent(const ComponentType& type) {
    std::unique_ptr<Component> c = type.create();
    Component& ref = *c;
    attach(std::move(c), &type);
    return ref;
  }
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) return t;
    return nullptr;
  }
  template <class T>
  void getComponents(std::vector<T*>& out) const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !c->destroyRequested_) out.push_back(t);
  }
  /// Depth first, this object first; inactive objects only when asked.
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* t = getComponent<T>()) return t;
    for (Transform* child : transform_.children())
      if (T* t = child->gameObject().template getComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void getComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return;
    getComponents<T>(out);
    for (Transform* child : transform_.children())
      child->gameObject().template getComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> getComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    getComponentsInChildren<T>(out, includeInactive);
    return out;
  }
  template <class T>
  T* getComponentInParent() const {
    for (const Transform* t = &transform_; t; t = t->parent())
      if (T* c = t->gameObject().template getComponent<T>()) return c;
    return nullptr;
  }
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

private:
  friend class World;
  friend class Transform;
  friend class Component;
  void attach(std::unique_ptr<Component> c, const ComponentType* type);
  void onParentChanged();
  void refreshActive(bool parentActive);

  World* world_;
  Scene* scene_ = nullptr;
  Transform transform_;
  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  inline static std::uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false; // becomes true when the world registers the object
  bool destroyRequested_ = false;
  bool registered_ = false;
  /// Its index in the world's object table, so freeing it needs no search.
  std::size_t tableIndex_ = 0;
  std::vector<std::unique_ptr<Component>> components_;
};

// Defined here because the body needs the complete GameObject, which Component.h only declares;
// callers must include this header.
template <class T>
T* Component::getComponent() const {
  return owner_->getComponent<T>();
}

} // namespace engine
