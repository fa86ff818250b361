#include "platform/name_order.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <optional>
#include <vector>

#include "platform/encoding.h"
#include "platform/gb18030.h"
#include "platform/kept_threads.h"
#include "platform/utf8.h"

namespace tolvane {
namespace {

// Entries from which a listing sorts its two halves on two threads.
constexpr std::size_t kSortApart = 16384;

// Appends the sort key of one upper-cased code point: each UTF-16 code unit
// written as its own UTF-8 sequence (CESU-8), so that plain byte comparison
// of keys follows UTF-16 code-unit order and ASCII stays one byte.
void AppendSortKey(char32_t codePoint, std::string& keys) {
  const auto appendUnit = [&keys](char32_t unit) {
    if (unit < 0x80) {
      keys.push_back(static_cast<char>(unit));
    } else if (unit < 0x800) {
      keys.push_back(static_cast<char>(0xC0 | (unit >> 6)));
      keys.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    } else {
      keys.push_back(static_cast<char>(0xE0 | (unit >> 12)));
      keys.push_back(static_cast<char>(0x80 | ((unit >> 6) & 0x3F)));
      keys.push_back(static_cast<char>(0x80 | (unit & 0x3F)));
    }
  };
  if (codePoint < 0x10000) {
    appendUnit(codePoint);
  } else {
    appendUnit(0xD800 + ((codePoint - 0x10000) >> 10));
    appendUnit(0xDC00 + ((codePoint - 0x10000) & 0x3FF));
  }
}

[[nodiscard]] std::uint64_t KeyWord(std::string_view keys, std::size_t from, std::size_t end) {
  std::uint64_t word = 0;
  if (from + 8 <= end) {
    // Eight bytes at once: most keys are longer than a word.
    std::memcpy(&word, keys.data() + from, 8);
    return std::endian::native == std::endian::little ? __builtin_bswap64(word) : word;
  }
  for (std::size_t at = from; at < from + 8; ++at)
    word = (word << 8) | (at < end ? static_cast<unsigned char>(keys[at]) : 0U);
  return word;
}

// Upper-cased ASCII is its own sort key, byte for byte.
void AppendAsciiSortKey(std::string_view name, std::string& keys) {
  const std::size_t start = keys.size();
  keys.append(name);
  for (std::size_t at = start; at < keys.size(); ++at) {
    if (static_cast<unsigned char>(keys[at]) - unsigned{'a'} < 26U)
      keys[at] = static_cast<char>(keys[at] - ('a' - 'A'));
  }
}

}  // namespace

namespace detail {

bool DecodeUtf8(std::string_view utf8, std::u32string& out) {
  out.clear();
  while (!utf8.empty()) {
    const Utf8Decoded decoded = DecodeUtf8First(utf8);
    if (decoded.length == 0) return false;
    out.push_back(decoded.codePoint);
    utf8.remove_prefix(decoded.length);
  }
  return true;
}

void DecodeUtf8Lossy(std::string_view utf8, std::u32string& out) {
  out.clear();
  while (!utf8.empty()) {
    const Utf8Decoded decoded = DecodeUtf8First(utf8);
    out.push_back(decoded.length == 0 ? U'\uFFFD' : decoded.codePoint);
    utf8.remove_prefix(decoded.length == 0 ? 1 : decoded.length);
  }
}

char32_t SimpleUpperCase(char32_t c) {
  if (c < 0x80) return (c >= U'a' && c <= U'z') ? c - 0x20 : c;
  if (c < 0x100) {
    if (c >= 0xE0 && c <= 0xFE && c != 0xF7) return c - 0x20;
    return c == 0xFF ? 0x178 : c;
  }
  if (c <= 0x17F) {
    // Latin Extended-A pairs upper and lower case on neighbouring code
    // points; the parity of the upper case flips twice across the block.
    if ((c <= 0x12F) || (c >= 0x132 && c <= 0x137) || (c >= 0x14A && c <= 0x177)) {
      return (c & 1U) != 0 ? c - 1 : c;
    }
    if ((c >= 0x139 && c <= 0x148) || (c >= 0x179 && c <= 0x17E)) {
      return (c & 1U) != 0 ? c : c - 1;
    }
    return c;
  }
  if (c >= 0x3AC && c <= 0x3CE) {  // Greek
    if (c == 0x3AC) return 0x386;
    if (c <= 0x3AF) return c - 0x25;
    if (c == 0x3C2) return 0x3A3;  // final sigma
    if (c >= 0x3B1 && c <= 0x3CB) return c - 0x20;
    if (c == 0x3CC) return 0x38C;
    if (c >= 0x3CD) return c - 0x3F;
    return c;
  }
  if (c >= 0x430 && c <= 0x44F) return c - 0x20;  // Cyrillic
  if (c >= 0x450 && c <= 0x45F) return c - 0x50;
  if (c >= 0xFF41 && c <= 0xFF5A) return c - 0x20;  // full-width Latin
  return c;
}

bool WildcardMatches(std::u32string_view pattern, std::u32string_view name) {
  if (pattern == U"*.*") return true;
  constexpr std::size_t kNone = std::u32string_view::npos;
  std::size_t p = 0;
  std::size_t n = 0;
  std::size_t starAt = kNone;  // the last "*" seen, to widen on a mismatch
  std::size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == U'*') {
      starAt = p++;
      starName = n;
    } else if (p < pattern.size() &&
               (pattern[p] == U'?' || SimpleUpperCase(pattern[p]) == SimpleUpperCase(name[n]))) {
      ++p;
      ++n;
    } else if (starAt != kNone) {
      p = starAt + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == U'*') ++p;
  return p == pattern.size();
}

bool SameIgnoringCase(std::string_view left, std::string_view right) {
  std::u32string a;
  std::u32string b;
  if (!DecodeUtf8(left, a) || !DecodeUtf8(right, b)) return false;
  return std::equal(a.begin(), a.end(), b.begin(), b.end(), [](char32_t x, char32_t y) {
    return SimpleUpperCase(x) == SimpleUpperCase(y);
  });
}

}  // namespace detail

