#pragma once

#include <windows.h>

#include <string>

#include "platform/win32/win32_platform.hpp"

namespace launchor::testing {

// The one-copy lock of a key shut to this user, as the lock of a copy that runs as administrator
// is shut to a copy that does not (Wine has no elevation, but it keeps to a lock's security): the
// lock of a running program shut so, or one made so when no program holds the key. It stays shut
// while this lives.
class ShutLock {
 public:
  explicit ShutLock(const std::string& key) {
    const std::wstring name = win32::InstanceLock::MutexName(key);
    // A security descriptor whose list of access grants nothing: not even its maker may open it.
    SECURITY_DESCRIPTOR shut{};
    ACL nothing{};
    if (!::InitializeSecurityDescriptor(&shut, SECURITY_DESCRIPTOR_REVISION) ||
        !::InitializeAcl(&nothing, sizeof(nothing), ACL_REVISION) ||
        !::SetSecurityDescriptorDacl(&shut, TRUE, &nothing, FALSE)) {
      return;
    }
    m_mutex = ::OpenMutexW(WRITE_DAC, FALSE, name.c_str());
    if (m_mutex != nullptr) {
      m_shut = ::SetKernelObjectSecurity(m_mutex, DACL_SECURITY_INFORMATION, &shut) != FALSE;
      return;
    }
    SECURITY_ATTRIBUTES attributes{sizeof(attributes), &shut, FALSE};
    m_mutex = ::CreateMutexW(&attributes, FALSE, name.c_str());
    m_shut = m_mutex != nullptr;
  }
  ~ShutLock() {
    if (m_mutex != nullptr) ::CloseHandle(m_mutex);
  }
  ShutLock(const ShutLock&) = delete;
  ShutLock& operator=(const ShutLock&) = delete;

  bool Shut() const { return m_shut; }

 private:
  HANDLE m_mutex = nullptr;
  bool m_shut = false;
};

}  // namespace launchor::testing
