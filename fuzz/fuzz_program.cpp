// The program without its window, played as a user and the world beside it play it: editing
// commands with their boxes answered either way, waited starts that end inside a box, hand edits
// of the tree file and the keys file (in any encoding, empty, removed, locked for a moment),
// saves, the session's end, reloads, shortcut changes, renames and new starts; a tree file of
// garbage, one cut by NULs, one half-written while its writer holds it, and one written by another
// program during a save. After each step
// nothing the user wrote may be lost: every group either side wrote is in the tree file, in the
// program's tree or in a kept copy, and a shortcut key or logon run is gone only after a command
// that removes it (its group removed or renamed, the key dialog, the logon toggle), whatever the
// tree file held when it was read.
// A file of bytes no text holds is never replaced unless its bytes are kept whole beside, and a
// half-written file is never read.
#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "app/controller.hpp"
#include "app/logon_runs.hpp"
#include "app/shortcut_keys.hpp"
#include "check.hpp"
#include "fakes/program_fakes.hpp"
#include "groups/tree_file.hpp"
#include "platform/exceptions.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"

namespace launchor::fuzz {
namespace {

using fakes::kExecutable;
using fakes::kTreeFile;

constexpr char kKeysFile[] = "C:\\Tools\\Launchor.keys";
constexpr char kFolder[] = "C:\\Tools\\";

// Names that meet each other: cases of a to z, a trailing blank, letters beyond ASCII.
const char* const kNames[] = {"Work", "work",         "Work ",           "Play",
                              "Mail", "M\xC3\xBCsic", "\xCE\x91\xCE\xB2"};
const char* const kEntries[] = {
    "a.exe",       "w.exe [WAIT]",       "d.exe [DELAY 1]",
    "[MIN] m.exe", "C:\\A+TOOLS\\x.exe", "https://example.org/?q=a+today"};

std::string PickName(FuzzedDataProvider& data) {
  return kNames[data.ConsumeIntegralInRange<std::size_t>(0, std::size(kNames) - 1)];
}

// LAUNCHOR_FUZZ_TRACE=1 prints the steps of an input and the finding, to replay one by hand.
bool Tracing() {
  static const bool tracing = std::getenv("LAUNCHOR_FUZZ_TRACE") != nullptr;
  return tracing;
}
void Trace(const std::string& what) {
  if (Tracing()) std::fprintf(stderr, "%s\n", what.c_str());
}
void Expect(bool condition, const std::string& what) {
  if (!condition) Trace("FINDING: " + what);
  Check(condition);
}

// A group name as every part of the program compares them.
std::string NameKey(std::string_view name) { return UpperCase(Trim(name)); }

// The program and its services, started anew on the same disk and registry.
struct RunningProgram {
  fakes::ProgramFakes fakes;
  fakes::FakeView view{fakes.log};
  Controller controller{fakes.Services(), view};
};

class World {
 public:
  explicit World(FuzzedDataProvider& data) : m_data(data) {}

  void Run() {
    WriteTreeFile();
    WriteKeysFile();
    for (int i = 0; i < 3; ++i) {
      if (m_data.ConsumeBool()) {
        LogonRuns(m_registry, kExecutable).SetRunAtLogon(PickName(m_data), true);
      }
    }
    Start();
    for (int step = 0; step < 40 && m_data.remaining_bytes() > 0; ++step) {
      const Before before = Look();
      m_kinds.clear();
      m_reloads = m_program->view.reloaded;
      m_writtenDuringSave.reset();
      const bool halfOnDisk = m_writerDone.has_value() && !m_writerFresh;
      Step(0);
      Check(before);
      CheckBytesKept(before, halfOnDisk);
      m_started = false;
      for (std::string& path : m_lockedForAMoment) m_program->fakes.files.unreadable.erase(path);
      m_lockedForAMoment.clear();
      // The writer of a half-written file finishes after the step that follows it.
      if (m_writerDone && !std::exchange(m_writerFresh, false)) {
        Files().files[kTreeFile] = *std::exchange(m_writerDone, std::nullopt);
        Files().beingWritten.clear();
      }
    }
  }

 private:
  enum class Kind { Remove, Rename, Shortcut, LogonRun, HandKeys, HandTree };

  struct Before {
    std::optional<std::string> tree;  // the tree file's text
    std::set<std::string> keys;       // groups with a shortcut in the keys file
    std::set<std::string> logons;     // groups run at logon
    bool keysReadable = true;
    std::optional<std::string> treeBytes;  // the tree file as it is on disk
  };

