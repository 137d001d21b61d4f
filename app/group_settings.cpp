#include "app/group_settings.hpp"

#include <algorithm>

namespace launchor {

namespace {

bool Names(const std::vector<std::string>& groups, const std::string& name) {
  return std::ranges::any_of(
      groups, [&name](const std::string& group) { return SameGroupName(group, name); });
}

}  // namespace

void GroupSettings::Renamed(const GroupTree& tree, const std::string& oldName,
                            const std::string& newName) {
  if (tree.FindGroup(oldName) != nullptr || tree.FindGroup(newName) == nullptr) return;
  for (IGroupSetting* setting : m_settings) {
    const std::vector<std::string> groups = setting->Groups();
    if (Names(groups, oldName) && !Names(groups, newName)) setting->Move(oldName, newName);
  }
}

void GroupSettings::Removed(const GroupTree& tree, const std::string& name) {
  if (tree.FindGroup(name) != nullptr) return;
  for (IGroupSetting* setting : m_settings) {
    if (Names(setting->Groups(), name)) setting->Remove(name);
  }
}

std::vector<StraySetting> GroupSettings::Strays(const GroupTree& tree) const {
  std::vector<StraySetting> strays;
  for (IGroupSetting* setting : m_settings) {
    for (std::string& group : setting->Groups()) {
      if (tree.FindGroup(group) != nullptr) continue;
      std::string shown = setting->Described(group);
      strays.push_back({setting, std::move(group), std::move(shown)});
    }
  }
  return strays;
}

}  // namespace launchor
