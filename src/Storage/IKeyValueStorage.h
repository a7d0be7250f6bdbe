#pragma once
// Values under text keys, optionally scrambled as a whole. The typed operations
// are templates over the storage's value types; an implementation provides the
// type-tagged core.
#include "Storage/StorageValue.h"

#include <string_view>
#include <utility>

namespace velora {

class IKeyValueStorage {
public:
  virtual ~IKeyValueStorage() = default;

  virtual void SetValue(std::string_view key, const StorageValue& value) = 0;
  virtual void SetValueObfuscated(std::string_view key, const StorageValue& value) = 0;
  virtual bool HasValue(std::string_view key) const = 0;

  /// The value of type T, or T's empty default (0, false, absent) when unreadable.
  template <class T>
  StoredResult<T> GetValue(std::string_view key) {
    return GetValue<T>(key, StoredResult<T>{});
  }
  template <class T>
  StoredResult<T> GetValue(std::string_view key, StoredResult<T> defaultValue) {
    return Unwrap<T>(ReadValue(key, StorageTypeOf<T>::value, Wrap<T>(std::move(defaultValue)), false));
  }
  template <class T>
  StoredResult<T> GetValueObfuscated(std::string_view key) {
    return GetValueObfuscated<T>(key, StoredResult<T>{});
  }
  template <class T>
  StoredResult<T> GetValueObfuscated(std::string_view key, StoredResult<T> defaultValue) {
    return Unwrap<T>(ReadValue(key, StorageTypeOf<T>::value, Wrap<T>(std::move(defaultValue)), true));
  }

protected:
  /// A value of `type` (or the absent object for a nullable type), else `defaultValue`.
  virtual StorageValue ReadValue(std::string_view key, StorageType type, StorageValue defaultValue,
                                 bool obfuscated) = 0;

private:
  template <class T>
  static StorageValue Wrap(StoredResult<T> v) {
    if constexpr (std::is_same_v<StoredResult<T>, T>) {
      return StorageValue(v);
    } else {
      return v ? StorageValue(std::move(*v)) : StorageValue();
    }
  }
  template <class T>
  static StoredResult<T> Unwrap(StorageValue v) {
    if constexpr (std::is_same_v<StoredResult<T>, T>) {
      T* t = std::get_if<T>(&v);
      return t ? *t : T{};
    } else {
      T* t = std::get_if<T>(&v);
      return t ? StoredResult<T>(std::move(*t)) : std::nullopt;
    }
  }
};

} // namespace velora