  fakes::FakeFileSystem& Files() { return m_program->fakes.files; }
  Controller& Program() { return m_program->controller; }
  fakes::FakeDesktop& FakeDesktopOf() { return m_program->fakes.desktop; }

  // A new program on the disk and registry the last one left.
  void Start() {
    std::map<std::string, std::string> disk;
    std::map<std::string, std::set<std::string>> replaced;
    if (m_program) {
      disk = std::move(m_program->fakes.files.files);
      m_registry.logonStarts = m_program->fakes.registry.logonStarts;
      replaced = std::move(m_program->fakes.files.replacedWith);
    } else {
      disk = std::move(m_disk);
    }
    m_program = std::make_unique<RunningProgram>();
    m_program->fakes.files.files = std::move(disk);
    m_program->fakes.files.replacedWith = std::move(replaced);
    if (m_writerDone) m_program->fakes.files.beingWritten.insert(kTreeFile);
    m_program->fakes.registry.logonStarts = m_registry.logonStarts;
    m_program->fakes.windows.windows[fakes::kMainWindow].enabled = true;
    // A program of an entry runs already, for Arrange group to find and Close group to close.
    m_program->fakes.desktop.programs[9] = "C:\\Apps\\m.exe";
    m_program->fakes.desktop.Show(0x90, 9, {{0, 0, 100, 100}, WindowShow::Normal});
    m_created.clear();
    m_started = true;
    // What the start reads is the program's: a part it cannot load it keeps beside the file.
    if (const auto text = TreeFileText(); text && !m_writerDone) m_seen.insert(*text);
    try {
      Program().StartUp("Launchor.exe -m");
    } catch (const std::exception&) {
    }
  }

  std::optional<std::string> TreeFileText() {
    const auto found = Files().files.find(kTreeFile);
    if (found == Files().files.end()) return std::nullopt;
    return DecodeFileText(std::string_view(found->second), Files().CodePage());
  }

  // A tree file as a person or a sync tool leaves it.
  void WriteTreeFile() {
    std::string text;
    const int groups = m_data.ConsumeIntegralInRange(0, 4);
    for (int i = 0; i < groups; ++i) {
      const std::string name = PickName(m_data);
      text += name + "\r\n";
      const int entries = m_data.ConsumeIntegralInRange(0, 2);
      for (int e = 0; e < entries; ++e) {
        text += "\t";
        text += kEntries[m_data.ConsumeIntegralInRange<std::size_t>(0, std::size(kEntries) - 1)];
        text += "\r\n";
      }
    }
    if (m_data.ConsumeIntegralInRange(0, 9) == 0) text += "\t\t\tdeeper than the line before\r\n";
    std::string bytes;
    switch (m_data.ConsumeIntegralInRange(0, 5)) {
      case 0:
        bytes = std::string(kUtf8ByteOrderMark) + text;
        break;
      case 1:
      case 2:
        bytes = Utf16Bytes(text, m_data.ConsumeBool());
        break;
      default:
        bytes = text;
        break;
    }
    Trace("tree file written: " + text);
    auto& disk = m_program ? Files().files : m_disk;
    switch (m_data.ConsumeIntegralInRange(0, 9)) {
      case 0:
        disk.erase(kTreeFile);  // moved aside by a sync tool
        break;
      case 1:
        disk[kTreeFile].clear();  // written empty, to be filled in a moment
        break;
      default:
        disk[kTreeFile] = bytes;
    }
  }

  void WriteKeysFile() {
    std::string text = "; my keys\r\n";
    const char* const keys[] = {"Ctrl+Alt+W", "Ctrl+Alt+P", "Ctrl+Shift+F5", "Alt+F9"};
    for (const char* combination : keys) {
      if (m_data.ConsumeBool())
        text += std::string(combination) + " = " + PickName(m_data) + "\r\n";
    }
    if (m_data.ConsumeBool()) text += "menu = Ctrl+Alt+L\r\n";
    if (m_data.ConsumeBool()) text += "not a shortcut\r\n";
    Trace("keys file written: " + text);
    auto& disk = m_program ? Files().files : m_disk;
    disk[kKeysFile] = m_data.ConsumeIntegralInRange(0, 4) == 0 ? Utf16Bytes(text, false) : text;
  }

  static std::string Utf16Bytes(std::string_view text, bool bigEndian) {
    std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
    for (const char16_t unit : Utf16FromUtf8(text)) {
      const char high = static_cast<char>(unit >> 8), low = static_cast<char>(unit & 0xFF);
      bytes += bigEndian ? high : low;
      bytes += bigEndian ? low : high;
    }
    return bytes;
  }

