// Tree files: any bytes either load or raise the level error; whatever loads comes back the same
// after a save and a load; a group's lines read from the text are the loaded group's; a save that
// fails part-way leaves the old file as it was.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "check.hpp"
#include "fakes/fake_code_page.hpp"
#include "fakes/fake_files.hpp"
#include "groups/group_run.hpp"
#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/unicode.hpp"

using namespace launchor;
using launchor::fuzz::Check;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fakes::Windows1252 codePage;
  const std::string text =
      DecodeFileText(std::string_view(reinterpret_cast<const char*>(data), size), codePage);
  GroupTree tree;
  tree.AddChild(nullptr, "replaced by the load");
  bool loaded = true;
  try {
    LoadTreeText(tree, text);
  } catch (const ETreeFileError&) {
    // The nodes before the bad line stay; they are a tree like any other below.
    loaded = false;
  }
  Check(!tree.Updating());

  // A group run read straight from the text finds what the loaded tree holds, for the first
  // group's name and for the last one's, or fails where the load failed.
  const TreeNode* first = tree.First();
  const TreeNode* last = first;
  while (last != nullptr && last->NextSibling() != nullptr) last = last->NextSibling();
  for (const TreeNode* group : {first, last}) {
    const std::string name = group != nullptr ? group->Text() : std::string();
    try {
      const std::optional<std::vector<std::string>> lines = GroupEntryLinesInText(text, name);
      Check(lines.has_value() == (tree.FindGroup(name) != nullptr) &&
            lines.value_or(std::vector<std::string>{}) == GroupEntryLines(tree, name) && loaded);
    } catch (const ETreeFileError&) {
      Check(!loaded);
    }
  }

  const std::string saved = TreeText(tree);
  GroupTree again;
  LoadTreeText(again, saved);  // what the writer makes always loads
  Check(TreeText(again) == saved);
  Check(again.Count() == tree.Count());

  // A disk that fills up somewhere in the save.
  fakes::FakeFileSystem files;
  files.files["C:\\T\\L.LNR"] = "old\r\n";
  files.freeBytes = size == 0 ? 0 : data[0] * 7u;
  bool modified = true;
  try {
    SaveTreeByRule(tree, files, "C:\\T\\L.LNR", "C:\\T\\L.exe", modified);
    Check(!modified && files.files.at("C:\\T\\L.LNR") == EncodeFileText(saved, codePage));
  } catch (const EWriteError&) {
    Check(modified && files.files.at("C:\\T\\L.LNR") == "old\r\n");
  }
  Check(files.files.size() == 1);
  return 0;
}
