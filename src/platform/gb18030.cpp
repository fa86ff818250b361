/*
 * Converts one character at a time between GB18030 bytes and code points. Decoding picks the
 * code's length from the first two bytes, then reads the two-byte table or turns four bytes into a
 * linear index that is looked up among runs, or offset directly above U+FFFF. Encoding tries the
 * exceptions first, then an inverse of the two-byte table, then the same runs sorted by code
 * point. Both inverse structures are built on first use and only read afterwards.
 */
#include "platform/gb18030.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>

namespace tolvane::gb18030 {
namespace {

struct FourByteRun {
  std::uint32_t linear;  // four-byte index of the run's first code
  char32_t codePoint;    // the code point of that first code
  std::uint32_t length;
};

// Consulted by Append before any table; empty bytes mark a code point that it refuses to encode.
struct EncodeException {
  char32_t codePoint;
  const char* bytes;
};

#include "platform/gb18030_tables.inc"

// (0x90 - 0x81) * 10 * 126 * 10 = 189000, the other three bytes being at their lowest.
constexpr std::uint32_t kFirstSupplementaryLinear = 189000;  // 90 30 81 30
constexpr std::uint32_t kTwoByteCount = 126 * 190;

[[nodiscard]] constexpr bool IsLead(unsigned char byte) { return byte >= 0x81 && byte <= 0xFE; }
[[nodiscard]] constexpr bool IsDigit(unsigned char byte) { return byte >= 0x30 && byte <= 0x39; }

// Index into kTwoByte, or kTwoByteCount when the pair is no two-byte code.
[[nodiscard]] constexpr std::uint32_t TwoByteIndex(unsigned char lead, unsigned char trail) {
  // The caller has checked lead already. D6 D0 gives 85 * 190 + 144 - 1 = 16293, the 1 closing the
  // gap that 0x7F leaves among the trails.
  if (trail < 0x40 || trail > 0xFE || trail == 0x7F) return kTwoByteCount;
  return (lead - 0x81U) * 190U + trail - 0x40U - (trail > 0x7F ? 1U : 0U);
}

// Peels off mixed-radix digits from the last byte to the first: 10, 126, 10, then the lead.
void AppendFourBytes(std::uint32_t linear, std::string& out) {
  char bytes[4];
  bytes[3] = static_cast<char>(0x30 + linear % 10);
  linear /= 10;
  bytes[2] = static_cast<char>(0x81 + linear % 126);
  linear /= 126;
  bytes[1] = static_cast<char>(0x30 + linear % 10);
  bytes[0] = static_cast<char>(0x81 + linear / 10);
  out.append(bytes, 4);
}

// The inverse of the BMP's two-byte table: lead and trail as one number,
// 0 for a code point that has no two-byte code. Built once, on first use.
class TwoByteCodes {
 public:
  TwoByteCodes() {
    codes_.fill(0);
    // Backwards, so that the first code of a code point wins, as in iconv.
    for (std::uint32_t index = kTwoByteCount; index-- > 0;) {
      // An unassigned slot must not be entered, or code point 0 would get a code.
      if (kTwoByte[index] == 0) continue;
      const std::uint32_t lead = 0x81 + index / 190;
      const std::uint32_t trailIndex = index % 190;
      const std::uint32_t trail = 0x40 + trailIndex + (trailIndex >= 0x3F ? 1 : 0);
      codes_[kTwoByte[index]] = static_cast<std::uint16_t>(lead << 8 | trail);
    }
  }
  [[nodiscard]] std::uint16_t operator[](char32_t codePoint) const { return codes_[codePoint]; }

