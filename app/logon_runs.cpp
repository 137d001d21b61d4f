#include "app/logon_runs.hpp"

#include <cstdint>
#include <map>

#include "app/command_line.hpp"
#include "app/messages.hpp"
#include "groups/group_tree.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"
#include "platform/write_rule.hpp"

namespace launchor {

namespace {

// The copy's mark in its entries' names: a hash of its path, the same in any case.
std::string PathTag(std::string_view path) {
  std::uint32_t hash = 2166136261u;
  for (const char c : UpperCase(path)) {
    hash = (hash ^ static_cast<unsigned char>(c)) * 16777619u;
  }
  static constexpr char kDigits[] = "0123456789ABCDEF";
  std::string tag(8, '0');
  for (int i = 7; i >= 0; --i, hash >>= 4) tag[static_cast<std::size_t>(i)] = kDigits[hash & 15];
  return tag;
}

// What a command line starts: the program's path and the start it asks for.
struct ParsedStart {
  std::string program;
  Startup startup;
  bool noStartMenu = false;
};

ParsedStart Parse(std::string_view commandLine) {
  const std::vector<std::string> arguments = SplitCommandLine(commandLine);
  ParsedStart parsed;
  if (arguments.empty()) return parsed;
  parsed.program = arguments[0];
  bool exitAfterRun = false;
  // No file is taken for a list file: a name is a name.
  parsed.startup = ScanArguments(
      arguments, [](const std::string&) { return false; }, parsed.noStartMenu, exitAfterRun);
  return parsed;
}

bool FitsTheRunKey(std::string_view commandLine) {
  return Utf16FromUtf8(commandLine).size() <= kLongestLogonCommand;
}

}  // namespace

std::string LogonRuns::StartCommandLine() const { return '"' + m_executablePath + "\" -m"; }

std::string LogonRuns::GroupCommandLine(std::string_view group) const {
  std::string line = '"' + m_executablePath + "\" -e \"";
  line += group;
  line += "\" ";
  // The run knows it was started at logon: a group that is gone then says nothing.
  line += kLogonRunSwitch;
  return line;
}

std::string LogonRuns::Prefix() const { return "Launchor " + PathTag(m_executablePath); }

std::string LogonRuns::StartEntryName() const { return Prefix(); }

std::string LogonRuns::GroupEntryName(std::string_view group) const {
  std::string name = Prefix() + ": ";
  name += group;
  return name;
}

bool LogonRuns::Passable(std::string_view group) const {
  const std::string line = GroupCommandLine(group);
  const ParsedStart parsed = Parse(line);
  return IsValidUtf8(group) && FitsTheRunKey(line) && parsed.startup.mode == StartMode::Group &&
         parsed.startup.argument == group && parsed.startup.atLogon;
}

bool LogonRuns::StartPassable() const {
  const std::string line = StartCommandLine();
  const ParsedStart parsed = Parse(line);
  return FitsTheRunKey(line) && parsed.program == m_executablePath && parsed.noStartMenu;
}

bool LogonRuns::StartsWithWindows() const {
  std::map<std::string, std::string> starts;
  if (!m_registry.ReadLogonStarts(starts)) return false;
  const auto found = starts.find(StartEntryName());
  if (found == starts.end()) return false;
  const ParsedStart parsed = Parse(found->second);
  return SameText(parsed.program, m_executablePath) &&
         parsed.startup.mode == StartMode::Interactive && parsed.noStartMenu;
}

bool LogonRuns::SetStartWithWindows(bool start) const {
  return start ? m_registry.WriteLogonStart(StartEntryName(), StartCommandLine())
               : m_registry.RemoveLogonStart(StartEntryName());
}

std::vector<LogonRuns::Entry> LogonRuns::GroupEntries() const {
  std::vector<Entry> entries;
  std::map<std::string, std::string> starts;
  if (!m_registry.ReadLogonStarts(starts)) return entries;
  const std::string prefix = Prefix() + ": ";
  for (const auto& [name, commandLine] : starts) {
    if (!name.starts_with(prefix)) continue;
    // Only what runs a group of this very copy is one of its logon runs.
    const ParsedStart parsed = Parse(commandLine);
    if (SameText(parsed.program, m_executablePath) && parsed.startup.mode == StartMode::Group) {
      entries.push_back({name, parsed.startup.argument});
    }
  }
  return entries;
}

std::vector<std::string> LogonRuns::Groups() const {
  std::vector<std::string> groups;
  for (Entry& entry : GroupEntries()) groups.push_back(std::move(entry.group));
  return groups;
}

bool LogonRuns::RunsAtLogon(std::string_view group) const {
  for (const Entry& entry : GroupEntries()) {
    if (SameGroupName(entry.group, group)) return true;
  }
  return false;
}

bool LogonRuns::SetRunAtLogon(std::string_view group, bool run) const {
  if (run) {
    if (RunsAtLogon(group)) return true;
    return m_registry.WriteLogonStart(GroupEntryName(group), GroupCommandLine(group));
  }
  bool removed = true;
  for (const Entry& entry : GroupEntries()) {
    if (SameGroupName(entry.group, group))
      removed = m_registry.RemoveLogonStart(entry.name) && removed;
  }
  return removed;
}

bool TreeLogonRuns::MayChange() const { return MayWrite(m_files, m_executablePath); }

void TreeLogonRuns::ToggleRunAtLogon(const std::string& group) {
  if (!MayChange()) return;
  const bool run = !m_runs.RunsAtLogon(group);
  if (run && !m_runs.Passable(group)) {
    Tell(m_messages, kMsgNoLogonName, {group});
    return;
  }
  if (!m_runs.SetRunAtLogon(group, run)) Tell(m_messages, kMsgLogonRunFailed, {group});
}

void TreeLogonRuns::ToggleStartWithWindows() {
  if (!MayChange()) return;
  const bool start = !m_runs.StartsWithWindows();
  if (start && !m_runs.StartPassable()) {
    Tell(m_messages, kMsgStartWithWindowsTooLong, {nullptr});
    return;
  }
  if (!m_runs.SetStartWithWindows(start)) Tell(m_messages, kMsgStartWithWindowsFailed, {nullptr});
}

std::string TreeLogonRuns::Described(const std::string& group) const {
  return "Logon run of " + group;
}

void TreeLogonRuns::Move(const std::string& group, const std::string& newName) {
  if (!MayChange()) return;
  // A name the run cannot pass on gets none, and says so: the run stays with the old name.
  if (!m_runs.Passable(newName)) {
    Tell(m_messages, kMsgNoLogonName, {newName});
  } else if (!m_runs.SetRunAtLogon(newName, true)) {
    Tell(m_messages, kMsgLogonRunFailed, {newName});
  } else {
    Remove(group);
  }
}

void TreeLogonRuns::Remove(const std::string& group) {
  if (MayChange() && !m_runs.SetRunAtLogon(group, false)) {
    Tell(m_messages, kMsgLogonRunFailed, {group});
  }
}

}  // namespace launchor
