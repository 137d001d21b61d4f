#pragma once

#include <windows.h>

#include <cstdint>
#include <optional>

// What the window probe's window answers when asked where it stands: its placement as its own
// process reads it. Another process cannot read it whole: Wine tells another process a window's
// present rectangle for its restored one, whatever its show.
namespace launchor::testing {

inline constexpr char kWindowProbeClass[] = "LaunchorWindowProbe";

// Asked with kPlacementEdges, the window answers rcNormalPosition's four edges in 16 bits each;
// with kPlacementShow, its showCmd plus one (0 is no answer).
inline constexpr UINT kPlacementQuery = WM_APP + 1;
inline constexpr WPARAM kPlacementEdges = 0;
inline constexpr WPARAM kPlacementShow = 1;

inline LRESULT PlacementAnswer(const WINDOWPLACEMENT& placement, WPARAM what) {
  if (what == kPlacementShow) return static_cast<LRESULT>(placement.showCmd) + 1;
  const RECT& rect = placement.rcNormalPosition;
  std::uint64_t packed = 0;
  for (const LONG edge : {rect.bottom, rect.right, rect.top, rect.left}) {
    packed = packed << 16 | static_cast<std::uint16_t>(edge);
  }
  return static_cast<LRESULT>(packed);
}

struct ProbePlacement {
  RECT normal{};  // workspace coordinates
  UINT show = 0;  // SW_SHOWNORMAL, SW_SHOWMINIMIZED or SW_SHOWMAXIMIZED
};

// The placement of a window probe's window as it reads it; nothing when it did not answer.
inline std::optional<ProbePlacement> PlacementOf(HWND window) {
  DWORD_PTR edges = 0;
  DWORD_PTR show = 0;
  if (!::SendMessageTimeoutW(window, kPlacementQuery, kPlacementEdges, 0, SMTO_ABORTIFHUNG, 5000,
                             &edges) ||
      !::SendMessageTimeoutW(window, kPlacementQuery, kPlacementShow, 0, SMTO_ABORTIFHUNG, 5000,
                             &show) ||
      show == 0) {
    return std::nullopt;
  }
  const auto edge = [&](int at) {
    return static_cast<LONG>(static_cast<std::int16_t>(static_cast<std::uint16_t>(edges >> at)));
  };
  return ProbePlacement{{edge(0), edge(16), edge(32), edge(48)}, static_cast<UINT>(show - 1)};
}

}  // namespace launchor::testing