  // Picks a node of the tree, or none.
  // The node at a place in tree order; null past the end.
  TreeNode* NodeAt(int index) {
    TreeNode* node = Program().Tree().First();
    for (int i = 0; i < index && node != nullptr; ++i) node = GroupTree::Next(node);
    return node;
  }

  // Picks a node of the tree, or none.
  void Select() {
    const int index =
        m_data.ConsumeIntegralInRange(-1, static_cast<int>(Program().Tree().Count()) - 1);
    Program().Tree().SetSelected(index < 0 ? nullptr : NodeAt(index));
  }

  TreeNode* AnyNode() {
    const int count = static_cast<int>(Program().Tree().Count());
    return count == 0 ? nullptr : NodeAt(m_data.ConsumeIntegralInRange(0, count - 1));
  }

  // The program's next box and dialog: answered either way, and maybe something else happens
  // while it is open.
  void Answers(int depth) {
    fakes::ProgramFakes& f = m_program->fakes;
    f.windows.answer = m_data.ConsumeBool() ? BoxAnswer::Yes : BoxAnswer::No;
    f.dialogs.answers.clear();
    for (int i = 0; i < 2; ++i) {
      if (m_data.ConsumeBool()) {
        f.dialogs.answers.push_back(PickName(m_data));
      } else {
        f.dialogs.answers.push_back(std::nullopt);
      }
    }
    f.dialogs.shortcutReplies.clear();
    if (m_data.ConsumeBool()) {
      fakes::FakeDialogSystem::ShortcutReply reply;
      reply.answer = m_data.ConsumeBool() ? ShortcutAnswer::Ok : ShortcutAnswer::Remove;
      const Key keys[] = {Key::None, Key::W, Key::P, Key::F5};
      reply.keys = {keys[m_data.ConsumeIntegralInRange(0, 3)], kSsCtrl | kSsAlt};
      reply.menuKeys = {keys[m_data.ConsumeIntegralInRange(0, 3)], kSsCtrl | kSsAlt};
      for (int i = 0; i < 3; ++i) reply.removeStrays.push_back(m_data.ConsumeBool());
      f.dialogs.shortcutReplies.push_back(reply);
    }
    // Every started program ends after a while, so that a waited start ends.
    for (NativeHandle i = 0; i < 4; ++i) {
      f.pump.EndProcessAt(f.shell.nextProcess + i, f.clock.now + 50 * (i + 1));
    }
    if (depth == 0 && m_data.ConsumeIntegralInRange(0, 3) == 0) {
      std::function<void()> inner = [this, depth] {
        const auto& boxes = m_program->fakes.windows.boxes;
        Trace("  while open: " + (boxes.empty() ? std::string("a dialog") : boxes.back().text));
        Step(depth + 1);
      };
      if (m_data.ConsumeBool()) {
        f.windows.whileBoxOpen = inner;
      } else {
        f.dialogs.whileOpen = [inner, fired = false]() mutable {
          if (fired) return;
          fired = true;
          inner();
        };
      }
    } else {
      f.windows.whileBoxOpen = nullptr;
      f.dialogs.whileOpen = nullptr;
    }
  }

