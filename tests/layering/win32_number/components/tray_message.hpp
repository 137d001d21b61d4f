#pragma once

// A portable file that speaks the system's numbers: the check must name it.
inline constexpr unsigned kTrayMessage = WM_USER + 0x200;
