#include "win32/launchor_run.hpp"

#include <gtest/gtest.h>

#include "win32/watcher.hpp"

namespace launchor::testing {

Launchor::Launchor() {
  m_folder.CopyBuilt("Launchor.exe");
  m_folder.CopyBuilt("probe.exe");
  ::SetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", (m_folder / "probe.log").c_str());
}

Launchor::~Launchor() {
  if (m_process.hProcess == nullptr) return;
  if (::WaitForSingleObject(m_process.hProcess, 0) == WAIT_TIMEOUT) {
    ::TerminateProcess(m_process.hProcess, 99);
    ::WaitForSingleObject(m_process.hProcess, kDeadline);
  }
  ::CloseHandle(m_process.hProcess);
  ::CloseHandle(m_process.hThread);
}

std::string Launchor::Entry(const std::string& label) const {
  return m_folder / "probe.exe" + " [WAIT] [P] " + label;
}

void Launchor::Start(const std::string& arguments) {
  std::string commandLine = "\"" + (m_folder / "Launchor.exe") + "\" " + arguments;
  STARTUPINFOA startup{};
  startup.cb = sizeof(startup);
  ASSERT_TRUE(::CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr,
                               m_folder.Path().c_str(), &startup, &m_process));
}

std::optional<DWORD> Launchor::WaitForExit(DWORD deadline) const {
  if (::WaitForSingleObject(m_process.hProcess, deadline) != WAIT_OBJECT_0) return std::nullopt;
  DWORD code = 0;
  ::GetExitCodeProcess(m_process.hProcess, &code);
  return code;
}

std::vector<std::string> Launchor::Started(std::size_t expected) const {
  std::vector<ProbeRecord> records;
  WaitUntil([&] {
    records = ReadProbeLog(m_folder / "probe.log");
    std::size_t ended = 0;
    for (const ProbeRecord& record : records) ended += record.ended ? 1 : 0;
    return ended >= expected;
  });
  std::vector<std::string> labels;
  for (const ProbeRecord& record : records) {
    const std::size_t quote = record.commandLine.find("\" ");
    labels.push_back(quote == std::string::npos ? "" : record.commandLine.substr(quote + 2));
  }
  return labels;
}

}  // namespace launchor::testing
