// A command-line run measured from outside against the least it could do: Launchor.exe -e on a
// group of one entry against bare_start.exe, which only hands the same entry to ShellExecute;
// and a script's question against a run: -l of a 100,000-line tree file, written to a file,
// against that -e.
//   wall     the time from the start of each process to its end, in pairs that take turns at
//            going first; the figure is the median of the pairs' ratios;
//   memory   the peak working set of each.
//   command_line_bench.exe FOLDER [PAIRS]
// FOLDER holds Launchor.exe, bare_start.exe and probe.exe; the benchmark writes its tree file and
// the probe's log there, and takes them away at its end.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "measure.hpp"
#include "win32/child_process.hpp"

namespace {

using launchor::bench::Milliseconds;
using launchor::bench::Now;
using launchor::bench::ReadAll;
using launchor::testing::ChildProcess;

double Median(std::vector<double> values) {
  if (values.empty()) return -1;
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 != 0 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The peak working set the system reports for a process, in bytes; 0 when it reports none.
SIZE_T PeakWorkingSet(HANDLE process) {
  PROCESS_MEMORY_COUNTERS memory{};
  memory.cb = sizeof(memory);
  if (!::GetProcessMemoryInfo(process, &memory, sizeof(memory))) return 0;
  return memory.PeakWorkingSetSize;
}

struct Command {
  const char* name;
  std::string line;
  std::string folder;       // where it starts; the benchmark's folder when empty
  bool startsProbe = true;  // the run counts once the probe it started has ended
  std::string outputFile;   // its standard output and error redirected there, when named
};

struct Measured {
  double milliseconds = -1;
  double peakMegabytes = -1;
};

class Bench {
 public:
  explicit Bench(std::string folder)
      : folder_(std::move(folder)), log_(folder_ + "\\command_line_probe.log") {}

  const std::string& Folder() const { return folder_; }
  const std::string& Log() const { return log_; }

  // One run of the command: its wall time, and with watchMemory its peak working set. The run
  // counts once the probe it started has ended, so that no probe runs into the next run.
  std::optional<Measured> Run(const Command& command, bool watchMemory) {
    ::DeleteFileA(log_.c_str());
    Measured measured;
    SIZE_T sampledPeak = 0;
    {
      HANDLE output = nullptr;
      if (!command.outputFile.empty()) {
        SECURITY_ATTRIBUTES inherited{sizeof(inherited), nullptr, TRUE};
        output = ::CreateFileA(command.outputFile.c_str(), GENERIC_WRITE, FILE_SHARE_READ,
                               &inherited, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
        if (output == INVALID_HANDLE_VALUE) return Failed(command, "no output file");
      }
      struct Closed {
        HANDLE handle;
        ~Closed() {
          if (handle != nullptr) ::CloseHandle(handle);
        }
      } closed{output};
      ChildProcess child;
      const LARGE_INTEGER start = Now();
      if (!child.Start(command.line, command.folder.empty() ? folder_ : command.folder, output)) {
        return Failed(command, "did not start (error " + std::to_string(::GetLastError()) + ")");
      }
      std::optional<DWORD> code;
      if (watchMemory) {
        // Wine keeps no counters of a process that has ended: there the highest reading taken
        // every millisecond while it ran stands in.
        const DWORD begun = ::GetTickCount();
        while (!(code = child.WaitForExit(1)) && ::GetTickCount() - begun < 60000) {
          sampledPeak = std::max(sampledPeak, PeakWorkingSet(child.Handle()));
        }
      } else {
        code = child.WaitForExit(60000);
      }
      const LARGE_INTEGER end = Now();
      if (!code) return Failed(command, "did not end within 60 s");
      measured.milliseconds = Milliseconds(start, end);
      if (*code != 0) return Failed(command, "ended with code " + std::to_string(*code));
      // Read after the end, before the handle closes: the peak over the whole run.
      const SIZE_T peak = std::max(PeakWorkingSet(child.Handle()), sampledPeak);
      if (watchMemory && peak == 0) return Failed(command, "no working set reported");
      measured.peakMegabytes = static_cast<double>(peak) / (1024.0 * 1024.0);
    }
    if (!command.startsProbe) return measured;
    const DWORD begun = ::GetTickCount();
    while (ReadAll(log_).find("\nend ") == std::string::npos) {
      if (::GetTickCount() - begun > 30000) return Failed(command, "started no probe");
      ::Sleep(2);
    }
    return measured;
  }

 private:
  // A measurement that could not be taken says why (bench/run.sh shows these lines).
  static std::optional<Measured> Failed(const Command& command, const std::string& why) {
    std::printf("FAILED %s: %s\n", command.name, why.c_str());
    return std::nullopt;
  }

  std::string folder_;
  std::string log_;
};

std::string Quoted(const std::string& text) { return "\"" + text + "\""; }

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: command_line_bench FOLDER [PAIRS]\n");
    return 2;
  }
  const int pairs = argc > 2 ? std::max(1, std::atoi(argv[2])) : 15;
  Bench bench(argv[1]);
  const std::string probe = bench.Folder() + "\\probe.exe";
  const std::string tree = bench.Folder() + "\\Launchor.LNR";
  std::ofstream(tree, std::ios::binary) << "Bench\r\n\t" << probe << "\r\n";
  // The probe writes its record where the benchmark reads it; the children pass this on.
  ::SetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", bench.Log().c_str());
  const Command launchor{"cmdline.launchor",
                         Quoted(bench.Folder() + "\\Launchor.exe") + " -e Bench", "", true, ""};
  // The same shell call as the program makes for this entry: the target, no parameters, and the
  // target's folder to start in.
  const Command bare{"cmdline.bare",
                     Quoted(bench.Folder() + "\\bare_start.exe") + " " + Quoted(probe) + " \"\" " +
                         Quoted(bench.Folder()),
                     "", true, ""};

  std::vector<double> launchorTimes;
  std::vector<double> bareTimes;
  std::vector<double> ratios;
  std::vector<double> launchorPeaks;
  std::vector<double> barePeaks;
  // A first run of each, not counted, brings both executables and the probe into the cache.
  bool working = bench.Run(launchor, false) && bench.Run(bare, false);
  for (int pair = 0; working && pair < pairs; ++pair) {
    // Wine's start of a process varies from one start to the next: each pair's ratio compares
    // two starts taken one after the other, the first one in turns.
    const bool launchorFirst = pair % 2 == 0;
    const std::optional<Measured> first = bench.Run(launchorFirst ? launchor : bare, false);
    const std::optional<Measured> second =
        first ? bench.Run(launchorFirst ? bare : launchor, false) : std::nullopt;
    if (!second) {
      working = false;
      break;
    }
    const double launchorTime = (launchorFirst ? first : second)->milliseconds;
    const double bareTime = (launchorFirst ? second : first)->milliseconds;
    launchorTimes.push_back(launchorTime);
    bareTimes.push_back(bareTime);
    ratios.push_back(launchorTime / bareTime);
  }
  // The peak working set: apart from the timed runs, whose times the readings would disturb.
  for (int round = 0; working && round < 3; ++round) {
    const std::optional<Measured> ofLaunchor = bench.Run(launchor, true);
    const std::optional<Measured> ofBare = ofLaunchor ? bench.Run(bare, true) : std::nullopt;
    if (!ofBare) {
      working = false;
      break;
    }
    launchorPeaks.push_back(ofLaunchor->peakMegabytes);
    barePeaks.push_back(ofBare->peakMegabytes);
  }

  // -l of a long tree file, from a copy of Launchor in a folder of its own, against -e of the
  // group of one entry, in pairs taken in turns as above.
  const std::string listFolder = bench.Folder() + "\\list";
  const std::string listTree = listFolder + "\\Launchor.LNR";
  const std::string listed = bench.Folder() + "\\groups.txt";
  std::vector<double> listTimes;
  std::vector<double> groupTimes;
  std::vector<double> listRatios;
  if (working) {
    ::CreateDirectoryA(listFolder.c_str(), nullptr);
    working = ::CopyFileA((bench.Folder() + "\\Launchor.exe").c_str(),
                          (listFolder + "\\Launchor.exe").c_str(), FALSE) != FALSE;
    std::ofstream file(listTree, std::ios::binary);
    // 25,000 groups of three entries each: 100,000 lines, the names in Cyrillic.
    for (int group = 0; group < 25000; ++group) {
      file << "\xD0\x93\xD1\x80\xD1\x83\xD0\xBF\xD0\xBF\xD0\xB0 " << group << "\r\n";
      for (int entry = 0; entry < 3; ++entry) {
        file << "\tC:\\Program Files\\App " << entry << "\\app.exe [P] -x [DELAY 1]\r\n";
      }
    }
  }
  const Command list{"cmdline.list", Quoted(listFolder + "\\Launchor.exe") + " -l", listFolder,
                     false, listed};
  working = working && bench.Run(list, false);
  for (int pair = 0; working && pair < pairs; ++pair) {
    const bool listFirst = pair % 2 == 0;
    const std::optional<Measured> first = bench.Run(listFirst ? list : launchor, false);
    const std::optional<Measured> second =
        first ? bench.Run(listFirst ? launchor : list, false) : std::nullopt;
    if (!second) {
      working = false;
      break;
    }
    const double listTime = (listFirst ? first : second)->milliseconds;
    const double groupTime = (listFirst ? second : first)->milliseconds;
    listTimes.push_back(listTime);
    groupTimes.push_back(groupTime);
    listRatios.push_back(listTime / groupTime);
  }
  if (working && ReadAll(listed).size() < 25000 * 12) {
    std::printf("FAILED cmdline.list: the groups were not written\n");
    working = false;
  }
  ::DeleteFileA(listed.c_str());
  ::DeleteFileA(listTree.c_str());
  ::DeleteFileA((listFolder + "\\Launchor.exe").c_str());
  ::RemoveDirectoryA(listFolder.c_str());

  ::DeleteFileA(tree.c_str());
  ::DeleteFileA(bench.Log().c_str());
  // One line per figure for bench/run.sh's table: FIGURE key value (a failed one shows -1).
  const auto figure = [&](const char* key, int decimals, const std::vector<double>& values) {
    std::printf("FIGURE %s %.*f\n", key, decimals, working ? Median(values) : -1.0);
  };
  figure("cmdline.launchor", 1, launchorTimes);  // milliseconds
  figure("cmdline.bare", 1, bareTimes);
  figure("cmdline.ratio", 2, ratios);
  figure("memory.launchor", 1, launchorPeaks);  // MiB
  figure("memory.bare", 1, barePeaks);
  figure("list.launchor", 1, listTimes);
  figure("list.group", 1, groupTimes);
  figure("list.ratio", 2, listRatios);
  return working ? 0 : 1;
}
