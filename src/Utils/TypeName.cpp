/*
 * Turns a type's implementation name into a readable one; the short form is cut from the full
 * form.
 */
#include "Utils/TypeName.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace velora {

std::string DemangledName(const std::type_info& type) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence free as the deleter.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

std::string SimpleTypeName(const std::type_info& type) {
  std::string full = DemangledName(type);
  // Arguments must go first: in a::B<c::D> the last "::" lies inside the brackets.
  if (std::size_t t = full.find('<'); t != std::string::npos) full.resize(t);
  if (std::size_t ns = full.rfind("::"); ns != std::string::npos) full.erase(0, ns + 2);
  return full;
}

} // namespace velora
