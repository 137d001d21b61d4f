#include <windows.h>
#include <shellapi.h>

#include <algorithm>
#include <cstdint>
#include <cwchar>
#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/win32/win32_nested_loops.hpp"
#include "platform/win32/win32_text.hpp"
#include "ui/win32/win32_dpi.hpp"
#include "ui/win32/win32_handles.hpp"
#include "ui/win32/win32_images.hpp"
#include "ui/win32/win32_late_bound.hpp"
#include "ui/win32/win32_tray.hpp"
#include "ui/win32/win32_ui.hpp"

namespace launchor::win32 {

namespace {
HICON AsIcon(NativeHandle handle) { return reinterpret_cast<HICON>(handle); }
}  // namespace

NativeHandle IconSystem::CopyIcon(NativeHandle icon) {
  return reinterpret_cast<NativeHandle>(::CopyIcon(AsIcon(icon)));
}

void IconSystem::DestroyIcon(NativeHandle icon) { ::DestroyIcon(AsIcon(icon)); }

NativeHandle LoadProgramIcon() {
  HICON shared = ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(1));
  if (shared == nullptr) shared = ::LoadIconW(nullptr, IDI_APPLICATION);
  return reinterpret_cast<NativeHandle>(shared != nullptr ? ::CopyIcon(shared) : nullptr);
}