void AppendUpperCaseKey(std::string_view text, std::string& key) {
  // Most names are ASCII: copied whole and upper-cased in place.
  const std::size_t start = key.size();
  key.append(text);
  std::size_t at = 0;
  for (; at < text.size(); ++at) {
    const auto byte = static_cast<unsigned char>(text[at]);
    if (byte >= 0x80) break;
    if (byte - unsigned{'a'} < 26U) key[start + at] = static_cast<char>(byte - ('a' - 'A'));
  }
  if (at == text.size()) return;
  // From the first character past ASCII on, one character at a time: its
  // upper case may take another number of bytes.
  key.resize(start + at);
  text.remove_prefix(at);
  while (!text.empty()) {
    const char byte = text.front();
    if ((static_cast<unsigned char>(byte) & 0x80U) == 0) {
      key.push_back(byte >= 'a' && byte <= 'z' ? static_cast<char>(byte - ('a' - 'A')) : byte);
      text.remove_prefix(1);
      continue;
    }
    const gb18030::Decoded decoded = gb18030::DecodeFirst(text);
    const std::size_t length = decoded.length == 0 ? 1 : decoded.length;
    const char32_t upper =
        decoded.length == 0 ? decoded.codePoint : detail::SimpleUpperCase(decoded.codePoint);
    if (upper == decoded.codePoint || !gb18030::Append(upper, key)) {
      key.append(text.substr(0, length));
    }
    text.remove_prefix(length);
  }
}

void NameOrder::Add(std::string_view utf8Name, std::u32string_view codePoints,
                    std::uint32_t attributes) {
  const std::size_t keyStart = keys_.size();
  if (codePoints.size() == utf8Name.size()) {
    AppendAsciiSortKey(utf8Name, keys_);
  } else {
    for (const char32_t codePoint : codePoints)
      AppendSortKey(detail::SimpleUpperCase(codePoint), keys_);
  }
  detail::SortItem& item = order_.emplace_back();
  item.prefix = KeyWord(keys_, keyStart, keys_.size());
  item.next = KeyWord(keys_, keyStart + 8, keys_.size());
  item.keyStart = static_cast<std::uint32_t>(keyStart);
  item.nameStart = static_cast<std::uint32_t>(names_.size());
  item.keyLength = static_cast<std::uint16_t>(keys_.size() - keyStart);
  item.nameLength = static_cast<std::uint16_t>(utf8Name.size());
  item.attributes = attributes;
  names_ += utf8Name;
}

