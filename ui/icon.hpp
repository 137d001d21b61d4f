/*
 * Keeps a picture in an object that owns it: a handle given to the constructor is taken over
 * without a copy, and the icon system passed in must outlive the object.
 */
#pragma once

#include "platform/services.hpp"

namespace launchor {

class IIconSystem {
 public:
  virtual ~IIconSystem() = default;
  virtual NativeHandle CopyIcon(NativeHandle icon) = 0;
  virtual void DestroyIcon(NativeHandle icon) = 0;
};

// An icon object that owns its picture: assigning another icon copies the picture.
class TIcon {
 public:
  explicit TIcon(IIconSystem& icons, NativeHandle handle = 0) : m_icons(icons), m_handle(handle) {}
  ~TIcon() { Release(); }
  TIcon(const TIcon&) = delete;
  TIcon& operator=(const TIcon&) = delete;

  NativeHandle Handle() const { return m_handle; }
  void Assign(const TIcon& other) {
    // Without this check, Release would destroy the picture before it could be copied.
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

}  // namespace launchor
