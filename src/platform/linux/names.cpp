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

LinuxNameBytes ClassifyLinuxName(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return LinuxNameBytes::NotPlain;
  // Eight bytes at a time, and both questions in the one pass, as every
  // proposed name of a list is checked after each keystroke.
  std::uint64_t high = 0;
  std::size_t at = 0;
  for (; at + 8 <= name.size(); at += 8) {
    std::uint64_t word = 0;
    std::memcpy(&word, name.data() + at, 8);
    if (HoldsZeroByte(word) || HoldsZeroByte(word ^ kSlashes)) return LinuxNameBytes::NotPlain;
    high |= word;
  }
  for (; at < name.size(); ++at) {
    if (name[at] == '/' || name[at] == '\0') return LinuxNameBytes::NotPlain;
    high |= static_cast<unsigned char>(name[at]);
  }
  return (high & kHighBits) == 0 ? LinuxNameBytes::Ascii : LinuxNameBytes::Wide;
}

bool IsPlainLinuxName(std::string_view name) {
  return ClassifyLinuxName(name) != LinuxNameBytes::NotPlain;
}

}  // namespace tolvane::detail
