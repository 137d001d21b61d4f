#include "ui/win32/win32_clear_box.hpp"

#include <string_view>

#include "ui/box_place.hpp"
#include "ui/win32/win32_owner_mark.hpp"

namespace launchor::win32 {

namespace {

// The watch of a box being shown, held by its owner for as long as the box is open.
struct BoxWatch {
  const std::vector<PixelRect>* keepClear;
  bool noKeyAnswer;
  HWND box = nullptr;
};

constexpr wchar_t kBoxWatch[] = L"LaunchorBoxWatch";

BoxWatch* WatchOf(HWND box) {
  const HWND owner = box != nullptr ? ::GetWindow(box, GW_OWNER) : nullptr;
  return owner != nullptr ? static_cast<BoxWatch*>(::GetPropW(owner, kBoxWatch)) : nullptr;
}

bool IsDialog(HWND window) {
  wchar_t name[16];
  const int length = ::GetClassNameW(window, name, 16);
  return length == 6 && std::wstring_view(name, 6) == L"#32770";
}

BOOL CALLBACK CollectWorkArea(HMONITOR monitor, HDC, LPRECT, LPARAM list) {
  MONITORINFO info{};
  info.cbSize = sizeof(info);
  if (::GetMonitorInfoW(monitor, &info)) {
    const RECT& work = info.rcWork;
    reinterpret_cast<std::vector<PixelRect>*>(list)->push_back(
        {static_cast<std::int32_t>(work.left), static_cast<std::int32_t>(work.top),
         static_cast<std::int32_t>(work.right), static_cast<std::int32_t>(work.bottom)});
  }
  return TRUE;
}

void PlaceClear(HWND box, const std::vector<PixelRect>& keepClear) {
  RECT shown{};
  if (keepClear.empty() || !::GetWindowRect(box, &shown)) return;
  std::vector<PixelRect> workAreas;
  ::EnumDisplayMonitors(nullptr, nullptr, &CollectWorkArea, reinterpret_cast<LPARAM>(&workAreas));
  const PixelRect place = PlaceClearOf(
      {static_cast<std::int32_t>(shown.left), static_cast<std::int32_t>(shown.top),
       static_cast<std::int32_t>(shown.right), static_cast<std::int32_t>(shown.bottom)},
      workAreas, keepClear);
  ::SetWindowPos(box, nullptr, place.left, place.top, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

// The box shows and is about to take the focus: it is placed before anyone sees it there.
LRESULT CALLBACK ActivationHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == HCBT_ACTIVATE) {
    const HWND window = reinterpret_cast<HWND>(wParam);
    BoxWatch* watch = WatchOf(window);
    if (watch != nullptr && watch->box == nullptr && IsDialog(window)) {
      watch->box = window;
      PlaceClear(window, *watch->keepClear);
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

bool AnswerKey(const MSG& message) {
  switch (message.message) {
    case WM_KEYDOWN:
    case WM_KEYUP:
      return message.wParam == VK_RETURN || message.wParam == VK_SPACE;
    case WM_CHAR:
      return message.wParam == L'\r' || message.wParam == L' ';
    default:
      return false;
  }
}

// The box's own loop hands each message here before the dialog manager sees it: a key that
// would press a button is dropped.
LRESULT CALLBACK KeyHook(int code, WPARAM wParam, LPARAM lParam) {
  if (code == MSGF_DIALOGBOX) {
    const MSG& message = *reinterpret_cast<const MSG*>(lParam);
    const HWND root = message.hwnd != nullptr ? ::GetAncestor(message.hwnd, GA_ROOT) : nullptr;
    const BoxWatch* watch = WatchOf(root);
    if (watch != nullptr && watch->noKeyAnswer && root == watch->box && AnswerKey(message)) {
      return TRUE;
    }
  }
  return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

}  // namespace

int ShowBoxClearOf(HWND owner, const wchar_t* text, const wchar_t* caption, UINT flags,
                   const std::vector<PixelRect>& keepClear, bool noKeyAnswer) {
  BoxWatch watch{&keepClear, noKeyAnswer};
  // A box inside another's loop (an error told while one is open) watches its own.
  const OwnerMark mark(!keepClear.empty() || noKeyAnswer ? owner : nullptr, kBoxWatch, &watch);
  const bool watched = mark.Marked();
  const DWORD thread = ::GetCurrentThreadId();
  HHOOK activation =
      watched ? ::SetWindowsHookExW(WH_CBT, ActivationHook, nullptr, thread) : nullptr;
  HHOOK keys = watched && noKeyAnswer ? ::SetWindowsHookExW(WH_MSGFILTER, KeyHook, nullptr, thread)
                                      : nullptr;
  const int answer = ::MessageBoxW(owner, text, caption, flags);
  if (keys != nullptr) ::UnhookWindowsHookEx(keys);
  if (activation != nullptr) ::UnhookWindowsHookEx(activation);
  return answer;
}

}  // namespace launchor::win32
