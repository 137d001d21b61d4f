#pragma once

#include <functional>
#include <deque>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "platform/instance.hpp"
#include "platform/text.hpp"
#include "platform/unicode.hpp"
#include "ui/controls.hpp"
#include "ui/dialogs.hpp"

// The headless window system: controls keep their state in the component layer, so this side
// hands out handles, measures text as a fixed-pitch font would, and records what the program
// asked of the screen.
namespace launchor::fakes {

class FakeControlHost final : public IControlHost {
 public:
  explicit FakeControlHost(NativeHandle firstHandle = 0x200) : m_next(firstHandle) {}

  std::map<NativeHandle, Control*> controls;
  std::vector<std::string> calls;  // centre, front, focus, tree changes, tooltips
  Size screen{1280, 1024};
  static constexpr int kCharWidth = 6;
  static constexpr int kLineHeight = 13;

  NativeHandle CreateControl(Control& control) override {
    controls[m_next] = &control;
    return m_next++;
  }
  void DestroyControl(Control& control) override { controls.erase(control.Handle()); }
  void ControlChanged(Control& control, ControlChange change) override {
    if (change == ControlChange::ToolTips && control.Kind() == ControlKind::TreeView) {
      const bool on = static_cast<const TreeView&>(control).ToolTips();
      calls.push_back("tooltips " + control.Name() + (on ? " on" : " off"));
    }
  }
  // A control without its window has no font yet, and measures nothing.
  Size TextExtent(const Control& control, const std::string& text) override {
    if (control.Handle() == 0) return {};
    return {static_cast<int>(text.size()) * kCharWidth, kLineHeight};
  }
  void CenterOnScreen(Form& form) override { calls.push_back("center " + form.Name()); }
  void BringToFront(Form& form) override { calls.push_back("front " + form.Name()); }
  void Focus(Control& control) override { calls.push_back("focus " + control.Name()); }
  void TreeChanged(TreeView&, TreeChange change, TreeNode*) override {
    calls.push_back("tree " + std::to_string(static_cast<int>(change)));
  }
  Size ScreenSize() override { return screen; }
  // A menu from the keyboard opens at this point, whatever the control.
  Point keyboardMenuPoint{40, 60};
  Point KeyboardMenuPoint(Control&) override { return keyboardMenuPoint; }
  // The tree's rows, one per shown node, kRowHeight pixels each from the top; the whole row counts.
  static constexpr int kRowHeight = 16;
  TreeNode* NodeAt(TreeView& view, int, int y) override {
    if (y < 0) return nullptr;
    int row = y / kRowHeight;
    for (TreeNode* node = view.Items.First(); node != nullptr; node = NextShown(node)) {
      if (row-- == 0) return node;
    }
    return nullptr;
  }
  // The middle of the row that shows the node.
  static int RowOf(TreeView& view, const TreeNode* node) {
    int row = 0;
    for (TreeNode* at = view.Items.First(); at != node; at = NextShown(at)) ++row;
    return row * kRowHeight + kRowHeight / 2;
  }

  // The control of that name, for the tests' checks.
  Control* Find(const std::string& name) const {
    for (const auto& [handle, control] : controls) {
      if (control->Name() == name) return control;
    }
    return nullptr;
  }

 private:
  static TreeNode* NextShown(const TreeNode* node) {
    if (node->Expanded() && node->HasChildren()) return node->FirstChild();
    for (; node != nullptr; node = node->Parent()) {
      if (node->NextSibling() != nullptr) return node->NextSibling();
    }
    return nullptr;
  }

  NativeHandle m_next;
};

// Instance keys held by "other processes": a claim of a held key fails. A file's key is its
// path in ASCII capitals unless a test gives it another.
class FakeInstanceLock final : public IInstanceLock {
 public:
  std::map<std::string, std::string> fileKeys;
  std::map<std::string, bool> heldElsewhere;
  // Keys held by a copy whose lock this one may not open (one that runs as administrator).
  std::set<std::string> heldOutOfReach;
  // The holder shows its window when asked.
  bool holderAnswers = true;
  std::vector<std::string> activations;
  std::function<void()> onActivate;
  std::string claimed;