  void Step(int depth) {
    if (m_program->fakes.application.Terminated()) {
      // Inside a box of the program that ended, nothing more happens to it.
      if (depth == 0) Start();
      return;
    }
    Answers(depth);
    Controller& program = Program();
    try {
      const int action = m_data.ConsumeIntegralInRange(0, 27);
      Trace(std::string(static_cast<std::size_t>(depth) * 2, ' ') + "step " +
            std::to_string(action) + " selected [" +
            (program.Tree().Selected() ? program.Tree().Selected()->Text() : "") + "]");
      switch (action) {
        case 0:
          Select();
          break;
        case 1: {
          const std::size_t before = program.Tree().Count();
          program.AddGroup();
          const TreeNode* selected = program.Tree().Selected();
          if (program.Tree().Count() > before && selected != nullptr && selected->Level() == 0) {
            m_created.insert(NameKey(selected->Text()));
          }
          break;
        }
        case 2:
          m_kinds.insert(Kind::Remove);
          program.RemoveGroup();
          break;
        case 3: {
          m_kinds.insert(Kind::Rename);
          const TreeNode* selected = program.Tree().Selected();
          const std::string before = selected != nullptr ? selected->Text() : std::string();
          program.RenameGroup();
          selected = program.Tree().Selected();
          if (selected != nullptr && selected->Level() == 0 && selected->Text() != before) {
            m_created.insert(NameKey(selected->Text()));
          }
          break;
        }
        case 4:
          program.AddEntry();
          break;
        case 5:
          // The entry commands run as the window offers them: only on an entry.
          if (program.MenuState().entryCommands) program.CutEntry();
          break;
        case 6:
          program.PasteEntry();
          break;
        case 7:
          if (program.MenuState().entryCommands) program.EditEntry();
          break;
        case 8:
          program.MoveNode(AnyNode(), AnyNode());
          break;
        case 9:
          m_kinds.insert(Kind::LogonRun);
          program.ToggleRunAtLogon();
          break;
        case 10:
          m_kinds.insert(Kind::Shortcut);
          program.EditShortcutKeys();
          break;
        case 11:
          program.FollowTreeFile();
          break;
        case 12:
          program.SaveChanges();
          break;
        case 13: {
          std::string reason;
          program.SaveForSessionEnd(reason);
          break;
        }
        case 14:
          program.RunTrayGroup(PickName(m_data));
          break;
        case 15:
          program.ExecuteGroup();
          break;
        case 16:
          m_kinds.insert(Kind::HandTree);
          WriteTreeFile();
          break;
        case 17:
          m_kinds.insert(Kind::HandKeys);
          WriteKeysFile();
          break;
        case 18: {
          // Another program holds the file for a moment: an indexer, a virus scanner.
          const std::string path = m_data.ConsumeBool() ? kTreeFile : kKeysFile;
          Files().unreadable.insert(path);
          m_lockedForAMoment.push_back(path);
          break;
        }
        case 19: {
          const KeyCombination keys[] = {
              {Key::W, kSsCtrl | kSsAlt}, {Key::P, kSsCtrl | kSsAlt}, {Key::L, kSsCtrl | kSsAlt}};
          m_program->fakes.hotKeys.Press(keys[m_data.ConsumeIntegralInRange(0, 2)]);
          break;
        }
        case 20:
          // The user ends the program and starts it again.
          program.Exit();
          if (depth == 0) Start();
          break;
        case 21:
          program.ArrangeGroup();
          break;
        case 22: {
          // The running program's window closes when asked, or stays (it asks whether to save):
          // the closing waits its 10 s and names it in a box, while steps may come meanwhile.
          // Or it asks a question, answered a while later, its window closing or staying; or it
          // is a console's, never asked and named as left open.
          fakes::FakeDesktop& desktop = FakeDesktopOf();
          desktop.refusesClose.clear();
          desktop.asksOnClose.clear();
          const int answer = m_data.ConsumeIntegralInRange(0, 4);
          if (answer == 1) desktop.refusesClose.push_back(0x90);
          if (answer == 2 || answer == 3) {
            desktop.asksOnClose.push_back(0x90);
            const std::uint32_t later = m_data.ConsumeIntegralInRange<std::uint32_t>(0, 30000);
            m_program->fakes.pump.Post(m_program->fakes.clock.now + later,
                                       [&desktop, closes = answer == 2] {
                                         if (desktop.Find(0x90) != nullptr) {
                                           desktop.Answer(0x90, closes);
                                         }
                                       });
          }
          if (fakes::FakeDesktop::Window* window = desktop.Find(0x90)) {
            window->facts.kind = answer == 4 ? WindowKind::Console : WindowKind::Program;
          }
          program.CloseGroup();
          break;
        }
        case 24: {
          // What a disk that failed part-way leaves: bytes of no kind.
          m_kinds.insert(Kind::HandTree);
          const std::string garbage =
              m_data.ConsumeBytesAsString(m_data.ConsumeIntegralInRange<std::size_t>(1, 64));
          Trace("tree file of garbage, " + std::to_string(garbage.size()) + " bytes");
          Files().files[kTreeFile] = garbage;
          break;
        }
        case 25: {
          // A run of NULs where a crash during a sync stopped, the rest of the file behind it.
          m_kinds.insert(Kind::HandTree);
          std::string& bytes = Files().files[kTreeFile];
          const std::size_t at = m_data.ConsumeIntegralInRange<std::size_t>(0, bytes.size());
          bytes.insert(at, m_data.ConsumeIntegralInRange<std::size_t>(1, 8), '\0');
          if (m_data.ConsumeBool()) bytes += PickName(m_data) + "\r\n\ta.exe\r\n";
          Trace("tree file cut by NULs at " + std::to_string(at));
          break;
        }
        case 26: {
          // Another program writes the tree file anew and holds it, part of it on disk, until
          // the step after this one is over.
          if (m_writerDone) break;
          m_kinds.insert(Kind::HandTree);
          WriteTreeFile();
          const auto found = Files().files.find(kTreeFile);
          if (found == Files().files.end() || found->second.empty()) break;
          m_writerDone = found->second;
          m_writerFresh = true;
          found->second.resize(
              m_data.ConsumeIntegralInRange<std::size_t>(0, found->second.size() - 1));
          Files().beingWritten.insert(kTreeFile);
          Trace("tree file half-written: " + std::to_string(found->second.size()) + " bytes");
          break;
        }
        case 27:
          // Another program writes the tree file after the save looked at it, before its swap.
          Files().beforeSwap = [this] {
            WriteTreeFile();
            if (const auto found = Files().files.find(kTreeFile); found != Files().files.end()) {
              m_writtenDuringSave = found->second;
            }
          };
          program.SaveChanges();
          Files().beforeSwap = nullptr;
          break;
        default:
          Select();
          if (program.MenuState().entryCommands) program.CopyEntry();
          break;
      }
    } catch (const std::exception&) {
      // Raised errors are the program's boxes; the step is over.
    }
  }

