// The message catalogue: each message's number beside its text.
#include "app/messages.hpp"

#include <array>
#include <string_view>

namespace launchor {

namespace {

// One row of the table: the number a box shows and its text. The view points at a string literal,
// which lives as long as the program, so a row owns nothing and the whole table can be built and
// checked at compile time.
struct CatalogueEntry {
  MessageNo number;
  std::string_view text;
};

// The array's length is deduced from its rows, which is why each row spells out its type. Each %s
// is a place for one argument, to be given by the caller in the order of the text:
// kMsgKeptDiskVersion takes first the file's name, then the name of the kept copy. Nothing here
// checks the callers' arguments, so a text that gains, loses or reorders a %s needs every call
// with that number changed as well.
constexpr std::array kCatalogue = {
    CatalogueEntry{kMsgRemoveGroup, "Remove %s %s ?"},
    CatalogueEntry{kMsgNoSelection, "No entry has been selected !"},
    CatalogueEntry{kMsgEntryNotCreated, "An entry couldn't be created !"},
    CatalogueEntry{kMsgEmptyTree, "The list doesn't contain any entries !"},
    CatalogueEntry{kMsgCouldNotExecute, "%s could not be executed !"},
    CatalogueEntry{kMsgExported, "Group was exported to %s ! "},
    CatalogueEntry{kMsgNoFiles, "No files found !"},
    CatalogueEntry{kMsgLinkStored, "Created link was stored in %s"},
    CatalogueEntry{kMsgNotFound, "%s was not found !"},
    CatalogueEntry{kMsgNoUnicodeName, "%s cannot be stored: its name is not valid Unicode !"},
    CatalogueEntry{kMsgNoLogonName,
                   "%s cannot run at logon: its name cannot be passed on a command line !"},
    CatalogueEntry{kMsgLogonRunFailed,
                   "The logon run of %s could not be changed in the registry !"},
    CatalogueEntry{kMsgStartWithWindowsFailed,
                   "Starting with Windows could not be changed in the registry !"},
    CatalogueEntry{kMsgStartWithWindowsTooLong,
                   "Launchor cannot start with Windows from here: its command line would be too "
                   "long !"},
    CatalogueEntry{kMsgReloadFailed,
                   "%s changed on disk and could not be loaded (%s) ! Launchor keeps the groups it "
                   "shows and leaves the file as it is until they are changed."},
    CatalogueEntry{kMsgKeptDiskVersion,
                   "%s was changed on disk while the window had changes of its own: the file as it "
                   "was on disk is kept as %s"},
    CatalogueEntry{kMsgDiskVersionNotKept,
                   "%s was changed on disk and could not be kept as %s: the window's changes are "
                   "not saved !"},
    CatalogueEntry{
        kMsgNoSafetyCopy,
        "%s is not saved: its safety copy %s could not be written after a failed load !"},
    CatalogueEntry{kMsgSubstFailed, "Drive %s could not be substituted for %s !"},
    CatalogueEntry{kMsgFileUnreadable, "%s could not be read !"},
    CatalogueEntry{kMsgShortcutNeedsCtrlOrAlt,
                   "%s cannot be a shortcut key: it needs Ctrl or Alt, or is a function key other "
                   "than F12 !"},
    CatalogueEntry{kMsgShortcutF12, "%s cannot be a shortcut key: F12 belongs to debuggers !"},
    CatalogueEntry{kMsgShortcutTheSystems,
                   "%s cannot be a shortcut key: Windows keeps it for itself !"},
    CatalogueEntry{kMsgShortcutTaken, "%s is already the shortcut key of %s !"},
    CatalogueEntry{kMsgShortcutHeldElsewhere,
                   "%s cannot be a shortcut key: another program holds it !"},
    CatalogueEntry{kMsgShortcutsUnreadable,
                   "These lines of %s could not be read and are left out: %s"},
    CatalogueEntry{kMsgNoShortcutName,
                   "%s cannot have a desktop shortcut: its name cannot be passed on a command "
                   "line !"},
    CatalogueEntry{kMsgReplaceShortcut, "The desktop has a shortcut %s already. Replace it ?"},
    CatalogueEntry{kMsgShortcutFailed, "The desktop shortcut %s could not be created !"},
    CatalogueEntry{kMsgNoWindowsToCapture, "No window of another program is open to capture !"},
    CatalogueEntry{kMsgChangedUnreadable,
                   "%s changed on disk and cannot be read now: the window's changes are not saved, "
                   "so that the file is not replaced unseen !"},
    CatalogueEntry{kMsgShortcutsNotWritten,
                   "%s could not be read: the shortcut keys are not changed !"},
    CatalogueEntry{kMsgNotClosed,
                   "%s did not close ! A program may be asking whether to save, or run as "
                   "administrator."},
    CatalogueEntry{kMsgUnknownSwitch,
                   "%s is not a switch of Launchor ! Launchor -? lists its switches."},
    CatalogueEntry{kMsgNameMissing, "%s needs the name of a group !"},
    CatalogueEntry{kMsgRunsAsAdministrator,
                   "Launchor runs already as administrator on %s: open its window from its tray "
                   "icon !"},
    CatalogueEntry{kMsgLeftOpen,
                   "%s left for you to close: Launchor does not close a console window, which "
                   "would end its programs unasked, nor an Explorer window that shows other "
                   "folders too."},
    CatalogueEntry{kMsgNotText,
                   "%s holds bytes that are not text: the groups show what could be read, and "
                   "the whole file is kept as %s before the first save over it !"},
    CatalogueEntry{kMsgNotTextNotKept,
                   "%s holds bytes that are not text and could not be kept as %s: the window's "
                   "changes are not saved !"},
    CatalogueEntry{kMsgCannotOpenFile, "Cannot open file %s"},
};

// The box shows the message's number: the table's order is the numbering.
constexpr bool NumberedInOrder() {
  for (std::size_t i = 0; i < kCatalogue.size(); ++i) {
    // Rows count from 0 and numbers from 1: the row at index 8 must carry 9, kMsgNotFound. A row
    // left out, doubled or swapped fails at the first place where the two differ.
    if (kCatalogue[i].number != static_cast<int>(i) + 1) return false;
  }
  return true;
}
// MessageText finds a text by position alone, so a row out of place would show the wrong words
// under a right number. The build stops here instead.
static_assert(NumberedInOrder(), "each message stands at its number's place");
// The order check alone would pass a table cut short at its end; this one ties the last row to the
// last number. A message added at the end therefore needs its number named here too.
static_assert(kCatalogue.back().number == kMsgCannotOpenFile, "every number has its text");

}  // namespace

// Turns the compile-time views into the strings that callers take by reference. The vector is
// static, so references to it and to its texts stay good after the call.
const std::vector<std::string>& MessageCatalogue() {
  // Filled once, on the first call, and constant from then on; the language makes that first
  // filling safe even when threads call together.
  static const std::vector<std::string> catalogue = [] {
    std::vector<std::string> texts;
    // Copied in table order, so the checked numbering holds for the vector as well: number n is at
    // index n - 1.
    for (const CatalogueEntry& entry : kCatalogue) texts.emplace_back(entry.text);
    return texts;
  }();
  return catalogue;
}

const std::string& MessageText(MessageNo messageNo) {
  // The number 9 reads index 8, "%s was not found !". A number outside the catalogue throws
  // std::out_of_range: 0 wraps around to the largest index, which at() refuses just as it does one
  // past the end.
  return MessageCatalogue().at(static_cast<std::size_t>(messageNo) - 1);
}

// Hands over the number and the arguments, not a finished text. It returns nothing, so it suits
// messages that only inform; a question such as kMsgRemoveGroup needs a call whose answer the
// caller can read.
void Tell(MessageBoxes& messages, MessageNo messageNo, std::initializer_list<FormatArg> args) {
  messages.Execute(MsgType::Exclamation, 0, messageNo, args);
}

}  // namespace launchor
