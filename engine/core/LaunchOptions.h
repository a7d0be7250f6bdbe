#pragma once
// What the program was started with, for scenes that take options (a drive
// pattern, a seed) and write results (CSV, JSON) to the program's output.
#include "engine/core/WorldModule.h"

#include <iostream>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class LaunchOptions : public WorldModule {
public:
  explicit LaunchOptions(class World&) {}
  LaunchOptions() = default;

  void set(std::string key, std::string value) { values_[std::move(key)] = std::move(value); }
  bool has(std::string_view key) const { return values_.find(std::string(key)) != values_.end(); }
  std::string get(std::string_view key, std::string fallback = {}) const {
    auto it = values_.find(std::string(key));
    return it == values_.end() ? fallback : it->second;
  }
  /// Where scenes write their results (standard output in the program).
  std::ostream& output() const { return *output_; }
  void setOutput(std::ostream& out) { output_ = &out; }

private:
  std::map<std::string, std::string, std::less<>> values_;
  std::ostream* output_ = &std::cout;
};

} // namespace engine
