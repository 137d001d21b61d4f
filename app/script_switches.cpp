/*
 * Answers the two switches that only write text: the list of group names and the help. Both build
 * their whole text in memory first and pass it to GiveScriptOutput in one piece, whose success
 * becomes exit code 0 or 1. Listing can also fail earlier, at a missing, unreadable or faulty tree
 * file; it then reports the failure and returns 1 before anything is output, so a script never
 * gets half a list.
 */
#include "app/script_switches.hpp"

#include <exception>
#include <vector>

#include "app/messages.hpp"
#include "app/script_output.hpp"
#include "groups/group_run.hpp"
#include "launchor_version.hpp"

namespace launchor {

int ListGroups(const ScriptServices& services, const std::string& treeFileName) {
  // Asked before reading, so that a missing file gets its own message rather than the one for a
  // file that cannot be read.
  if (!services.files.FileExists(treeFileName)) {
    Tell(services.messages, kMsgNotFound, {treeFileName});
    return 1;
  }
  // Declared outside the try block because the callback fills it and the output after the block
  // needs it.
  std::string listed;
  try {
    // No tree is built: the names are taken as the file's lines pass, as a -e run takes its
    // group's.
    bool read = UseTextFile(services.files, treeFileName, [&](std::string_view text) {
      const std::vector<std::string> names = GroupNamesInText(text);
      std::size_t size = 0;
      // The 2 is for the CR LF after each name: "Web" and "Mail" need 5 + 6 = 11 bytes, reserved
      // at once so that the appends below need not grow the string.
      for (const std::string& name : names) size += name.size() + 2;
      listed.reserve(size);
      for (const std::string& name : names) listed.append(name).append("\r\n");
    });
    if (!read) {
      Tell(services.messages, kMsgFileUnreadable, {treeFileName});
      return 1;
    }
  } catch (const std::exception&) {
    // Called inside the handler, while the exception is still the current one. Names gathered so
    // far are dropped by the return.
    services.application.HandleException(nullptr);
    return 1;
  }
  // A file without groups is no error in itself: the list is empty, and where there is no output
  // stream no box appears and the code is 0.
  return GiveScriptOutput(services.streams, services.messages, listed) ? 0 : 1;
}

std::string HelpText() {
  // One element is one line of help, and "" is a blank one. Neighbouring literals without a comma
  // between them join into a single line, so a forgotten comma silently merges two.
  static constexpr const char* kLines[] = {
      "Starts named groups of programs, documents, web addresses and drive substitutions.",
      "",
      "Launchor.exe             starts in the notification area (a second start shows the "
      "first)",
      "Launchor.exe LIST.TXT    runs the entry lines of a list file, then ends",
      "Launchor.exe -e NAME     runs the group NAME of Launchor.LNR, then ends",
      "Launchor.exe -a NAME     puts the open windows of the group's programs where its entries "
      "say",
      "Launchor.exe -c NAME     asks the group's programs to close, waiting up to 10 seconds",
      "Launchor.exe -n NAME     writes what the group's run would do, one line an entry, and "
      "starts nothing",
      "Launchor.exe -l          writes the groups' names, one a line",
      "Launchor.exe -?          writes this help (also /? and --help)",
      "  -m, +m                 the tray's group menu does not pop up at start; it does",
      "  +t, -t                 Launchor ends after a group run; it stays",
      "",
      "Entry lines: TARGET [P] PARAMETERS, modifiers anywhere, in any case:",
      "  [P] PARAMETERS         the text after it is passed to the target",
      "  [WAIT]                 waits until the started program has ended",
      "  [DELAY n]              pauses n seconds after the start, before it when n is negative",
      "  [SUBST Q: C:\\Data]     makes drive Q: show C:\\Data instead of starting anything",
      "  [MIN], [MAX]           starts the program minimized, maximized",
      "  [AT x,y,w,h]           puts the program's first new window at that place and size",
      "  [ADMIN]                starts the program elevated",
      "  [REUSE]                takes the program's open window instead of starting it again",
      "  +T                     ends Launchor once the group run is over",
      "  %NAME%                 the environment variable NAME; LAUNCHOR_DIR is Launchor's folder",
      "  .\\x.exe, tools\\x.exe   a relative path with a folder is taken from Launchor's folder",
      "",
      "Exit codes:",
      "  0                      done",
      "  1                      something asked could not be done: no such group, list file or",
      "                         tree file, a switch without its name, an unknown switch, an",
      "                         entry that did not start or a program that did not close",
  };
  std::string text = std::string(kProductTitle) + "\r\n";
  // Line ends are added here, so the elements above carry none. The last line gets one too.
  for (const char* line : kLines) text.append(line).append("\r\n");
  return text;
}

// Needs no tree file, so it answers even where -l would fail. The code is 1 only when writing to
// the output stream fails; the box counts as given.
int ShowHelp(const ScriptServices& services) {
  return GiveScriptOutput(services.streams, services.messages, HelpText()) ? 0 : 1;
}

}  // namespace launchor
