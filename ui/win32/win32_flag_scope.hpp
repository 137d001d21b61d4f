#pragma once

namespace launchor::win32 {

// Sets a flag for as long as it lives and gives the flag back its old value when it ends, however
// the scope is left: a return or an exception cannot leave the flag set.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : m_flag(flag), m_old(flag) { m_flag = true; }
  ~FlagScope() { m_flag = m_old; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& m_flag;
  bool m_old;
};

}  // namespace launchor::win32
