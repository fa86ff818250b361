#pragma once

// How the listing orders and matches names: the order in which NTFS yields
// a directory's entries (by name, as UTF-16 code units after simple
// upper-casing), and wildcard matching, both independent of any locale.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_system.h"

namespace tolvane {
namespace detail {

// One entry as read, and its place in the sort: the key's first bytes
// inline, so most comparisons touch no other memory, and where its name is,
// so the names are made in order without a look-up elsewhere.
struct SortItem {
  std::uint64_t prefix = 0;  // the key's bytes 0 to 7, big-endian, zero-padded
  std::uint64_t next = 0;    // bytes 8 to 15: names often share a longer stem
  std::uint32_t keyStart = 0;
  std::uint32_t nameStart = 0;  // in the shared buffer of UTF-8 names
  std::uint16_t keyLength = 0;  // a name has at most 255 bytes
  std::uint16_t nameLength = 0;
  std::uint32_t attributes = 0;
};

// Decodes strict UTF-8 (no overlong forms, surrogates or values past
// U+10FFFF) into out; false when utf8 is not valid.
[[nodiscard]] bool DecodeUtf8(std::string_view utf8, std::u32string& out);

// As DecodeUtf8, with U+FFFD for each byte that starts no code point: how a
// name that is not UTF-8 reads, to match it and to count it.
// DecodeUtf8Lossy("a\xFF", out) leaves out == U"a\uFFFD"
void DecodeUtf8Lossy(std::string_view utf8, std::u32string& out);

// Upper case of a Latin, Greek, Cyrillic or full-width letter; every other
// code point unchanged. Independent of any locale.
// SimpleUpperCase(U'a') == U'A'; SimpleUpperCase(U'\u044F') == U'\u042F'
[[nodiscard]] char32_t SimpleUpperCase(char32_t codePoint);

// Wildcard match on code points: "*" any run, "?" one, case ignored; the
// pattern "*.*" matches every name.
// WildcardMatches(U"*.txt", U"A.TXT") == true
[[nodiscard]] bool WildcardMatches(std::u32string_view pattern, std::u32string_view name);

// Two UTF-8 names equal but for simple letter case. SameIgnoringCase("a", "A")
[[nodiscard]] bool SameIgnoringCase(std::string_view left, std::string_view right);

}  // namespace detail

// Appends the key under which text (GB18030) compares where letter case is
// ignored: every character upper-cased on its own by SimpleUpperCase, as
// NTFS's upcase table does; bytes that start no character are kept as they
// are. AppendUpperCaseKey("a\xA6\xC1.txt", key) appends "A\xA6\xA1.TXT" (α, Α)
void AppendUpperCaseKey(std::string_view text, std::string& key);

// Collects a directory's names as they are read and gives them back in
// order. Names are converted to Text only at the end, in order, so the
// rows made from them lie in memory in list order.
class NameOrder {
 public:
  // Room for a directory of directoryBytes bytes (its stat size), so the
  // buffers do not grow one copy at a time. Room not used is never touched
  // and costs no memory. Only a hint: ReserveFor(0) and then 100 Adds work.
  void ReserveFor(std::size_t directoryBytes);

  // The sink that hears how the reading goes (EntrySink::Reading).
  void Watch(EntrySink& watcher) { watcher_ = &watcher; }
  // Counts one entry read; false once the watcher has stopped the reading,
  // after which Emit hands over nothing.
  [[nodiscard]] bool Read() {
    if (++read_ % kReadInterval != 0 || watcher_ == nullptr) return !stopped_;
    stopped_ = stopped_ || !watcher_->Reading(read_);
    return !stopped_;
  }

  // codePoints: utf8Name decoded, as the listing already has it.
  void Add(std::string_view utf8Name, std::u32string_view codePoints, std::uint32_t attributes);

  // An entry the enumeration leaves out: its code points as far as they
  // read, U+FFFD for what does not.
  void LeaveOut(std::u32string_view codePoints, std::uint32_t attributes, LeftOutReason reason);

  // Hands the entries to sink in order, names as Text, then the entries
  // left out; nothing but Expect(0) when the reading was stopped.
  // After Add("b") and Add("A"): Take("A"), Take("b").
  void Emit(EntrySink& sink);

 private:
  struct LeftOut {
    Text shownName;
    std::uint32_t attributes;
    LeftOutReason reason;
  };
  // Often enough to stop within moments where one entry takes milliseconds.
  static constexpr std::size_t kReadInterval = 16;
  EntrySink* watcher_ = nullptr;
  std::size_t read_ = 0;
  bool stopped_ = false;
  std::vector<LeftOut> leftOut_;
  std::string names_;  // every UTF-8 name, one after another
  std::vector<detail::SortItem> order_;
  std::string keys_;  // every entry's sort key, one after another
};

}  // namespace tolvane
