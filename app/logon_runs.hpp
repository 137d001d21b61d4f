#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/group_settings.hpp"
#include "components/messagebox/msg.hpp"
#include "platform/files.hpp"
#include "platform/registry.hpp"

// What this copy of the program has Windows start when the user logs on, kept in the current
// user's Run key: the copy itself in the tray, and groups run as -e runs them. Each copy names
// its entries after its own path, so two copies never touch each other's entries, and no other
// program's entry is ever read as one of its own.
namespace launchor {

// The longest command line Windows starts from the Run key.
inline constexpr std::size_t kLongestLogonCommand = 260;

class LogonRuns {
 public:
  LogonRuns(IRegistry& registry, std::string executablePath)
      : m_registry(registry), m_executablePath(std::move(executablePath)) {}

  // The command lines Windows runs: the copy in the tray without its group menu, and a group.
  std::string StartCommandLine() const;
  std::string GroupCommandLine(std::string_view group) const;
  // The names of the entries in the Run key.
  std::string StartEntryName() const;
  std::string GroupEntryName(std::string_view group) const;

  // Whether the group's command line gives the very same name back to -e, and is not longer
  // than Windows starts.
  bool Passable(std::string_view group) const;
  bool StartPassable() const;

  // The Run key starts this very copy in the tray.
  bool StartsWithWindows() const;
  // False when the registry refuses the change.
  bool SetStartWithWindows(bool start) const;

  // The groups this copy runs at logon, as their entries name them.
  std::vector<std::string> Groups() const;
  // Whether the group the name names runs at logon: an entry whose name names the same group
  // (SameGroupName) runs it, as -e finds it.
  bool RunsAtLogon(std::string_view group) const;
  // Adds the group's entry, or removes every entry of that name. False when the registry
  // refuses; the caller makes sure the name is passable before adding it.
  bool SetRunAtLogon(std::string_view group, bool run) const;

 private:
  struct Entry {
    std::string name;
    std::string group;
  };
  std::string Prefix() const;
  std::vector<Entry> GroupEntries() const;

  IRegistry& m_registry;
  std::string m_executablePath;
};

// The logon runs as the program's commands meet them: the editing menu's toggles, and the runs as
// a setting of their groups, carried through a rename, gone with a removed group, and kept while
// their group is not in the tree. Each change the registry refuses is told in a box. Nothing is
// written where the program may not write (MayWrite).
class TreeLogonRuns final : public IGroupSetting {
 public:
  TreeLogonRuns(IRegistry& registry, IFileSystem& files, MessageBoxes& messages,
                std::string executablePath)
      : m_runs(registry, executablePath),
        m_files(files),
        m_messages(messages),
        m_executablePath(std::move(executablePath)) {}

  bool RunsAtLogon(std::string_view group) const { return m_runs.RunsAtLogon(group); }
  bool StartsWithWindows() const { return m_runs.StartsWithWindows(); }
  // The group's name comes back whole from its command line: a logon run or a desktop shortcut
  // can run it.
  bool Passable(std::string_view group) const { return m_runs.Passable(group); }
  // Run at logon and Start with Windows can be changed: MayWrite.
  bool MayChange() const;
  // The group runs at logon from now on, or no more; a name that cannot be passed on gets none.
  void ToggleRunAtLogon(const std::string& group);
  void ToggleStartWithWindows();

  std::vector<std::string> Groups() override { return m_runs.Groups(); }
  std::string Described(const std::string& group) const override;
  void Move(const std::string& group, const std::string& newName) override;
  void Remove(const std::string& group) override;

 private:
  LogonRuns m_runs;
  IFileSystem& m_files;
  MessageBoxes& m_messages;
  std::string m_executablePath;
};

}  // namespace launchor
