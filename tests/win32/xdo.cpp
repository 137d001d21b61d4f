/*
 * Hands xdotool commands to an agent through files in the folder that LAUNCHOR_XDO names. Xdo
 * writes a request, waits for its answer file and returns the output only when the reported status
 * is 0; TrayArea combines two such requests.
 */
#include "win32/xdo.hpp"

#include <cstdio>
#include <fstream>
#include <sstream>

#include "win32/watcher.hpp"

namespace launchor::testing {

namespace {

std::string RequestFolder() {
  char folder[MAX_PATH] = {};
  const DWORD length = ::GetEnvironmentVariableA("LAUNCHOR_XDO", folder, sizeof(folder));
  // For a path that does not fit, the call returns the size needed, so it is treated as unset.
  return length > 0 && length < sizeof(folder) ? std::string(folder) : std::string();
}

}  // namespace

bool XdoAvailable() { return !RequestFolder().empty(); }

std::optional<std::string> Xdo(const std::vector<std::string>& arguments, DWORD deadlineMs) {
  const std::string folder = RequestFolder();
  if (folder.empty()) return std::nullopt;
  static int sequence = 0;
  // The process id and the counter keep requests of different test processes apart.
  const std::string name =
      folder + "\\" + std::to_string(::GetCurrentProcessId()) + "-" + std::to_string(++sequence);
  {
    // Written under another name and renamed once closed, so the agent never meets a half-written
    // .req file. Each argument is one line and must not contain a newline.
    std::ofstream request(name + ".tmp", std::ios::binary);
    for (const std::string& argument : arguments) request << argument << "\n";
  }
  ::MoveFileA((name + ".tmp").c_str(), (name + ".req").c_str());
  const std::string answer = name + ".out";
  // Polled closely: a test makes thousands of requests, each answered within milliseconds.
  if (!WaitUntil([&] { return ::GetFileAttributesA(answer.c_str()) != INVALID_FILE_ATTRIBUTES; },
                 deadlineMs, 2)) {
    return std::nullopt;
  }
  std::ifstream in(answer, std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  in.close();
  ::DeleteFileA(answer.c_str());
  std::string output = text.str();
  // The last "exit=" is the status: "X=5\nexit=0\n" returns "X=5\n".
  const std::size_t status = output.rfind("exit=");
  if (status == std::string::npos || output.compare(status, 7, "exit=0\n") != 0) {
    return std::nullopt;
  }
  return output.substr(0, status);
}

std::optional<RECT> TrayArea() {
  const std::optional<std::string> found =
      Xdo({"search", "--onlyvisible", "--name", "Wine System Tray"});
  if (!found || found->empty()) return std::nullopt;
  const std::string window = found->substr(0, found->find('\n'));
  const std::optional<std::string> shape = Xdo({"getwindowgeometry", "--shell", window});
  if (!shape) return std::nullopt;
  int x = 0, y = 0, width = 0, height = 0;
  std::istringstream lines(*shape);
  for (std::string line; std::getline(lines, line);) {
    // A line that does not match leaves its variable unchanged.
    std::sscanf(line.c_str(), "X=%d", &x);
    std::sscanf(line.c_str(), "Y=%d", &y);
    std::sscanf(line.c_str(), "WIDTH=%d", &width);
    std::sscanf(line.c_str(), "HEIGHT=%d", &height);
  }
  if (width == 0 || height == 0) return std::nullopt;
  return RECT{x, y, x + width, y + height};
}

}  // namespace launchor::testing
