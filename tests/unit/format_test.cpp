#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/exceptions.hpp"
#include "platform/format.hpp"

namespace launchor {
namespace {

TEST(Format, Directives) {
  const char* ctext = "zero-terminated";
  struct Case {
    std::string text;
    std::vector<FormatArg> args;
    std::string out;
  } cases[] = {
      {"%s was not found !", {std::string("Launchor.html")}, "Launchor.html was not found !"},
      {"No files found !", {nullptr}, "No files found !"},
      {"Remove %s %s ?", {std::string("group"), std::string("Work")}, "Remove group Work ?"},
      {"%s", {ctext}, "zero-terminated"},
      {"%d items, %s", {7, std::string("x")}, "7 items, x"},
      {"%d", {std::int64_t{-2147483648}}, "-2147483648"},
      {"100%% done", {}, "100% done"},
      {"%s", {std::string("50%done")}, "50%done"},  // an argument is never read as a format
      {"unused", {std::string("a"), 3}, "unused"},
      {"", {}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Format(c.text, c.args), c.out) << c.text;
}

TEST(Format, DirectiveWithoutSuitableArgumentFails) {
  const char* nullText = nullptr;
  struct Case {
    std::string text;
    std::vector<FormatArg> args;
  } cases[] = {
      {"%s could not be executed !", {}},
      {"%s could not be executed !", {nullptr}},
      {"%s", {nullText}},
      {"%s", {5}},
      {"%d", {std::string("5")}},
      {"%s %s", {std::string("one")}},
      {"50%done", {std::string("x")}},
      {"trailing %", {}},
  };
  for (const Case& c : cases) EXPECT_THROW(Format(c.text, c.args), EConvertError) << c.text;
}

}  // namespace
}  // namespace launchor
