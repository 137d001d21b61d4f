#pragma once

#include <string>

#include "components/messagebox/msg.hpp"
#include "platform/files.hpp"
#include "platform/standard_streams.hpp"
#include "ui/application.hpp"

namespace launchor {

// The switches that answer a script and change nothing: -l and the help. Neither saves, takes
// the one-copy lock, builds the tree or shows the tray icon. Each gives the process's exit code:
// 0, or 1 when what was asked could not be done.
struct ScriptServices {
  Application& application;
  IFileSystem& files;
  IStandardStreams& streams;
  MessageBoxes& messages;
};

// -l: the groups' names in the tree file's order, one a line. A tree file that is not there, or
// cannot be read or loaded, is an error and lists nothing: a script that asks a copy of Launchor
// without its groups is told so, as a tool that reads a file tells of one it cannot read.
int ListGroups(const ScriptServices& services, const std::string& treeFileName);

// -?, /?, --help: the switches and the modifiers, one a line, and the exit codes.
int ShowHelp(const ScriptServices& services);
std::string HelpText();

}  // namespace launchor
