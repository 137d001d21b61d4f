#include "win32/launchor_run.hpp"

#include <gtest/gtest.h>

#include "win32/watcher.hpp"

namespace launchor::testing {

Launchor::Launchor() {
  m_folder.CopyBuilt("Launchor.exe");
  m_folder.CopyBuilt("probe.exe");
  ::SetEnvironmentVariableA("LAUNCHOR_PROBE_LOG", (m_folder / "probe.log").c_str());
}

std::string Launchor::Entry(const std::string& label) const {
  return m_folder / "probe.exe" + " [WAIT] [P] " + label;
}

void Launchor::Start(const std::string& arguments, bool suspended) {
  ASSERT_TRUE(m_process.Start("\"" + (m_folder / "Launchor.exe") + "\" " + arguments,
                              m_folder.Path(), nullptr, suspended))
      << "error " << ::GetLastError();
}

void Launchor::Resume() const { ASSERT_TRUE(m_process.Resume()) << "error " << ::GetLastError(); }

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
