// The tree's context menu: its items, captions and hints, in two columns.
#include "app/main_form.hpp"

namespace launchor {

void TForm1::CreateContextMenu() {
  struct Item {
    const char* caption;
    const char* hint;
  };
  static constexpr Item kItems[] = {
      {"Add group", "Add or insert a new program group"},
      {"Remove group", "Delete current program group and all its entries"},
      {"Rename group", "Rename current program group"},
      {"Execute group", "Execute all applications associated with the current program group"},
      {"Export group", "Create a file that contains all group entries."},
      {"Create link", "Create a link with which the group can be executed"},
      {"Expand all", "Expand all program groups"},
      {"Collapse all", "Collapse all program groups"},
      {"Add file(s)", "Add one or more files to the current program group"},
      {"Add entry", "Add entry (url, txt ,,,) or SUBST command;  e.g. SUBST Q: C:\\..."},
      {"Replace entry", "Replace selected entry"},
      {"Cut entry", "Cut selected entry"},
      {"Copy entry", "Store selected entry into the internal clipboard"},
      {"Paste entry", "Paste entry from the internal clipboard"},
      {"Execute entry", "Execute selected entry"},
      {"Add parameters", "Optional parameters: [wait], [delay seconds], +T"},
      {"Edit entry", "Optional parameters: [wait], [delay (-)seconds], +T, [P] \"params\""},
  };
  // "Add file(s)" opens the second column.
  constexpr std::size_t kSecondColumn = 8;
  for (std::size_t i = 0; i < std::size(kItems); ++i) {
    TMenuItem& item = PopupMenu1.Add(kItems[i].caption);
    item.Hint = kItems[i].hint;
    if (i == kSecondColumn) item.Break = TMenuBreak::mbBreak;
  }
}

}  // namespace launchor