void NameOrder::LeaveOut(std::u32string_view codePoints, std::uint32_t attributes,
                         LeftOutReason reason) {
  Text shownName;
  for (const char32_t codePoint : codePoints) {
    // Every scalar value has a code; a surrogate read from UTF-16 does not.
    if (!gb18030::Append(codePoint, shownName)) {
      static_cast<void>(gb18030::Append(U'\uFFFD', shownName));
    }
  }
  leftOut_.push_back({std::move(shownName), attributes, reason});
}

void NameOrder::ReserveFor(std::size_t directoryBytes) {
  // A directory entry takes at least 12 bytes on ext4 and its kin, so the
  // count stays under directoryBytes / 12; a directory's size is only a hint
  // elsewhere, where the buffers simply grow. Bounded: a directory that once
  // held millions of entries keeps its size.
  constexpr std::size_t kMostBytes = std::size_t{64} << 20;
  const std::size_t bytes = std::min(directoryBytes, kMostBytes);
  order_.reserve(bytes / 12);
  names_.reserve(bytes);
  keys_.reserve(bytes);
}

// Orders entries by key (names equal but for case can both exist here, and
// then their bytes decide), and only then makes the names, in that order:
// rows made in list order sit together in memory for every later pass.
void NameOrder::Emit(EntrySink& sink) {
  if (stopped_ || (watcher_ != nullptr && !watcher_->Reading(read_))) {
    sink.Expect(0);
    return;
  }
  auto nameOf = [&](const detail::SortItem& item) {
    return std::string_view(names_).substr(item.nameStart, item.nameLength);
  };
  const std::string_view keys = keys_;
  const auto before = [&](const detail::SortItem& left, const detail::SortItem& right) {
    if (left.prefix != right.prefix) return left.prefix < right.prefix;
    if (left.next != right.next) return left.next < right.next;
    const int byKey = keys.substr(left.keyStart, left.keyLength)
                          .compare(keys.substr(right.keyStart, right.keyLength));
    if (byKey != 0) return byKey < 0;
    return nameOf(left) < nameOf(right);
  };
  // A large folder is sorted in two halves side by side, then merged into
  // a list of places, so the keys can go before the rows are made.
  const std::size_t count = order_.size();
  const auto middle =
      order_.begin() + static_cast<std::ptrdiff_t>(count >= kSortApart ? count / 2 : 0);
  {
    std::optional<KeptThreadWork> first;
    if (middle != order_.begin()) first.emplace([&] { std::sort(order_.begin(), middle, before); });
    std::sort(middle, order_.end(), before);
  }
  std::vector<std::uint32_t> places;
  if (middle != order_.begin()) {
    places.reserve(count);
    auto left = order_.begin();
    auto right = middle;
    while (left != middle && right != order_.end())
      places.push_back(
          static_cast<std::uint32_t>((before(*right, *left) ? right++ : left++) - order_.begin()));
    for (; left != middle; ++left)
      places.push_back(static_cast<std::uint32_t>(left - order_.begin()));
    for (; right != order_.end(); ++right)
      places.push_back(static_cast<std::uint32_t>(right - order_.begin()));
  }
  const auto itemAt = [&](std::size_t at) -> const detail::SortItem& {
    return places.empty() ? order_[at] : order_[places[at]];
  };
  // The keys have done their work: their memory can hold the rows.
  keys_ = std::string();
  sink.Expect(count);
  constexpr std::size_t kAhead = 8;
  for (std::size_t at = 0; at < count; ++at) {
    // The names lie in the order they were read, so each is a cache miss
    // of its own unless fetched a few entries ahead.
    if (at + kAhead < count) __builtin_prefetch(names_.data() + itemAt(at + kAhead).nameStart);
    const detail::SortItem& item = itemAt(at);
    const std::string_view utf8 = nameOf(item);
    // ASCII is the same bytes in GB18030.
    if (IsAscii(utf8)) {
      sink.Take(utf8, item.attributes);
    } else if (const auto name = TextFromUtf8(utf8)) {
      sink.Take(*name, item.attributes);
    }
  }
  for (const LeftOut& entry : leftOut_)
    sink.LeaveOut(entry.shownName, entry.attributes, entry.reason);
}

}  // namespace tolvane
