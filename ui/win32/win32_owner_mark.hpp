#pragma once

#include <windows.h>

namespace launchor::win32 {

// A property of a dialog's owner while the dialog is open, for the hook that watches the dialog
// to find its state: a hook of the thread sees every window, and only the owner tells which
// dialog is the one asked for. A dialog opened inside another's loop marks the same owner; the
// mark it found is put back when it closes.
class OwnerMark {
 public:
  // No owner marks nothing.
  OwnerMark(HWND owner, const wchar_t* name, void* value)
      : m_owner(owner),
        m_name(name),
        m_outer(owner != nullptr ? ::GetPropW(owner, name) : nullptr),
        m_marked(owner != nullptr && ::SetPropW(owner, name, value) != FALSE) {}
  ~OwnerMark() {
    if (!m_marked) return;
    if (m_outer != nullptr) {
      ::SetPropW(m_owner, m_name, m_outer);
    } else {
      ::RemovePropW(m_owner, m_name);
    }
  }
  OwnerMark(const OwnerMark&) = delete;
  OwnerMark& operator=(const OwnerMark&) = delete;

  bool Marked() const { return m_marked; }

 private:
  HWND m_owner;
  const wchar_t* m_name;
  HANDLE m_outer;
  bool m_marked;
};

}  // namespace launchor::win32
