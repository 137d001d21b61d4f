#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "fakes/program_fakes.hpp"
#include "launchor_version.hpp"

namespace launchor::fakes {

// The program without its window: the tree and its file, the commands, the runs, and the boxes
// they show.
struct ControllerFixture : ProgramFakes {
  FakeView view{log};
  Controller program{Services(), &view};

  std::optional<int> StartUp(const std::string& commandLine) {
    return program.StartUp(commandLine);
  }
  Controller& Program() { return program; }
};

// Starts the interactive program on a tree file (none when empty) as the program entry does.
template <class Fixture>
void StartInteractive(Fixture& f, const std::string& tree, const std::string& arguments = "") {
  if (!tree.empty()) f.files.files[kTreeFile] = tree;
  f.application.Title = kProductTitle;
  ASSERT_EQ(f.StartUp("Launchor.exe " + arguments), std::nullopt);
}

}  // namespace launchor::fakes
