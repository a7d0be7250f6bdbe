#pragma once
// Named scene builders. Loading a scene runs its builder; names match ignoring case.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class World;

using SceneBuilder = std::function<void(World&)>;

class SceneRegistry {
public:
  struct Entry {
    std::string name;
    std::string description;
    SceneBuilder build;
  };
  /// Replaces a builder registered under the same name.
  void add(std::string name, SceneBuilder build, std::string description = {});
  const Entry* find(std::string_view name) const;
  const std::vector<Entry>& entries() const { return entries_; }

private:
  std::vector<Entry> entries_;
};

bool equalsIgnoreCase(std::string_view a, std::string_view b);
std::string toLower(std::string_view s);

} // namespace engine