  // The group names a file's text holds.
  // The group names a file's text holds, as the program reads them; whole when it loads
  // without an error.
  std::set<std::string> NamesIn(const std::string& bytes, bool* whole = nullptr,
                                bool decode = true) {
    std::set<std::string> names;
    const std::string text =
        decode ? DecodeFileText(std::string_view(bytes), Files().CodePage()) : bytes;
    try {
      ForEachTreeLine(text, [&](std::size_t level, std::string_view line) {
        if (level == 0) names.insert(NameKey(line));
      });
      if (whole != nullptr) *whole = true;
    } catch (const std::exception&) {
      if (whole != nullptr) *whole = false;
    }
    return names;
  }

  std::set<std::string> KeyGroups(bool& readable) {
    std::set<std::string> groups;
    std::string text;
    readable = Files().unreadable.count(kKeysFile) == 0;
    const auto found = Files().files.find(kKeysFile);
    if (found == Files().files.end()) return groups;
    text = DecodeFileText(std::string_view(found->second), Files().CodePage());
    for (const GroupShortcut& shortcut : ReadShortcuts(text).shortcuts.groups) {
      groups.insert(NameKey(shortcut.group));
    }
    return groups;
  }

  std::set<std::string> LogonGroups() {
    std::set<std::string> groups;
    for (const std::string& group : LogonRuns(m_program->fakes.registry, kExecutable).Groups()) {
      groups.insert(NameKey(group));
    }
    return groups;
  }

  Before Look() {
    Before before;
    before.tree = TreeFileText();
    before.keys = KeyGroups(before.keysReadable);
    before.logons = LogonGroups();
    if (const auto found = Files().files.find(kTreeFile); found != Files().files.end()) {
      before.treeBytes = found->second;
    }
    return before;
  }

