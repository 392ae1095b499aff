#pragma once

// Team names and catalogue texts are bytes that the program keeps untouched;
// the places that must read them as UTF-8 (the team file's name field, the
// fleet file's code page, the command-line tool's output) use this one
// decoder. Well-formed means RFC 3629: no overlong forms, no surrogates,
// nothing above U+10FFFF, no sequence cut short.

#include <cstddef>
#include <string>
#include <string_view>

namespace velkoran::utf8 {

// One character read from the front of some bytes: a well-formed sequence
// with its code point, or a single byte that does not start one.
struct Character {
    bool valid = false;
    char32_t codePoint = 0;
    std::size_t length = 1; // bytes taken; a byte that starts no sequence takes one
};

// Reads the character at the front of `bytes`, which must not be empty.
Character decodeFront(std::string_view bytes);

// Whether every byte belongs to a well-formed sequence.
bool isValid(std::string_view bytes);

// The longest prefix of at most `maxBytes` bytes that does not end inside a
// well-formed sequence. A byte that starts no sequence counts as a character
// of its own.
std::string_view cutAtCharacterBoundary(std::string_view bytes, std::size_t maxBytes);

// The text for the screen: every byte that does not belong to a well-formed
// sequence becomes U+FFFD, so the result is always valid UTF-8.
std::string displayText(std::string_view bytes);

// The number of characters, and the length in bytes of the first
// `characters` of them, where a byte outside a well-formed sequence is a
// character of its own.
std::size_t characterCount(std::string_view bytes);
std::size_t characterPrefixLength(std::string_view bytes, std::size_t characters);

// The small letter of a capital of the alphabets that team and ship names
// are written in (Latin, with Latin-1 and Latin Extended-A, Greek and
// Cyrillic), or the character itself. One character maps to one character,
// so the dotted capital I stands for itself.
char32_t lowerCase(char32_t c);

// Text as it compares without regard to case: each character by lowerCase;
// a byte outside a well-formed sequence stands for itself, above every code
// point, so it matches only itself. Ship names on the command line and file
// names under Windows' rules compare by this key.
std::u32string caselessKey(std::string_view bytes);

} // namespace velkoran::utf8
