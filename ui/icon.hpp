#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "platform/services.hpp"

namespace launchor {

class IIconSystem {
 public:
  virtual ~IIconSystem() = default;
  virtual NativeHandle CopyIcon(NativeHandle icon) = 0;
  virtual void DestroyIcon(NativeHandle icon) = 0;
};

// An icon that owns its picture: assigning another icon copies the picture.
class OwnedIcon {
 public:
  explicit OwnedIcon(IIconSystem& icons, NativeHandle handle = 0)
      : m_icons(icons), m_handle(handle) {}
  ~OwnedIcon() { Release(); }
  OwnedIcon(const OwnedIcon&) = delete;
  OwnedIcon& operator=(const OwnedIcon&) = delete;

  NativeHandle Handle() const { return m_handle; }
  void Assign(const OwnedIcon& other) {
    if (&other == this) return;
    Release();
    m_handle = other.m_handle != 0 ? m_icons.CopyIcon(other.m_handle) : 0;
  }

 private:
  void Release() {
    if (m_handle != 0) m_icons.DestroyIcon(m_handle);
    m_handle = 0;
  }
  IIconSystem& m_icons;
  NativeHandle m_handle;
};

// Pictures of the system's small image list for what keys name, looked up on a thread of their
// own so that the window never waits for a disk; each key once in a run. A key is what the
// program makes of an item: an entry's line, a group's folder.
class IImageLookup {
 public:
  virtual ~IImageLookup() = default;
  // The key's picture once it is known. Until then none: the key is looked up, and the listener
  // is told on the window's thread when pictures came in. Nothing is looked up before a
  // listener is set.
  virtual std::optional<ShellImage> Find(const std::string& key) = 0;
  virtual void Listen(std::function<void()> arrived) = 0;
  // Waits until every key asked for is known, for at most the milliseconds.
  virtual void Wait(std::uint32_t milliseconds) = 0;
};

}  // namespace launchor
