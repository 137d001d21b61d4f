// The environment's host against the real API: values of any length and script, names in any
// case, an empty value told from none.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "platform/win32/win32_platform.hpp"

namespace launchor::testing {
namespace {

TEST(Win32Environment, VariablesAreReadInAnyCaseAndAtAnyLength) {
  win32::Environment environment;
  // Longer than the first buffer, so the read is asked again at the size it needs.
  const std::string longValue = std::string(5000, 'x') + "\xC3\xA9\xF0\x9F\x98\x80";  // é 😀
  environment.SetVariable("LAUNCHOR_TEST_LONG", longValue);
  environment.SetVariable("LAUNCHOR_TEST_EMPTY", "");
  EXPECT_EQ(environment.Variable("launchor_test_long"), longValue);
  EXPECT_EQ(environment.Variable("LAUNCHOR_TEST_EMPTY"), "");
  EXPECT_EQ(environment.Variable("LAUNCHOR_TEST_NEVER_SET"), std::nullopt);
  ::SetEnvironmentVariableW(L"LAUNCHOR_TEST_LONG", nullptr);
  ::SetEnvironmentVariableW(L"LAUNCHOR_TEST_EMPTY", nullptr);
  EXPECT_EQ(environment.Variable("LAUNCHOR_TEST_LONG"), std::nullopt);
}

}  // namespace
}  // namespace launchor::testing
