/*
 * Copies the program and its probe into a test folder, starts the program there and reads back
 * what the probes logged. The constructor puts the log's path in this process's environment, which
 * is shared, so the object made last decides it. Records polls that log, and Started cuts labels
 * from its records.
 */
#include "win32/launchor_run.hpp"

#include <gtest/gtest.h>

#include "win32/watcher.hpp"

namespace launchor::testing {

Launchor::Launchor(const std::string& place) : m_place(place) {
  if (!m_place.empty()) m_folder.MakeFolder(m_place);
  m_folder.CopyBuilt("Launchor.exe", m_place.empty() ? "" : m_place + "\\Launchor.exe");
  m_folder.CopyBuilt("probe.exe");
  ::SetEnvironmentVariableW(L"LAUNCHOR_PROBE_LOG", Wide(m_folder / "probe.log").c_str());
}

std::string Launchor::Entry(const std::string& label) const {
  return m_folder / "probe.exe" + " [WAIT] [P] " + label;
}

// A failed ASSERT_TRUE leaves only this function, so the calling test runs on.
void Launchor::Start(const std::string& arguments, bool suspended) {
  ASSERT_TRUE(m_process.Start("\"" + Program() + "\" " + arguments, Home(), nullptr, suspended))
      << "error " << ::GetLastError();
}

void Launchor::StartFrom(const std::string& currentFolder, const std::string& arguments) {
  ASSERT_TRUE(m_process.Start("\"" + Program() + "\" " + arguments, currentFolder))
      << "error " << ::GetLastError();
}

void Launchor::StartRedirected(const std::string& arguments, HANDLE output, HANDLE error) {
  ASSERT_TRUE(m_process.Start("\"" + Program() + "\" " + arguments, Home(), output, false, error))
      << "error " << ::GetLastError();
}

void Launchor::Resume() const { ASSERT_TRUE(m_process.Resume()) << "error " << ::GetLastError(); }

std::vector<ProbeRecord> Launchor::Records(std::size_t expected) const {
  std::vector<ProbeRecord> records;
  // The wait's result is dropped: if it gives up, the last read is returned, perhaps with fewer
  // records than expected. Expecting 0 takes the first read.
  WaitUntil([&] {
    records = ReadProbeLog(m_folder / "probe.log");
    std::size_t ended = 0;
    for (const ProbeRecord& record : records) ended += record.ended ? 1 : 0;
    return ended >= expected;
  });
  return records;
}

std::vector<std::string> Launchor::Started(std::size_t expected) const {
  std::vector<std::string> labels;
  for (const ProbeRecord& record : Records(expected)) {
    // For "C:\t\probe.exe" work, the match is the closing quote, and skipping two characters
    // leaves work.
    const std::size_t quote = record.commandLine.find("\" ");
    labels.push_back(quote == std::string::npos ? "" : record.commandLine.substr(quote + 2));
  }
  return labels;
}

}  // namespace launchor::testing