  void Check(const Before& before) {
    // Where a group can be found: the tree file, the program's tree, a copy kept beside the file.
    std::set<std::string> found;
    for (const auto& [path, bytes] : Files().files) {
      if (path.rfind(kFolder, 0) == 0 && path.size() > 4 &&
          SameText(std::string_view(path).substr(path.size() - 4), ".LNR")) {
        found.merge(NamesIn(bytes));
      } else if (path == std::string(kTreeFile) + ".bak") {
        found.merge(NamesIn(bytes));
      }
    }
    std::set<std::string> inTree;
    for (const TreeNode* group = Program().Tree().First(); group != nullptr;
         group = group->NextSibling()) {
      inTree.insert(NameKey(group->Text()));
    }
    found.insert(inTree.begin(), inTree.end());
    const bool reloaded = m_started || m_program->view.reloaded != m_reloads;
    if (Tracing()) {
      std::string seen = "  found:";
      for (const std::string& name : found) seen += " [" + name + "]";
      seen += Program().Modified() ? " (modified)" : "";
      seen += reloaded ? " (reloaded)" : "";
      for (const auto& [path, bytes] : Files().files) {
        seen += "\n  file " + path + " (" + std::to_string(bytes.size()) +
                " bytes): " + DecodeFileText(std::string_view(bytes), Files().CodePage());
      }
      seen += "\n  tree: " + TreeText(Program().Tree());
      Trace(seen);
    }
    // A version of the tree file the program never read nor wrote is another program's: the
    // program may replace it only after keeping it beside.
    const std::optional<std::string> tree = TreeFileText();
    if (before.tree && tree != before.tree && !m_kinds.count(Kind::HandTree) &&
        !m_seen.count(*before.tree)) {
      for (const std::string& name : NamesIn(*before.tree, nullptr, false)) {
        Expect(found.count(name) != 0, "the hand-written group " + name + " is lost");
      }
    }
    if (tree && (reloaded || !m_kinds.count(Kind::HandTree))) m_seen.insert(*tree);
    if (m_kinds.count(Kind::Remove) || m_kinds.count(Kind::Rename)) {
      // What the user removed or renamed in the program is theirs to lose.
      std::erase_if(m_created, [&](const std::string& name) { return inTree.count(name) == 0; });
    }
    for (const std::string& name : m_created) {
      Expect(found.count(name) != 0, "the program's group " + name + " is lost");
    }
    if (!Program().Modified()) m_created.clear();

    // Only the user's commands remove a key or a logon run; the key dialog removes strays of both.
    const auto droppedFairly = [&](const std::string&) {
      return m_kinds.count(Kind::Remove) || m_kinds.count(Kind::Rename) ||
             m_kinds.count(Kind::Shortcut);
    };
    bool keysReadable = true;
    const std::set<std::string> keys = KeyGroups(keysReadable);
    if (before.keysReadable && keysReadable && !m_kinds.count(Kind::Shortcut) &&
        !m_kinds.count(Kind::HandKeys)) {
      for (const std::string& name : before.keys) {
        Expect(keys.count(name) != 0 || droppedFairly(name),
               "the shortcut of " + name + " is lost");
      }
    }
    if (!m_kinds.count(Kind::LogonRun)) {
      const std::set<std::string> logons = LogonGroups();
      for (const std::string& name : before.logons) {
        Expect(logons.count(name) != 0 || droppedFairly(name),
               "the logon run of " + name + " is lost");
      }
    }
  }

  // Whether some file beside the program holds exactly these bytes: the tree file or a copy.
  bool KeptSomewhere(const std::string& bytes) {
    for (const auto& [path, held] : Files().files) {
      if (path.rfind(kFolder, 0) == 0 && held == bytes) return true;
    }
    return false;
  }

  // Bytes of the tree file that only its writer had: a file of bytes no text holds that another
  // program wrote, and a version written during a save, are kept whole; half of a file that its
  // writer still holds is never loaded.
  void CheckBytesKept(const Before& before, bool halfOnDisk) {
    const auto& written = Files().replacedWith[kTreeFile];
    if (before.treeBytes && HoldsBytesNoTextHolds(*before.treeBytes) &&
        !m_kinds.count(Kind::HandTree) && written.count(*before.treeBytes) == 0) {
      Expect(KeptSomewhere(*before.treeBytes), "a tree file of bytes no text holds is lost");
    }
    // The same bytes written again are the version the save looked at.
    if (m_writtenDuringSave && m_writtenDuringSave != before.treeBytes) {
      Expect(KeptSomewhere(*m_writtenDuringSave), "the version written during a save is lost");
    }
    if (halfOnDisk && !m_kinds.count(Kind::HandTree)) {
      // A program started in this step did nothing but read the file.
      Expect(m_started ? Program().Tree().Count() == 0 : m_program->view.reloaded == m_reloads,
             "a half-written tree file was loaded");
    }
  }

  FuzzedDataProvider& m_data;
  std::unique_ptr<RunningProgram> m_program;
  std::map<std::string, std::string> m_disk;  // before the first start
  fakes::FakeRegistry m_registry;
  std::set<std::string> m_seen;     // the tree file's texts the program read or wrote
  std::set<std::string> m_created;  // groups the program made and has not saved
  std::set<Kind> m_kinds;           // what the user did in this step
  std::vector<std::string> m_lockedForAMoment;
  int m_reloads = 0;
  bool m_started = false;
  // A half-written tree file's whole bytes, which its writer puts on disk after the step that
  // follows the one that began it (fresh: that step has not come yet).
  std::optional<std::string> m_writerDone;
  bool m_writerFresh = false;
  std::optional<std::string> m_writtenDuringSave;
};

}  // namespace
}  // namespace launchor::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider provider(data, size);
  launchor::fuzz::World(provider).Run();
  return 0;
}
