#pragma once

#include <string>
#include <string_view>

namespace velkoran {

// ASCII lower case, for comparing extensions without regard to case. Bytes
// from 128 on stay as they are, so a multibyte name never matches by accident.
inline std::string asciiLower(std::string_view text) {
    std::string lower(text);
    for (char& c : lower) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return lower;
}

// The text without spaces at either end, so that "Arilou Skiff, Pkunk Fury"
// lists two names.
inline std::string_view trimSpaces(std::string_view text) {
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

} // namespace velkoran
