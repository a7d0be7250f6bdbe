#pragma once
// What every game system offers the start-up passes.
#include <stdexcept>
#include <string>

namespace velora {

class IGameSystem {
public:
  virtual ~IGameSystem() = default;
  /// The system has finished its start-up.
  virtual bool Exists() const = 0;
  /// Starts the system; a failed start leaves Exists() false, to be tried again.
  virtual void OnInstantiation() = 0;
  /// "<object name> (<type>)", for log lines.
  virtual std::string Describe() const = 0;
  /// Why the last start-up failed; empty when it has not.
  virtual const std::string& StartFailure() const = 0;
};

/// Thrown by a start-up that needs a system which has not started yet; the start-up
/// passes catch it and try that system again later.
class MissingSystemError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

} // namespace velora
