#pragma once

// GB18030 bytes of characters that take four bytes (81-FE, 30-39, 81-FE,
// 30-39), as literal macros so that test tables can join them with other
// literals: written inside one literal, "\x36" "a" would read as one escape.
#define GB_GRINNING "\x94\x39\xFC\x36"   // 😀 U+1F600
#define GB_CJK_20000 "\x95\x32\x82\x36"  // 𠀀 U+20000
// Two characters whose bytes, halves swapped across the boundary, spell
// others: 𠂺ꐓ is 95 32 | 95 32 82 36 | 82 36, and the middle reads 𠀀.
#define GB_CJK_200BA "\x95\x32\x95\x32"  // 𠂺 U+200BA
#define GB_YI_A413 "\x82\x36\x82\x36"    // ꐓ U+A413
