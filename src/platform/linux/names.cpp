#include "platform/linux/names.h"

#include <cstdint>
#include <cstring>

namespace tolvane::detail {
namespace {

constexpr std::uint64_t kOnes = 0x0101010101010101;
constexpr std::uint64_t kHighBits = 0x8080808080808080;
constexpr std::uint64_t kSlashes = kOnes * '/';

// True when one of the eight bytes of word is zero.
constexpr bool HoldsZeroByte(std::uint64_t word) {
  return ((word - kOnes) & ~word & kHighBits) != 0;
}

}  // namespace

bool IsPlainLinuxName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  // Eight bytes at a time, as every proposed name of a list is checked after
  // each keystroke.
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, 8);
    if (HoldsZeroByte(word) || HoldsZeroByte(word ^ kSlashes)) return false;
  }
  for (; at < name.size(); ++at) {
    if (name[at] == '/' || name[at] == '\0') return false;
  }
  return true;
}

}  // namespace tolvane::detail
