// Create shortcut: a shortcut on the desktop that runs a group as -e does, ready to pin to the
// taskbar or the Start menu.
#include "app/desktop_shortcut.hpp"

#include <algorithm>
#include <array>

#include "app/messages.hpp"
#include "platform/text.hpp"
#include "platform/write_rule.hpp"

namespace launchor {

namespace {

// The digit of a port's device name: 1 to 9, or the superscript one, two or three (in UTF-8),
// which Windows takes for digits there too: "COM¹" is a device.
bool IsPortDigit(std::string_view digit) {
  if (digit.size() == 1) return digit[0] >= '1' && digit[0] <= '9';
  return digit == "\xC2\xB9" || digit == "\xC2\xB2" || digit == "\xC2\xB3";
}

bool IsDeviceName(std::string_view stem) {
  static constexpr std::array<std::string_view, 4> kDevices = {"CON", "PRN", "AUX", "NUL"};
  for (std::string_view device : kDevices) {
    if (SameText(stem, device)) return true;
  }
  return stem.size() >= 4 &&
         (SameText(stem.substr(0, 3), "COM") || SameText(stem.substr(0, 3), "LPT")) &&
         IsPortDigit(stem.substr(3));
}

}  // namespace

std::string ShortcutFileName(std::string_view group) {
  std::string name;
  for (const char c : group) {
    const bool refused = static_cast<unsigned char>(c) < 32 ||
                         std::string_view("\\/:*?\"<>|").find(c) != std::string_view::npos;
    name += refused ? '_' : c;
  }
  while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
  if (name.empty()) return "_";
  // Windows reads "CON.anything" as the device, blanks before the dot included.
  std::size_t stemEnd = std::min(name.find('.'), name.size());
  std::size_t stemTrimmed = stemEnd;
  while (stemTrimmed > 0 && name[stemTrimmed - 1] == ' ') --stemTrimmed;
  if (IsDeviceName(std::string_view(name).substr(0, stemTrimmed))) name.insert(stemTrimmed, "_");
  return name;
}

void CreateDesktopShortcut(const DesktopShortcutServices& services, const std::string& name) {
  if (!MayWrite(services.files, services.executablePath)) return;
  // The shortcut runs the group as the logon run does: a name -e would not get back whole would
  // run another group, or none.
  if (!services.passable(name)) {
    Tell(services.messages, kMsgNoShortcutName, {name});
    return;
  }
  const std::string fileName = ShortcutFileName(name) + ".lnk";
  const std::string desktop = services.shell.DesktopFolder();
  if (desktop.empty()) {
    Tell(services.messages, kMsgShortcutFailed, {fileName});
    return;
  }
  const std::string path = desktop + (desktop.ends_with('\\') ? "" : "\\") + fileName;
  if (services.files.FileExists(path) &&
      services.messages.Execute(MsgType::Confirmation, 0, kMsgReplaceShortcut, {fileName}) !=
          BoxAnswer::Yes) {
    return;
  }
  // The program's folder; a drive's root keeps its backslash, or it would mean the drive's
  // current folder.
  std::string folder =
      services.executablePath.substr(0, LastPathDelimiter(services.executablePath));
  if (folder.ends_with(':')) folder += '\\';
  if (!services.shell.CreateShortcut(path, services.executablePath, "-e \"" + name + '"', folder,
                                     services.executablePath, 0)) {
    Tell(services.messages, kMsgShortcutFailed, {path});
  }
}

}  // namespace launchor
