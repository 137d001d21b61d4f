#pragma once

#include <string>
#include <vector>

#include "groups/group_tree.hpp"

namespace launchor {

// What the program keeps for a group outside the tree file, by the group's name: a shortcut key,
// a logon run. Each is the user's and goes only by a command of the user.
class IGroupSetting {
 public:
  virtual ~IGroupSetting() = default;
  // The groups that have one, as the setting names them.
  virtual std::vector<std::string> Groups() = 0;
  // The group's setting as the shortcut key dialog lists it.
  virtual std::string Described(const std::string& group) const = 0;
  // The group's setting goes to the new name; where it cannot, it stays, and a box says why.
  virtual void Move(const std::string& group, const std::string& newName) = 0;
  // The group's setting goes; a box says so when it cannot.
  virtual void Remove(const std::string& group) = 0;
};

// A setting whose group is not in the tree: kept, for a group that may come back (a tree file
// that another program is writing, or put back), until the user removes it.
struct StraySetting {
  IGroupSetting* setting = nullptr;
  std::string group;
  std::string shown;
};

// The settings following their groups through the user's commands: a renamed group takes its
// settings along, a removed group's go with it, and nothing else removes one.
class GroupSettings {
 public:
  explicit GroupSettings(std::vector<IGroupSetting*> settings) : m_settings(std::move(settings)) {}

  // The tree as the rename left it. A setting stays with the old name while a group of that name
  // is left, and where the new name has a setting of its own.
  void Renamed(const GroupTree& tree, const std::string& oldName, const std::string& newName);
  // The tree as the removal left it: the settings stay while a group of the name is left.
  void Removed(const GroupTree& tree, const std::string& name);
  std::vector<StraySetting> Strays(const GroupTree& tree) const;
  void Remove(const StraySetting& stray) { stray.setting->Remove(stray.group); }

 private:
  std::vector<IGroupSetting*> m_settings;
};

}  // namespace launchor
