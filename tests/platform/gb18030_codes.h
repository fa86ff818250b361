// Every byte sequence a GB18030 decoder must judge, for the codec's tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace tolvane::testing {

// Calls visit(code) with every two-byte sequence (first byte 0x80 to 0xFF,
// second 0x3A to 0xFF) and every four-byte one (bytes 0x80-0xFF, 0x30-0x39,
// 0x81-0xFE, 0x30-0x39), stopping at the first fatal failure.
template <typename Visit>
void ForEachGb18030Code(Visit visit) {
  std::string sequence(4, '\0');
  for (int b0 = 0x80; b0 <= 0xFF; ++b0) {
    sequence[0] = static_cast<char>(b0);
    for (int b1 = 0x30; b1 <= 0xFF; ++b1) {
      sequence[1] = static_cast<char>(b1);
      const bool four = b1 <= 0x39;
      for (int b2 = four ? 0x81 : 0; b2 <= (four ? 0xFE : 0); ++b2) {
        sequence[2] = static_cast<char>(b2);
        for (int b3 = four ? 0x30 : 0; b3 <= (four ? 0x39 : 0); ++b3) {
          sequence[3] = static_cast<char>(b3);
          visit(std::string_view(sequence.data(), four ? 4 : 2));
          if (::testing::Test::HasFatalFailure()) return;
        }
      }
    }
  }
}

}  // namespace tolvane::testing
