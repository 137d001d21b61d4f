#pragma once

#include <string>
#include <vector>

#include "launch/target_paths.hpp"
#include "platform/desktop.hpp"

// What a run of entry lines would do, told and not done: nothing starts, no window is placed, no
// drive is defined.
namespace launchor {

// One line of text an entry, in the run's order, of a fixed shape that a person reads and a
// script searches (findstr, grep): the entry's number, what it is, then its fields, two blanks
// between them:
//   3  program  "C:\Tools\app.exe"  parameters "-x"  folder "C:\Tools"  [DELAY -2]  [MIN]
//   4  drive  "Q:"  folder "C:\Data"
//   5  bad  "app.exe [DELAY x]"  why "'x' is not a valid integer value"  the run stops here
// What it is: a program (a ".exe" file), a document (any other file or folder), an address (what
// the browser opens), a drive substitution, nothing (a substitution without a letter) or bad. The
// target, parameters and folder are as the run uses them: variables expanded, relative paths
// made whole; a bare name starts in Launchor's current folder ("folder (current)"). Only the
// modifiers that apply are listed, in the entry syntax's own words: [WAIT] (no pause after it),
// [DELAY n] (n seconds after the start, -n before it), [MIN] or [MAX], [AT x,y,width,height],
// [ADMIN], [REUSE] with whether a running window of the program would be taken (placed, started
// nothing) or the program starts, and +T. The lines after one that stops the run say so.
std::vector<std::string> DryRunLines(const std::vector<std::string>& entries,
                                     const TargetPaths& paths, IDesktop& desktop);

}  // namespace launchor
