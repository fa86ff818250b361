/*
 * Keeps a text in the cell's own bytes or in a heap block, as the last byte tells: 0 to 31 is an
 * inline length, 0xFF marks a block whose pointer, size and capacity sit in the front bytes. That
 * byte must match the storage after each change, as the destructor frees by it.
 */
#include "list/cell.h"

#include <cstring>

namespace tolvane {

Cell::Cell(Cell&& other) noexcept {
  std::memcpy(bytes_, other.bytes_, kSize);
  // The block now belongs to this cell; the source, left empty and inline, will not free it.
  other.bytes_[kTag] = 0;
}

Cell& Cell::operator=(const Cell& other) {
  if (this != &other) Assign(other);
  return *this;
}

Cell& Cell::operator=(Cell&& other) noexcept {
  if (this != &other) {
    Release();
    std::memcpy(bytes_, other.bytes_, kSize);
    other.bytes_[kTag] = 0;
  }
  return *this;
}

void Cell::clear() noexcept {
  Release();
  bytes_[kTag] = 0;
}

Cell::Heap Cell::LoadHeap() const noexcept {
  Heap heap{};
  std::memcpy(&heap, bytes_, sizeof heap);
  return heap;
}

void Cell::StoreHeap(const Heap& heap) noexcept {
  std::memcpy(bytes_, &heap, sizeof heap);
  bytes_[kTag] = static_cast<char>(kHeapTag);
}

void Cell::Assign(std::string_view text) {
  const std::size_t size = text.size();
  if (size <= kTag) {
    // memmove: text may be this cell's own bytes. A heap block is given
    // back only after the copy, as text may point into it.
    char* const block = OnHeap() ? LoadHeap().data : nullptr;
    if (size > 0) std::memmove(bytes_, text.data(), size);
    bytes_[kTag] = static_cast<char>(size);
    delete[] block;
    return;
  }
  if (OnHeap()) {
    Heap heap = LoadHeap();
    // A block of 60 bytes takes a text of 40 in place and keeps its capacity of 60.
    if (heap.capacity >= size) {
      std::memmove(heap.data, text.data(), size);
      heap.size = size;
      StoreHeap(heap);
      return;
    }
  }
  // Allocated and filled before the old storage goes: text may point into it, and a failed new
  // leaves the cell unchanged.
  Heap heap{new char[size], size, size};
  std::memcpy(heap.data, text.data(), size);
  Release();
  StoreHeap(heap);
}

void Cell::AssignJoinedElsewhere(std::initializer_list<std::string_view> pieces,
                                 std::size_t size) {
  const auto copy = [&](char* to) {
    for (const std::string_view piece : pieces) {
      if (piece.empty()) continue;
      std::memcpy(to, piece.data(), piece.size());
      to += piece.size();
    }
  };
  if (size <= kTag) {
    // No piece lies in this cell, so its block can go before the copy.
    Release();
    copy(bytes_);
    bytes_[kTag] = static_cast<char>(size);
    return;
  }
  Heap heap = OnHeap() ? LoadHeap() : Heap{};
  if (heap.capacity < size) {
    Release();
    heap = {new char[size], size, size};
  }
  copy(heap.data);
  heap.size = size;
  StoreHeap(heap);
}

void Cell::FreeHeap() noexcept { delete[] LoadHeap().data; }

}  // namespace tolvane