 private:
  std::array<std::uint16_t, 0x10000> codes_;
};

const TwoByteCodes& TwoByteCodesOnce() {
  // Kept on the heap because the table takes 128 KiB; the static's initialization is thread-safe.
  static const auto codes = std::make_unique<TwoByteCodes>();
  return *codes;
}

// The BMP runs ordered by code point, for encoding.
struct RunsByCodePoint {
  RunsByCodePoint() {
    // Sorts a copy, since DecodeFourBytes searches the original by linear index.
    std::copy(std::begin(kFourByteRuns), std::end(kFourByteRuns), runs.begin());
    std::sort(runs.begin(), runs.end(),
              [](const FourByteRun& a, const FourByteRun& b) { return a.codePoint < b.codePoint; });
  }
  std::array<FourByteRun, std::size(kFourByteRuns)> runs;
};

[[nodiscard]] bool AppendBmpFourBytes(char32_t codePoint, std::string& out) {
  static const RunsByCodePoint byCodePoint;
  const auto& runs = byCodePoint.runs;
  auto run =
      std::upper_bound(runs.begin(), runs.end(), codePoint,
                       [](char32_t value, const FourByteRun& r) { return value < r.codePoint; });
  if (run == runs.begin()) return false;
  // The run before the first one starting beyond codePoint is the only one that can hold it; the
  // length check then rules out the gaps between runs.
  --run;
  if (codePoint - run->codePoint >= run->length) return false;
  AppendFourBytes(run->linear + (codePoint - run->codePoint), out);
  return true;
}

// Expects all four byte ranges checked, as DecodeFirst does; otherwise the subtractions would give
// a wrong index.
[[nodiscard]] Decoded DecodeFourBytes(const unsigned char* bytes) {
  const std::uint32_t linear =
      ((static_cast<std::uint32_t>(bytes[0] - 0x81) * 10 + (bytes[1] - 0x30)) * 126 +
       (bytes[2] - 0x81)) *
          10 +
      (bytes[3] - 0x30);
  if (linear >= kFirstSupplementaryLinear) {
    const std::uint32_t offset = linear - kFirstSupplementaryLinear;
    // Four-byte codes reach further than Unicode does, so those past U+10FFFF are refused.
    if (offset > 0x10FFFF - 0x10000) return {};
    return {static_cast<char32_t>(0x10000 + offset), 4};
  }
  const auto run =
      std::upper_bound(std::begin(kFourByteRuns), std::end(kFourByteRuns), linear,
                       [](std::uint32_t value, const FourByteRun& r) { return value < r.linear; });
  if (run == std::begin(kFourByteRuns)) return {};
  const FourByteRun& found = *(run - 1);
  if (linear - found.linear >= found.length) return {};
  return {found.codePoint + (linear - found.linear), 4};
}

}  // namespace

Decoded DecodeFirst(std::string_view text) {
  if (text.empty()) return {};
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (bytes[0] < 0x80) return {bytes[0], 1};
  if (!IsLead(bytes[0]) || text.size() < 2) return {};
  // Two-byte trails start at 0x40, so a digit here settles that the code has four bytes.
  if (IsDigit(bytes[1])) {
    if (text.size() < 4 || !IsLead(bytes[2]) || !IsDigit(bytes[3])) return {};
    return DecodeFourBytes(bytes);
  }
  const std::uint32_t index = TwoByteIndex(bytes[0], bytes[1]);
  if (index == kTwoByteCount) return {};
  if (kTwoByte[index] == 0) return {};
  return {kTwoByte[index], 2};
}

bool Append(char32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out.push_back(static_cast<char>(codePoint));
    return true;
  }
  // Surrogates are no characters by themselves; refusing them here also keeps them from the table
  // lookups.
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) return false;
  for (const EncodeException& exception : kEncodeExceptions) {
    if (exception.codePoint != codePoint || codePoint == 0) continue;
    out += exception.bytes;
    return exception.bytes[0] != '\0';
  }
  if (codePoint <= 0xFFFF) {
    if (const std::uint16_t code = TwoByteCodesOnce()[codePoint]; code != 0) {
      out.push_back(static_cast<char>(code >> 8));
      out.push_back(static_cast<char>(code & 0xFF));
      return true;
    }
    return AppendBmpFourBytes(codePoint, out);
  }
  // U+1F600 gives 189000 + 62976 = 251976, written as 94 39 FC 36.
  AppendFourBytes(kFirstSupplementaryLinear + (codePoint - 0x10000), out);
  return true;
}

}  // namespace tolvane::gb18030