namespace {

// The highlight report of the menu a window owns now, kept on that window while the menu is
// open: a window hook has no place for its own data, and the menu tells its owner what it
// highlights.
constexpr wchar_t kMenuHighlight[] = L"LaunchorMenuHighlight";

LRESULT CALLBACK MenuSelectHook(int code, WPARAM wParam, LPARAM lParam) {
  const auto* call = reinterpret_cast<const CWPSTRUCT*>(lParam);
  const auto* highlighted =
      code == HC_ACTION && call->message == WM_MENUSELECT
          ? static_cast<const std::function<void(int)>*>(::GetPropW(call->hwnd, kMenuHighlight))
          : nullptr;
  if (highlighted != nullptr) {
    const UINT flags = HIWORD(call->wParam);
    const bool closed = flags == 0xFFFF && call->lParam == 0;
    const bool item = !closed && (flags & (MF_POPUP | MF_SEPARATOR)) == 0;
    try {
      (*highlighted)(item ? static_cast<int>(LOWORD(call->wParam)) - 1 : -1);
    } catch (...) {
      // The report only shows a hint: nothing of it may cross the system's callback.
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

// A 32-bit top-down bitmap of size by size pixels, each first fill, with the icon drawn on it
// as flags say; its pixels at pixels.
HBITMAP DrawnIcon(HDC dc, HICON icon, int size, UINT flags, std::uint32_t fill,
                  std::uint32_t*& pixels) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = size;
  info.bmiHeader.biHeight = -size;  // top down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (bitmap == nullptr) return nullptr;
  pixels = static_cast<std::uint32_t*>(bits);
  std::fill_n(pixels, static_cast<std::size_t>(size) * static_cast<std::size_t>(size), fill);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  ::DrawIconEx(dc, 0, 0, icon, size, size, 0, nullptr, flags);
  ::GdiFlush();
  ::SelectObject(dc, old);
  return bitmap;
}

}  // namespace

HBITMAP MenuPicture(HICON icon, int size) {
  HDC dc = ::CreateCompatibleDC(nullptr);
  std::uint32_t* pixels = nullptr;
  HBITMAP bitmap = DrawnIcon(dc, icon, size, DI_NORMAL, 0, pixels);
  const std::size_t count = static_cast<std::size_t>(size) * static_cast<std::size_t>(size);
  if (bitmap != nullptr &&
      std::none_of(pixels, pixels + count, [](std::uint32_t p) { return (p >> 24) != 0; })) {
    // An icon of no alpha of its own: its mask tells which pixels it drew, black ones among
    // them. The mask draws black where the icon is opaque, over white.
    std::uint32_t* mask = nullptr;
    HBITMAP masked = DrawnIcon(dc, icon, size, DI_MASK, 0x00FFFFFFu, mask);
    for (std::size_t i = 0; i < count; ++i) {
      const bool opaque = masked != nullptr ? (mask[i] & 0x00FFFFFFu) == 0 : pixels[i] != 0;
      pixels[i] = opaque ? pixels[i] | 0xFF000000u : 0;
    }
    if (masked != nullptr) ::DeleteObject(masked);
  }
  ::DeleteDC(dc);
  return bitmap;
}

namespace {

// An item's picture: the shell's small picture on a bitmap of the menu's DPI, with the alpha
// the menu blends it by.
HBITMAP ImagePicture(HIMAGELIST images, int image, UINT dpi) {
  HICON icon = late::ImageList_GetIcon(images, image, ILD_TRANSPARENT);
  if (icon == nullptr) return nullptr;
  HBITMAP bitmap = MenuPicture(icon, ScaleByDpi(16, dpi));
  ::DestroyIcon(icon);
  return bitmap;
}

}  // namespace

int MenuSystem::TrackPopupMenu(const std::vector<MenuItemView>& items, int x, int y,
                               PopupAlignment alignment, NativeHandle owner,
                               const std::function<void(int)>& highlighted) {
  HMENU menu = ::CreatePopupMenu();
  if (menu == nullptr) return -1;
  // A menu does not free its items' bitmaps. Items of one picture share one: a tray menu of a
  // hundred groups of one program draws it once.
  std::map<int, HBITMAP> pictures;
  // Pictures stand where check marks do, as in the shell's own menus: captions keep their column.
  MENUINFO style{};
  style.cbSize = sizeof(style);
  style.fMask = MIM_STYLE;
  style.dwStyle = MNS_CHECKORBMP;
  ::SetMenuInfo(menu, &style);
  HIMAGELIST images = nullptr;
  // Each item's command is its number plus one: a submenu's items are numbered after the menu's.
  UINT_PTR nextChild = items.size() + 1;
  const auto append = [](HMENU to, const MenuItemView& item, UINT flags, UINT_PTR command) {
    flags |= item.caption == "-" ? MF_SEPARATOR : MF_STRING;
    if (!item.enabled) flags |= MF_GRAYED;
    if (item.checked) flags |= MF_CHECKED;
    if (item.menuBreak == MenuBreak::Break) flags |= MF_MENUBREAK;
    if (item.menuBreak == MenuBreak::BarBreak) flags |= MF_MENUBARBREAK;
    ::AppendMenuW(to, flags, command, Wide(item.caption).c_str());
  };
  for (std::size_t i = 0; i < items.size(); ++i) {
    const MenuItemView& item = items[i];
    // The menu destroys its submenus with itself.
    HMENU submenu = item.items.empty() ? nullptr : ::CreatePopupMenu();
    for (const MenuItemView& child : item.items) {
      if (submenu != nullptr) append(submenu, child, 0, nextChild);
      ++nextChild;
    }
    if (submenu != nullptr) {
      append(menu, item, MF_POPUP, reinterpret_cast<UINT_PTR>(submenu));
    } else {
      append(menu, item, 0, i + 1);
    }
    if (item.isDefault) ::SetMenuDefaultItem(menu, static_cast<UINT>(i), TRUE);
    if (item.image >= 0) {
      MENUITEMINFOW picture{};
      picture.cbSize = sizeof(picture);
      picture.fMask = MIIM_BITMAP;
      if (images == nullptr) images = static_cast<HIMAGELIST>(SystemSmallImages());
      const auto [drawn, made] = pictures.try_emplace(item.image, nullptr);
      if (made) drawn->second = ImagePicture(images, item.image, WindowDpi(AsWindow(owner)));
      picture.hbmpItem = drawn->second;
      if (picture.hbmpItem != nullptr)
        ::SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &picture);
    }
  }
  const UINT align = alignment == PopupAlignment::paRight    ? TPM_RIGHTALIGN
                     : alignment == PopupAlignment::paCenter ? TPM_CENTERALIGN
                                                             : TPM_LEFTALIGN;
  // The menu closes when the user clicks elsewhere only when its owner is in the foreground.
  ::SetForegroundWindow(AsWindow(owner));
  HANDLE outer = ::GetPropW(AsWindow(owner), kMenuHighlight);
  const bool reported = ::SetPropW(AsWindow(owner), kMenuHighlight,
                                   const_cast<std::function<void(int)>*>(&highlighted)) != FALSE;
  CountLoop();
  HHOOK hook = reported ? ::SetWindowsHookExW(WH_CALLWNDPROC, MenuSelectHook, nullptr,
                                              ::GetCurrentThreadId())
                        : nullptr;
  const int command = ::TrackPopupMenu(menu, align | TPM_RIGHTBUTTON | TPM_RETURNCMD, x, y, 0,
                                       AsWindow(owner), nullptr);
  if (hook != nullptr) ::UnhookWindowsHookEx(hook);
  if (reported) {
    if (outer != nullptr) {
      ::SetPropW(AsWindow(owner), kMenuHighlight, outer);
    } else {
      ::RemovePropW(AsWindow(owner), kMenuHighlight);
    }
  }
  ::DestroyMenu(menu);
  for (const auto& [image, bitmap] : pictures) {
    if (bitmap != nullptr) ::DeleteObject(bitmap);
  }
  // The menu closes properly only when its owner gets a message after it.
  ::PostMessageW(AsWindow(owner), WM_NULL, 0, 0);
  return command - 1;
}

namespace {

constexpr DWORD kNotifyMessages[] = {NIM_ADD, NIM_MODIFY, NIM_DELETE};

UINT NotifyParts(TrayParts parts) {
  switch (parts) {
    case TrayParts::Icon:
      return NIF_ICON;
    case TrayParts::Tip:
      return NIF_TIP;
    case TrayParts::All:
      break;
  }
  return NIF_MESSAGE | NIF_ICON | NIF_TIP;
}

// The mouse messages an icon reacts to; the others (button ups, the middle button) are dropped.
std::optional<TrayEvent> EventOf(LPARAM mouse) {
  switch (static_cast<UINT>(mouse)) {
    case WM_MOUSEMOVE:
      return TrayEvent::MouseMove;
    case WM_LBUTTONDOWN:
      return TrayEvent::LeftDown;
    case WM_LBUTTONDBLCLK:
      return TrayEvent::LeftDoubleClick;
    case WM_RBUTTONDOWN:
      return TrayEvent::RightDown;
    default:
      return std::nullopt;
  }
}

}  // namespace

TraySystem::TraySystem() : m_taskbarCreated(::RegisterWindowMessageW(L"TaskbarCreated")) {}
TraySystem::~TraySystem() = default;

bool TraySystem::NotifyIcon(TrayRequest request, const TrayIconRecord& record) {
  NOTIFYICONDATAW data{};
  // The record's first form: 152 bytes on 32-bit Windows, 168 on 64-bit.
  static_assert(sizeof(void*) == 8 || NOTIFYICONDATAW_V1_SIZE == 152);
  data.cbSize = NOTIFYICONDATAW_V1_SIZE;
  data.hWnd = AsWindow(record.window);
  data.uID = static_cast<UINT>(record.id);
  data.uFlags = NotifyParts(record.parts);
  data.uCallbackMessage = kTrayCallbackMessage;
  data.hIcon = AsIcon(record.icon);
  // The field's 64 units hold 63 characters, fewer of those beyond the first 65,536.
  constexpr std::size_t kTipUnits = 64;
  static_assert(sizeof(data.szTip) >= kTipUnits * sizeof(wchar_t));
  const std::wstring units = FirstUnits(Wide(record.tip), kTipUnits - 1);
  std::wmemcpy(data.szTip, units.data(), units.size());
  data.szTip[units.size()] = L'\0';
  return ::Shell_NotifyIconW(kNotifyMessages[static_cast<int>(request)], &data) != FALSE;
}

NativeHandle TraySystem::AllocateHWnd(TrayWindowHandlers handlers) {
  auto window = std::make_unique<TopLevelWindow>("", true);
  window->SetHandler(
      [handlers = std::move(handlers), taskbarCreated = m_taskbarCreated](
          unsigned message, std::uintptr_t, std::intptr_t lParam, std::intptr_t& result) {
        if (message == kTrayCallbackMessage) {
          if (const std::optional<TrayEvent> event = EventOf(lParam)) handlers.event(*event);
          result = 0;
          return true;
        }
        // The restart is told to every window, which still gives it to the default procedure.
        if (message == taskbarCreated && taskbarCreated != 0) handlers.shellRestarted();
        return false;
      });
  const NativeHandle handle = window->Handle();
  m_windows.push_back(std::move(window));
  return handle;
}

void TraySystem::DeallocateHWnd(NativeHandle window) {
  std::erase_if(m_windows, [window](const auto& made) { return made->Handle() == window; });
}

void TraySystem::GetCursorPos(int& x, int& y) {
  POINT point{};
  ::GetCursorPos(&point);
  x = point.x;
  y = point.y;
}

void TraySystem::SetForegroundWindow(NativeHandle window) {
  ::SetForegroundWindow(AsWindow(window));
}

}  // namespace launchor::win32
