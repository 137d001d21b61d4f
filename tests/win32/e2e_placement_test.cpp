// A started program's window put where its entry asks ([AT x,y,w,h], [MIN], [MAX]), from outside:
// Launchor.exe runs a group of window probes, and each probe's window is asked where it stands,
// as its own process reads its placement. Also the elevated start ([ADMIN]), which Wine, having
// no elevation, simply starts, and a place that is not one. And the other way: windows of other
// programs captured through the real window into a group, which brings them back where they were.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <cwchar>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/placement_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/wide_text.hpp"
#include "win32/window_driver.hpp"
#include "win32/window_probe.hpp"
#include "win32/xdo.hpp"

namespace launchor::testing {
namespace {

// Generous: Wine starts a process in seconds when the machine is busy. The run itself ends at
// most 10 s after the last start, when the last window awaited has not come.
constexpr DWORD kRunDeadline = 40000;

TEST(Placement, WindowStandsWhereItsEntryAsks) {
  struct Case {
    const char* name;
    std::string modifiers;
    std::string words;  // the probe's, besides its title
    std::optional<Place> place;
    UINT show;
  } cases[] = {
      {"place", "[AT 100,120,300,200]", "", Place{100, 120, 300, 200}, SW_SHOWNORMAL},
      {"place, minimized", "[AT 200,150,320,240] [MIN]", "", Place{200, 150, 320, 240},
       SW_SHOWMINIMIZED},
      {"place, maximized", "[MAX] [AT 50,60,420,310]", "", Place{50, 60, 420, 310},
       SW_SHOWMAXIMIZED},
      {"minimized alone", "[MIN]", "", std::nullopt, SW_SHOWMINIMIZED},
      {"maximized alone", "[max]", "", std::nullopt, SW_SHOWMAXIMIZED},
      // A program that puts its window back where it saved it, right after showing it: the
      // entry's place wins.
      {"program moves its window after showing it", "[AT 300,200,350,250]", "move=600,500,200,150",
       Place{300, 200, 350, 250}, SW_SHOWNORMAL},
      // A program that answers nothing for a while once its window shows takes its place when it
      // answers again, after the run has ended.
      {"program busy right after showing its window", "[AT 160,110,300,200]", "busy=3000",
       Place{160, 110, 300, 200}, SW_SHOWNORMAL},
      // A program that takes its window's place and size from its start opens it where asked.
      {"program opens its window where its start says", "[AT 120,90,330,210]", "anysize",
       Place{120, 90, 330, 210}, SW_SHOWNORMAL},
  };
  int count = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    PlacementRun run;
    const std::string title = "Placed" + std::to_string(++count);
    run.RunGroup({run.Entry(c.modifiers, "title=" + title + " " + c.words)});
    const HWND window = PlacementRun::WaitWindow(title);
    ASSERT_NE(window, nullptr) << "the probe's window did not show";
    // The run ends once the window is placed and watched, or the wait is over.
    EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
    const std::optional<ProbePlacement> placement = PlacementOf(window);
    ASSERT_TRUE(placement.has_value()) << "the probe's window does not answer";
    EXPECT_EQ(placement->show, c.show) << Describe(placement);
    EXPECT_EQ(::IsIconic(window) != FALSE, c.show == SW_SHOWMINIMIZED);
    EXPECT_EQ(::IsZoomed(window) != FALSE, c.show == SW_SHOWMAXIMIZED);
    if (c.place) {
      const RECT asked = c.place->Rect();
      EXPECT_TRUE(::EqualRect(&placement->normal, &asked)) << Describe(placement);
    }
    if (c.words.starts_with("move=")) {
      EXPECT_TRUE(run.Recorded("moved", window).has_value()) << "the probe did not move its window";
    }
    if (c.words == "anysize") {
      EXPECT_EQ(run.Recorded("opened", window), "120 90 450 300");
    }
  }
}

// Two entries start the same program: each window goes where its own entry asks, however the
// windows come.
TEST(Placement, WindowsOfOneProgramEachGoWhereTheirEntryAsks) {
  const Place left{20, 30, 300, 220};
  const Place right{640, 420, 280, 200};
  PlacementRun run;
  run.RunGroup(
      {run.Entry(left.Modifier(), "title=Left"), run.Entry(right.Modifier(), "title=Right")});
  const HWND leftWindow = PlacementRun::WaitWindow("Left");
  const HWND rightWindow = PlacementRun::WaitWindow("Right");
  ASSERT_NE(leftWindow, nullptr);
  ASSERT_NE(rightWindow, nullptr);
  EXPECT_EQ(run.Program().WaitForExit(kRunDeadline), 0u);
  EXPECT_TRUE(Stands(PlacementOf(leftWindow), left.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(leftWindow));
  EXPECT_TRUE(Stands(PlacementOf(rightWindow), right.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(rightWindow));
}

// The middle program of three shows no window, and lives on: the others are placed all the same,
// and the run ends once the wait for the missing window is over, not before (no other entry's
// window is taken for it) and not long after.
TEST(Placement, WindowThatNeverComesHoldsNothingUp) {
  const Place first{40, 50, 300, 200};
  const Place last{500, 400, 260, 180};
  PlacementRun run;
  const DWORD start = ::GetTickCount();
  run.RunGroup({run.Entry(first.Modifier(), "title=First"),
                run.Entry("[AT 300,300,200,200]", "title=Missing nowindow life=20000"),
                run.Entry(last.Modifier(), "title=Last")});
  const HWND firstWindow = PlacementRun::WaitWindow("First");
  const HWND lastWindow = PlacementRun::WaitWindow("Last");
  ASSERT_NE(firstWindow, nullptr);
  ASSERT_NE(lastWindow, nullptr);
  const std::optional<DWORD> code = run.Program().WaitForExit(kRunDeadline);
  const DWORD took = ::GetTickCount() - start;
  EXPECT_EQ(code, 0u) << "the run did not end within " << kRunDeadline << " ms";
  // The missing window is awaited 10 s from its program's start, which came after this start.
  EXPECT_GE(took, 10000u) << "the run ended before the wait for the missing window was over";
  EXPECT_TRUE(Stands(PlacementOf(firstWindow), first.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(firstWindow));
  EXPECT_TRUE(Stands(PlacementOf(lastWindow), last.Rect(), SW_SHOWNORMAL))
      << Describe(PlacementOf(lastWindow));
}

// Wine has no elevation: the shell's "runas" starts the program as the default verb does, in
// the target's folder as every start.
TEST(Placement, ElevatedEntryStarts) {
  Launchor launchor;
  launchor.Folder().Write(
      "Launchor.LNR", "Work\r\n\t" + launchor.Folder() / "probe.exe" + " [ADMIN] [P] elevated\r\n");
  launchor.Start("-e Work");
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  const std::vector<ProbeRecord> records = launchor.Records(1);
  ASSERT_EQ(records.size(), 1u);
  EXPECT_NE(records[0].commandLine.find("\" elevated"), std::string::npos)
      << records[0].commandLine;
  EXPECT_EQ(records[0].directory, launchor.Folder().Path());
}

TEST(Placement, PlaceThatIsNoneIsShownAndItsLineDoesNotStart) {
  PlacementRun run;
  Launchor& launchor = run.Program();
  launchor.Folder().Write("Launchor.LNR", "Work\r\n\t" + launchor.Entry("before") + "\r\n\t" +
                                              run.Entry("[AT 1,2]", "title=Misplaced") + "\r\n");
  launchor.Start("-e Work");
  BoxWatcher watcher(IDOK, 1, {}, kDeadline, launchor.Process());
  EXPECT_TRUE(launchor.WaitForExit().has_value());
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "'1,2' is not a window place: x,y,width,height");
  EXPECT_EQ(launchor.Started(1), (Labels{"before"}));
  EXPECT_EQ(ReadBytes(run.Log()), "") << "the misplaced line started";
}

// The window is in front of the other: above it in the desktop's z-order.
bool InFrontOf(HWND window, HWND other) {
  for (HWND at = ::GetTopWindow(nullptr); at != nullptr; at = ::GetWindow(at, GW_HWNDNEXT)) {
    if (at == window) return true;
    if (at == other) return false;
  }
  return false;
}

// A box that a run shows stands in front of the windows its programs brought up, even of one that
// takes the front while the box is open: a run whose box stood behind them would look hung.
TEST(Placement, ABoxOfARunStandsInFrontOfTheProgramsItStarted) {
  PlacementRun run;
  Launchor& launchor = run.Program();
  run.RunGroup({run.Entry("", "title=Front"), run.Entry("[AT 1,2]", "title=Misplaced")});
  bool probeShown = false;
  bool boxInFront = false;
  HWND atCentre = nullptr;
  HWND seenBox = nullptr;
  BoxWatcher watcher(
      IDOK, 1,
      [&] {
        HWND box = FindVisibleWindow(launchor.Process(), kDialogClass);
        HWND probe = PlacementRun::WaitWindow("Front");
        probeShown = probe != nullptr;
        if (box == nullptr || probe == nullptr) return;
        seenBox = box;
        // The program takes the front over the whole box, as a program does once it has loaded.
        RECT boxRect{};
        ::GetWindowRect(box, &boxRect);
        ::SetForegroundWindow(probe);
        ::SetWindowPos(probe, HWND_TOP, boxRect.left - 50, boxRect.top - 50,
                       boxRect.right - boxRect.left + 100, boxRect.bottom - boxRect.top + 100,
                       SWP_SHOWWINDOW);
        const POINT centre{(boxRect.left + boxRect.right) / 2, (boxRect.top + boxRect.bottom) / 2};
        // Another process's window moves in its own time: the box is looked at until the probe's
        // window covers its place, and a little while after.
        WaitUntil(
            [&] {
              RECT probeRect{};
              ::GetWindowRect(probe, &probeRect);
              return probeRect.left == boxRect.left - 50 && probeRect.top == boxRect.top - 50;
            },
            5000);
        WaitUntil(
            [&] {
              boxInFront = InFrontOf(box, probe);
              atCentre = ::GetAncestor(::WindowFromPoint(centre), GA_ROOT);
              return !boxInFront || atCentre != box;
            },
            500);
      },
      kRunDeadline, launchor.Process());
  EXPECT_EQ(launchor.WaitForExit(kRunDeadline), 1u);
  const std::optional<SeenBox> box = watcher.Result();
  ASSERT_TRUE(box.has_value());
  EXPECT_EQ(box->text, "'1,2' is not a window place: x,y,width,height");
  ASSERT_TRUE(probeShown) << "the probe's window never showed";
  EXPECT_TRUE(boxInFront) << "the box stood behind the probe's window";
  EXPECT_EQ(atCentre, seenBox) << "the box's centre showed " << ClassOf(atCentre);
}

// The capture dialog's list, read and changed from outside through memory of the program's own.
class RemoteList {
 public:
  explicit RemoteList(HWND list) : m_list(list), m_memory(list, sizeof(LVITEMW)) {}

  bool Ready() const { return m_memory.Ready(); }
  int Count() const { return static_cast<int>(::SendMessageW(m_list, LVM_GETITEMCOUNT, 0, 0)); }
  std::string Cell(int row, int column) const {
    LVITEMW item{};
    item.iSubItem = column;
    item.pszText = m_memory.TextAddress();
    item.cchTextMax = RemoteMemory::kText;
    m_memory.Write(&item, sizeof(item));
    const auto length = ::SendMessageW(m_list, LVM_GETITEMTEXTW, static_cast<WPARAM>(row),
                                       reinterpret_cast<LPARAM>(m_memory.Address()));
    std::wstring text(static_cast<std::size_t>(length), L'\0');
    m_memory.Read(item.pszText, text.data(), text.size() * sizeof(wchar_t));
    return Utf8(text);
  }
  bool Checked(int row) const {
    const auto state = static_cast<UINT>(
        ::SendMessageW(m_list, LVM_GETITEMSTATE, static_cast<WPARAM>(row), LVIS_STATEIMAGEMASK));
    return (state >> 12) == 2;
  }
  // Clears the row's box, as a click on it does.
  void Uncheck(int row) const {
    LVITEMW item{};
    item.stateMask = LVIS_STATEIMAGEMASK;
    item.state = INDEXTOSTATEIMAGEMASK(1);
    m_memory.Write(&item, sizeof(item));
    ::SendMessageW(m_list, LVM_SETITEMSTATE, static_cast<WPARAM>(row),
                   reinterpret_cast<LPARAM>(m_memory.Address()));
  }

 private:
  HWND m_list;
  RemoteMemory m_memory;
};

using Row = std::vector<std::string>;  // Program, Title, Place, State

std::vector<Row> Rows(const RemoteList& list) {
  std::vector<Row> rows;
  for (int row = 0; row < list.Count(); ++row) {
    Row& cells = rows.emplace_back();
    for (int column = 0; column < 4; ++column) cells.push_back(list.Cell(row, column));
  }
  return rows;
}

// The window's placement as another process reads it: all a capture can know of it.
std::optional<ProbePlacement> PlacementFromOutside(HWND window) {
  WINDOWPLACEMENT placement{};
  placement.length = sizeof(placement);
  if (!::GetWindowPlacement(window, &placement)) return std::nullopt;
  return ProbePlacement{placement.rcNormalPosition, placement.showCmd};
}

// The visible window of the probe's class whose process runs the program, or null.
HWND ProbeWindowOf(const std::string& program) {
  struct Search {
    std::wstring program;
    HWND found = nullptr;
  } wanted{Wide(program)};
  ::EnumWindows(
      [](HWND window, LPARAM param) -> BOOL {
        auto& search = *reinterpret_cast<Search*>(param);
        if (ClassOf(window) != kWindowProbeClass || !::IsWindowVisible(window)) return TRUE;
        DWORD id = 0;
        ::GetWindowThreadProcessId(window, &id);
        HANDLE process = ::OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, id);
        if (process == nullptr) return TRUE;
        wchar_t path[MAX_PATH] = {};
        DWORD length = MAX_PATH;
        const bool read = ::QueryFullProcessImageNameW(process, 0, path, &length) != FALSE;
        ::CloseHandle(process);
        if (read && _wcsicmp(path, search.program.c_str()) == 0) {
          search.found = window;
          return FALSE;
        }
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&wanted));
  return wanted.found;
}

// Two windows of other programs on the desktop, one restored and one maximized, are captured
// into a group through the editing menu, and the group brings them back where they stood once
// they are closed. Each runs a program of its own, so that its entry tells which window it is.
TEST(Capture, CapturedWindowsComeBackWhereTheyStood) {
  REQUIRE_XDO();
  PlacementRun run;
  Launchor& launchor = run.Program();
  struct Probe {
    Probe(std::string name_, std::string title_, Place place_, bool maximized_)
        : name(std::move(name_)), title(std::move(title_)), place(place_), maximized(maximized_) {}
    std::string name;   // its program's file name
    std::string title;  // its window's, while the test starts it
    Place place;
    bool maximized;
    std::string Program(const Launchor& launchor) const { return launchor.Folder() / name; }
    ChildProcess process;
    HWND window = nullptr;
    std::optional<ProbePlacement> captured;  // as the capture can know it
    bool readWhole = false;                  // whether that is the window's own placement
  } probes[] = {
      {"left_probe.exe", "CaptureLeft", Place{40, 50, 320, 240}, false},
      {"right_probe.exe", "CaptureRight", Place{560, 380, 300, 200}, true},
  };
  for (Probe& probe : probes) {
    SCOPED_TRACE(probe.title);
    launchor.Folder().CopyBuilt("window_probe.exe", probe.name);
    ASSERT_TRUE(probe.process.Start(
        "\"" + probe.Program(launchor) + "\" title=" + probe.title +
            " move=" + std::to_string(probe.place.x) + "," + std::to_string(probe.place.y) + "," +
            std::to_string(probe.place.width) + "," + std::to_string(probe.place.height),
        launchor.Folder().Path()));
    probe.window = PlacementRun::WaitWindow(probe.title);
    ASSERT_NE(probe.window, nullptr) << "the probe's window did not show";
    ASSERT_TRUE(WaitUntil([&] { return run.Recorded("moved", probe.window).has_value(); }));
    // Maximized as the window's maximize box does it: its restored place stays.
    if (probe.maximized) ::PostMessageW(probe.window, WM_SYSCOMMAND, SC_MAXIMIZE, 0);
    const UINT show = probe.maximized ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL;
    const RECT place = probe.place.Rect();
    ASSERT_TRUE(WaitUntil([&] { return Stands(PlacementOf(probe.window), place, show); }))
        << Describe(PlacementOf(probe.window));
    probe.captured = PlacementFromOutside(probe.window);
    ASSERT_TRUE(probe.captured.has_value());
    EXPECT_EQ(probe.captured->show, show);
    // Wine tells another process a window's present rectangle for its restored one: a maximized
    // window can only be captured at its maximized rectangle there.
    probe.readWhole = Stands(probe.captured, place, show);
    if (!probe.maximized) {
      EXPECT_TRUE(probe.readWhole) << Describe(probe.captured);
    }
  }

  // Below every other window, as after a click elsewhere: the maximized one covers the screen,
  // and the tray icon and the program's window are clicked.
  for (const Probe& probe : probes) {
    ::SetWindowPos(probe.window, HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
  }

  // The program in the tray, its window shown as a user does, with a double click on the icon.
  launchor.Folder().Write("Launchor.LNR", "Desk\r\n");
  launchor.Start("-m");
  const std::optional<POINT> icon = TrayIcon();
  ASSERT_TRUE(icon.has_value());
  ASSERT_TRUE(ClickAt(*icon, "1", 2));
  Window window(launchor);
  ASSERT_NE(window.Tree(), nullptr);
  ASSERT_TRUE(window.Select({"Desk"}));
  ASSERT_TRUE(window.Choose(kCaptureWindows));
  const Dialog dialog = WaitDialog(window.Process(), "Capture windows");
  ASSERT_NE(dialog.window, nullptr);
  const HWND listWindow = ::FindWindowExW(dialog.window, nullptr, WC_LISTVIEWW, nullptr);
  ASSERT_NE(listWindow, nullptr);
  const RemoteList list(listWindow);
  ASSERT_TRUE(list.Ready());
  ASSERT_TRUE(WaitUntil([&] { return list.Count() >= 2; }));

  // Both windows are listed where the capture found them, every row checked, none of Launchor's.
  const std::vector<Row> rows = Rows(list);
  std::vector<std::string> lines;  // the entries expected, in the list's order
  for (int row = 0; row < static_cast<int>(rows.size()); ++row) {
    SCOPED_TRACE(::testing::PrintToString(rows[row]));
    EXPECT_TRUE(list.Checked(row));
    EXPECT_NE(_wcsicmp(Wide(rows[row][0]).c_str(), L"Launchor.exe"), 0);
    const Probe* probe = nullptr;
    for (const Probe& candidate : probes) {
      if (rows[row][1] == candidate.title) probe = &candidate;
    }
    if (probe == nullptr) {
      list.Uncheck(row);  // a window that was on the desktop before the test is left out
      continue;
    }
    const RECT& r = probe->captured->normal;
    const Place place{r.left, r.top, r.right - r.left, r.bottom - r.top};
    EXPECT_EQ(rows[row],
              (Row{probe->name, probe->title,
                   std::to_string(place.x) + ", " + std::to_string(place.y) + "  " +
                       std::to_string(place.width) + " x " + std::to_string(place.height),
                   probe->maximized ? "Maximized" : "Normal"}));
    lines.push_back(probe->Program(launchor) + " " + place.Modifier() +
                    (probe->maximized ? " [MAX]" : "") + " [REUSE]");
  }
  EXPECT_EQ(lines.size(), 2u) << ::testing::PrintToString(rows);

  // Enter is OK: the checked windows become the group's entries, in the list's order.
  ::PostMessageW(listWindow, WM_KEYDOWN, VK_RETURN, 1);
  ::PostMessageW(listWindow, WM_KEYUP, VK_RETURN, 0xC0000001);
  ASSERT_TRUE(WaitUntil([&] { return !::IsWindow(dialog.window); }))
      << "Enter left the dialog open";
  EXPECT_TRUE(WaitUntil([&] { return ItemTexts(window.Tree(), window.Item({"Desk"})) == lines; }))
      << ::testing::PrintToString(ItemTexts(window.Tree(), window.Item({"Desk"})));
  ASSERT_TRUE(ClickAt(CenterOf(Child(window.Form(), "Button", "Exit   "))));
  EXPECT_EQ(launchor.WaitForExit(), 0u);
  std::string saved = "Desk\r\n";
  for (const std::string& line : lines) saved += "\t" + line + "\r\n";
  ASSERT_EQ(launchor.Folder().Read("Launchor.LNR"), saved);

  for (Probe& probe : probes) ::PostMessageW(probe.window, WM_CLOSE, 0, 0);
  for (Probe& probe : probes) {
    ASSERT_EQ(probe.process.WaitForExit(kDeadline), 0u) << probe.title << " did not end";
  }

  // The group brings each program's window back where it was captured.
  launchor.Start("-e Desk");
  for (Probe& probe : probes) {
    SCOPED_TRACE(probe.name);
    ASSERT_TRUE(WaitUntil([&] {
      return (probe.window = ProbeWindowOf(probe.Program(launchor))) != nullptr;
    })) << "the window did not show";
  }
  EXPECT_EQ(launchor.WaitForExit(kRunDeadline), 0u);
  for (const Probe& probe : probes) {
    SCOPED_TRACE(probe.name);
    const std::optional<ProbePlacement> now = PlacementOf(probe.window);
    if (probe.readWhole) {
      EXPECT_TRUE(Stands(now, probe.captured->normal, probe.captured->show))
          << "captured: " << Describe(probe.captured) << "; now: " << Describe(now);
    } else {
      // Captured at its maximized rectangle (Wine), a window is maximized again, but Wine keeps
      // the restored place it came with when it is moved onto exactly that rectangle before it
      // is maximized: only its show can be told.
      ASSERT_TRUE(now.has_value());
      EXPECT_EQ(now->show, probe.captured->show) << Describe(now);
      std::cout << "[   NOTE   ] " << probe.name << " captured as " << Describe(probe.captured)
                << ", not its own placement; back as " << Describe(now) << "\n";
    }
  }
}

}  // namespace
}  // namespace launchor::testing
