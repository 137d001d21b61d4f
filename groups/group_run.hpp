#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "groups/group_tree.hpp"

namespace launchor {

// The entry lines a run of the named group carries out: every node behind the first group of
// that name, deeper levels included, up to the next group. Empty when no group has the name.
// A run works on these copies, so an edit made while it pauses can never leave it on a
// removed node.
std::vector<std::string> GroupEntryLines(const GroupTree& tree, std::string_view name);

}  // namespace launchor
