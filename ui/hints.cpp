/*
 * Cuts a hint at its first "|"; the short part is what precedes it.
 */
#include "ui/hints.hpp"

namespace launchor {

std::string GetLongHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  // Later bars stay: "a|b|c" gives "b|c".
  return bar == std::string::npos ? hint : hint.substr(bar + 1);
}

std::string GetShortHint(const std::string& hint) {
  const std::size_t bar = hint.find('|');
  return bar == std::string::npos ? hint : hint.substr(0, bar);
}

}  // namespace launchor
