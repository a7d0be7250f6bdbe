#pragma once
// Turns a failed VELORA_ASSERT into an exception for the length of a test, so a
// test can show that a broken contract is caught.
#include "engine/core/Assert.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace testing_support {

struct AssertFailed : std::logic_error {
  using std::logic_error::logic_error;
};

/// While it lives, a failed assert throws AssertFailed.
class AssertsThrow {
public:
  AssertsThrow() : previous_(engine::setAssertHook(&hook)) {}
  ~AssertsThrow() { engine::setAssertHook(previous_); }
  AssertsThrow(const AssertsThrow&) = delete;
  AssertsThrow& operator=(const AssertsThrow&) = delete;

private:
  static void hook(const char*, const char* message, const char*, int) { throw AssertFailed(message); }
  engine::AssertHook previous_;
};

/// A fixture whose tests all run with throwing asserts.
class AssertThrows : public ::testing::Test {
  AssertsThrow asserts_;
};

} // namespace testing_support