  std::string FileKey(const std::string& path) override {
    const auto found = fileKeys.find(path);
    return found != fileKeys.end() ? found->second : UpperCase(path);
  }
  LockClaim Claim(const std::string& key, std::function<void()> activate) override {
    if (heldOutOfReach.count(key) != 0) return LockClaim::HeldOutOfReach;
    if (heldElsewhere[key]) return LockClaim::Held;
    claimed = key;
    onActivate = std::move(activate);
    return LockClaim::Claimed;
  }
  bool ActivateHolder(const std::string& key) override {
    activations.push_back(key);
    return holderAnswers;
  }
};

// Dialogs a test answers in advance: each input box takes the next text (nullopt: Cancel), each
// file dialog the next list of files (nullopt: Cancel). What they were opened with is kept.
class FakeDialogSystem final : public IDialogSystem {
 public:
  struct Query {
    NativeHandle owner;
    std::string caption, prompt, value;
  };
  std::deque<std::optional<std::string>> answers;
  std::deque<std::optional<std::vector<std::string>>> choices;
  std::vector<Query> queries;
  std::vector<OpenDialogSetup> opened;
  // Each shortcut dialog takes the next reply (none: Cancel) and keeps what it was shown.
  struct ShortcutReply {
    ShortcutAnswer answer = ShortcutAnswer::Ok;
    KeyCombination keys;
    KeyCombination menuKeys;
    std::vector<bool> removeStrays = {};  // the strays checked, from the first
  };
  std::deque<std::optional<ShortcutReply>> shortcutReplies;
  std::vector<ShortcutDialogSetup> shortcutDialogs;
  // Each capture dialog takes the next boxes to leave checked (none: Cancel) and keeps its rows.
  std::deque<std::optional<std::vector<bool>>> captureReplies;
  std::vector<std::vector<CaptureRow>> captureDialogs;
  // Runs while a dialog is open, as a message of another window would.
  std::function<void()> whileOpen;

  bool InputQuery(NativeHandle owner, const std::string& caption, const std::string& prompt,
                  std::string& value) override {
    queries.push_back({owner, caption, prompt, value});
    if (whileOpen) whileOpen();
    const std::optional<std::string> answer = Next(answers);
    if (!answer) return false;
    value = FirstCharacters(*answer, kInputQueryMaxLength);
    return true;
  }
  bool OpenFiles(NativeHandle, const OpenDialogSetup& setup,
                 std::vector<std::string>& files) override {
    opened.push_back(setup);
    if (whileOpen) whileOpen();
    const std::optional<std::vector<std::string>> choice = Next(choices);
    if (!choice) return false;
    files = *choice;
    return true;
  }
  ShortcutAnswer ShortcutQuery(NativeHandle, ShortcutDialogSetup& setup) override {
    shortcutDialogs.push_back(setup);
    if (whileOpen) whileOpen();
    const std::optional<ShortcutReply> reply = Next(shortcutReplies);
    if (!reply) return ShortcutAnswer::Cancel;
    if (reply->answer == ShortcutAnswer::Ok) {
      setup.keys = reply->keys;
      setup.menuKeys = reply->menuKeys;
      for (std::size_t i = 0; i < setup.removeStrays.size() && i < reply->removeStrays.size();
           ++i) {
        setup.removeStrays[i] = reply->removeStrays[i];
      }
    }
    return reply->answer;
  }
  bool CaptureQuery(NativeHandle, const std::vector<CaptureRow>& rows,
                    std::vector<bool>& checked) override {
    captureDialogs.push_back(rows);
    if (whileOpen) whileOpen();
    const std::optional<std::vector<bool>> reply = Next(captureReplies);
    if (!reply) return false;
    checked = *reply;
    return true;
  }

 private:
  template <typename T>
  static T Next(std::deque<T>& queue) {
    if (queue.empty()) return T{};  // an unanswered dialog is cancelled
    T next = std::move(queue.front());
    queue.pop_front();
    return next;
  }
};

}  // namespace launchor::fakes
