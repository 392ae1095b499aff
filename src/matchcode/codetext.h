#pragma once

// The text form of a match code, apart from what the code holds: Douglas
// Crockford's base-32 symbols, the check value and the groups. A code is a
// row of symbols, each a number from 0 to 31; this module turns such a row
// into the text a player copies and reads a typed or pasted text back.

#include "common/result.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::matchcode {

// Crockford's alphabet: the digits and the capitals without I, L, O and U,
// so that no two symbols look alike and no rude word spells itself out.
inline constexpr std::string_view Alphabet = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

// Symbols per group in the text; groups are joined by "-".
inline constexpr std::size_t GroupSize = 4;

// A typed or pasted text longer than this is refused before it is read, so
// that no input costs more than a glance. The longest code of any catalogue
// with its separators takes less than half of it, which leaves room for the
// spaces and line breaks of a paste.
inline constexpr std::size_t MaxTextBytes = 512;

// The value of a character typed as a symbol: the alphabet in either case,
// with I and L read as 1 and O as 0, as Crockford's decoding does; -1 for
// any other character.
int symbolValue(char32_t c);

// Whether a character only separates groups: "-", spaces, tabs and line
// breaks, and the no-break spaces and dashes that chat programs and word
// processors put in their place.
bool isSeparator(char32_t c);

// The symbols of a text, separators left out, or the sentence that names
// the first character that is neither a symbol nor a separator.
Result<std::vector<std::uint8_t>> readSymbols(std::string_view text);

// The text of a row of symbols: upper case, in groups of GroupSize.
std::string groupedText(std::span<const std::uint8_t> symbols);

// The check value: a CRC over the symbols' bits, five to a symbol, highest
// bit first, with the generator x^10 + x^9 + x^5 + x^4 + x + 1 (the ATM's
// CRC-10), no initial value and no final XOR. A CRC of degree 10 catches
// every error confined to 10 neighbouring bits of the checked row and its
// check, which covers any single wrong symbol and any swap of two
// neighbouring symbols, the check's own included.
std::uint16_t crc10(std::span<const std::uint8_t> symbols);

// The check value as two symbols, high half first.
inline constexpr std::size_t CheckSymbols = 2;

} // namespace velkoran::matchcode
