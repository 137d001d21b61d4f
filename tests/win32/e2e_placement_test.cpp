// A started program's window put where its entry asks ([AT x,y,w,h], [MIN], [MAX]), from outside:
// Launchor.exe runs a group of window probes, and each probe's window is asked where it stands,
// as its own process reads its placement. Also the elevated start ([ADMIN]), which Wine, having
// no elevation, simply starts, and a place that is not one.
#include <windows.h>

#include <gtest/gtest.h>

#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "win32/launchor_run.hpp"
#include "win32/test_folder.hpp"
#include "win32/watcher.hpp"
#include "win32/window_driver.hpp"
#include "win32/window_probe.hpp"

namespace launchor::testing {
namespace {

// A rectangle as an entry writes it: left, top, width, height.
struct Place {
  int x, y, width, height;
  RECT Rect() const { return {x, y, x + width, y + height}; }
  std::string Modifier() const {
    return "[AT " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(width) +
           "," + std::to_string(height) + "]";
  }
};

std::string Describe(const std::optional<ProbePlacement>& placement) {
  if (!placement) return "no answer";
  const RECT& r = placement->normal;
  std::ostringstream text;
  text << "show " << placement->show << ", normal " << r.left << "," << r.top << " - " << r.right
       << "," << r.bottom;
  return text.str();
}

bool Stands(const std::optional<ProbePlacement>& placement, const RECT& normal, UINT show) {
  return placement && ::EqualRect(&placement->normal, &normal) && placement->show == show;
}

// Launchor.exe with the window probe beside it. Every window probe that started is ended with
// the run, however the test leaves: no window outlives its test into the next one's desktop.
class PlacementRun {
 public:
  PlacementRun() {
    m_launchor.Folder().CopyBuilt("window_probe.exe");
    ::SetEnvironmentVariableW(L"LAUNCHOR_WINDOW_PROBE_LOG", Wide(Log()).c_str());
  }
  ~PlacementRun() {
    for (const DWORD process : ProbeProcesses()) {
      HANDLE handle = ::OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, process);
      if (handle == nullptr) continue;
      ::TerminateProcess(handle, 99);
      ::WaitForSingleObject(handle, ChildProcess::kEndDeadline);
      ::CloseHandle(handle);
    }
  }
  PlacementRun(const PlacementRun&) = delete;
  PlacementRun& operator=(const PlacementRun&) = delete;

  Launchor& Program() { return m_launchor; }
  std::string Log() const { return m_launchor.Folder() / "window_probe.log"; }
  // An entry that starts the window probe with the modifiers and the probe's words.
  std::string Entry(const std::string& modifiers, const std::string& words) const {
    return m_launchor.Folder() / "window_probe.exe" + " " + modifiers + " [P] " + words;
  }
  // Runs the group "Work" of these entries with -e.
  void RunGroup(const std::vector<std::string>& entries) {
    std::string tree = "Work\r\n";
    for (const std::string& entry : entries) tree += "\t" + entry + "\r\n";
    m_launchor.Folder().Write("Launchor.LNR", tree);
    m_launchor.Start("-e Work");
  }
  // The probe's window with the title, once it shows; null when none showed by the deadline.
  static HWND WaitWindow(const std::string& title) {
    HWND window = nullptr;
    WaitUntil([&] {
      window = ::FindWindowW(Wide(kWindowProbeClass).c_str(), Wide(title).c_str());
      return window != nullptr && ::IsWindowVisible(window);
    });
    return window;
  }
  // Whether the probe's log holds a line of that kind for the window.
  bool Recorded(const std::string& kind, HWND window) const {
    std::istringstream log(ReadBytes(Log()));
    const std::string handle = std::to_string(reinterpret_cast<UINT_PTR>(window));
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      std::string first, process, second;
      words >> first >> process >> second;
      if (first == kind && second == handle) return true;
    }
    return false;
  }

 private:
  std::vector<DWORD> ProbeProcesses() const {
    std::vector<DWORD> processes;
    std::istringstream log(ReadBytes(Log()));
    for (std::string line; std::getline(log, line);) {
      std::istringstream words(line);
      std::string kind;
      DWORD process = 0;
      if (words >> kind >> process && kind == "start") processes.push_back(process);
    }
    return processes;
  }

  Launchor m_launchor;
};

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
    if (!c.words.empty()) {
      EXPECT_TRUE(run.Recorded("moved", window)) << "the probe did not move its window";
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

}  // namespace
}  // namespace launchor::testing
