#pragma once
// Readable names of C++ types, for log lines and resource keys.
#include <string>
#include <typeinfo>

namespace velora {

/// The full name, namespaces included ("velora::StageConfig").
std::string DemangledName(const std::type_info& type);
/// Without namespaces or template arguments ("StageConfig").
std::string SimpleTypeName(const std::type_info& type);

template <class T>
const std::string& SimpleTypeName() {
  static const std::string name = SimpleTypeName(typeid(T));
  return name;
}

} // namespace velora
