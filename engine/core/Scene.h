#pragma once
#include <string>

namespace engine {

enum class LoadMode { single, additive };

/// A loaded scene. Objects point at their scene; the scene holds no list.
class Scene {
public:
  Scene(std::string name, int id) : name_(std::move(name)), id_(id) {}
  const std::string& name() const { return name_; }
  int id() const { return id_; }
  /// The scene of objects kept across loads; never unloaded.
  bool persistent() const { return persistent_; }

private:
  friend class World;
  std::string name_;
  int id_;
  bool persistent_ = false;
  bool unloading_ = false;
};

} // namespace engine
