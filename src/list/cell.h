#pragma once

#include <cstddef>
#include <cstring>
#include <initializer_list>
#include <string_view>

namespace tolvane {

// The text of one list cell, in 32 bytes. Up to 31 bytes sit inside the
// cell itself; only a longer text takes a heap block. File names are mostly
// shorter than that, so a list of 100,000 names costs no heap block per
// name, and a pass over the rows reads them where the rows are.
// Cell("photo_000123.jpg") == "photo_000123.jpg"
class Cell {
 public:
  Cell() noexcept { bytes_[kTag] = 0; }
  // Implicit, as a Text is made from a literal: cell = "x", cells{name}.
  Cell(std::string_view text) : Cell() { Assign(text); }  // NOLINT(google-explicit-constructor)
  Cell(const Cell& other) : Cell() { Assign(other); }
  Cell(Cell&& other) noexcept;
  Cell& operator=(const Cell& other);
  Cell& operator=(Cell&& other) noexcept;
  Cell& operator=(std::string_view text) {
    Assign(text);
    return *this;
  }
  ~Cell() { Release(); }

  [[nodiscard]] operator std::string_view() const noexcept {  // NOLINT
    return OnHeap() ? std::string_view(HeapData(), HeapSize())
                    : std::string_view(bytes_, static_cast<unsigned char>(bytes_[kTag]));
  }
  [[nodiscard]] std::string_view View() const noexcept { return *this; }
  [[nodiscard]] std::size_t size() const noexcept { return View().size(); }
  [[nodiscard]] bool empty() const noexcept { return size() == 0; }
  // The pieces laid end to end, copied straight into the cell: a pass
  // builds a name without a buffer of its own. No piece may lie in this
  // cell. cell.AssignJoined({"pho", "_v2", "to", ".jpg"}) == "pho_v2to.jpg"
  void AssignJoined(std::initializer_list<std::string_view> pieces) {
    std::size_t size = 0;
    for (const std::string_view piece : pieces) size += piece.size();
    // Inline here, as most names are: no call for the common case.
    if (size > kTag || OnHeap()) return AssignJoinedElsewhere(pieces, size);
    char* to = bytes_;
    for (const std::string_view piece : pieces) {
      if (piece.empty()) continue;
      std::memcpy(to, piece.data(), piece.size());
      to += piece.size();
    }
    bytes_[kTag] = static_cast<char>(size);
  }

  // Empties the cell; a heap block is given back.
  void clear() noexcept;

  // True when the text lives inside the cell. Cell(std::string(31, 'a')).IsInline()
  [[nodiscard]] bool IsInline() const noexcept { return !OnHeap(); }

  friend bool operator==(const Cell& cell, std::string_view text) noexcept {
    return cell.View() == text;
  }

 private:
  static constexpr std::size_t kSize = 32;
  static constexpr std::size_t kTag = kSize - 1;  // inline length, or kHeapTag
  static constexpr unsigned char kHeapTag = 0xFF;
  struct Heap {
    char* data;
    std::size_t size;
    std::size_t capacity;
  };

  [[nodiscard]] bool OnHeap() const noexcept {
    return static_cast<unsigned char>(bytes_[kTag]) == kHeapTag;
  }
  [[nodiscard]] Heap LoadHeap() const noexcept;
  void StoreHeap(const Heap& heap) noexcept;
  [[nodiscard]] const char* HeapData() const noexcept { return LoadHeap().data; }
  [[nodiscard]] std::size_t HeapSize() const noexcept { return LoadHeap().size; }
  // Copies text in; text may point into this cell.
  void Assign(std::string_view text);
  void Release() noexcept {
    if (OnHeap()) FreeHeap();
  }
  void FreeHeap() noexcept;
  // AssignJoined where the cell holds or needs a heap block.
  void AssignJoinedElsewhere(std::initializer_list<std::string_view> pieces, std::size_t size);

  alignas(8) char bytes_[kSize];
};

static_assert(sizeof(Cell) == 32);

}  // namespace tolvane
