// Fuzzes the catalogue text rules on their own: where the text ends, how it
// breaks into lines, how a line breaks into fields, the cost conversion and
// the picture extension. Each piece is checked against a plain reference
// written here from the format's rules, so the target finds wrong answers as
// well as crashes.

#include "catalogue/catalogueparse.h"
#include "common/ascii.h"
#include "fuzzsupport.h"

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace velkoran;
using fuzzing::require;

namespace {

// Lines by the rules: CR LF, a lone CR and a lone LF each end a line; a break
// at the very end adds no line.
std::vector<std::string_view> referenceLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::string_view rest = text;
    while (!rest.empty()) {
        const std::size_t end = rest.find_first_of("\r\n");
        if (end == std::string_view::npos) {
            lines.push_back(rest);
            break;
        }
        lines.push_back(rest.substr(0, end));
        const std::size_t breakLength = rest.substr(end, 2) == "\r\n" ? 2 : 1;
        rest.remove_prefix(end + breakLength);
    }
    return lines;
}

// Fields by the rules, as a state machine over the characters: spaces before
// a field are skipped, a quote runs to its twin or the end of the line, a
// semicolon outside quotes ends the field, empty fields are dropped.
std::vector<std::string> referenceFields(std::string_view line) {
    std::vector<std::string> fields;
    std::string current;
    bool inField = false;
    char quote = 0;
    for (const char c : line) {
        if (quote != 0) {
            current += c;
            if (c == quote)
                quote = 0;
            continue;
        }
        if (c == ';') {
            if (!current.empty())
                fields.push_back(current);
            current.clear();
            inField = false;
            continue;
        }
        if (!inField && c == ' ')
            continue;
        inField = true;
        current += c;
        if (c == '"' || c == '\'')
            quote = c;
    }
    if (!current.empty())
        fields.push_back(current);
    return fields;
}

bool isHexDigit(char c) {
    return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
}

// The cost conversion by the rules, through std::from_chars.
std::optional<std::int32_t> referenceCost(std::string_view text) {
    std::size_t i = text.find_first_not_of(' ');
    if (i == std::string_view::npos)
        return std::nullopt;
    bool negative = false;
    if (text[i] == '+' || text[i] == '-') {
        negative = text[i] == '-';
        ++i;
    }
    std::string_view digits = text.substr(i);
    bool hex = false;
    if (digits.starts_with("0x") || digits.starts_with("0X")) {
        hex = true;
        digits.remove_prefix(2);
    } else if (digits.starts_with("$") || digits.starts_with("x") || digits.starts_with("X")) {
        hex = true;
        digits.remove_prefix(1);
    }
    if (digits.empty())
        return std::nullopt;
    if (hex) {
        for (const char c : digits) {
            if (!isHexDigit(c))
                return std::nullopt;
        }
        const std::size_t firstSignificant = digits.find_first_not_of('0');
        const std::string_view significant =
            firstSignificant == std::string_view::npos ? std::string_view("0") : digits.substr(firstSignificant);
        if (significant.size() > 8)
            return std::nullopt;
        std::uint32_t pattern = 0;
        std::from_chars(significant.data(), significant.data() + significant.size(), pattern, 16);
        if (negative)
            pattern = ~pattern + 1u;
        return static_cast<std::int32_t>(pattern);
    }
    for (const char c : digits) {
        if (c < '0' || c > '9')
            return std::nullopt;
    }
    // from_chars takes the "-" itself but not a "+", and reports a value
    // outside the type's range as out of range.
    const std::string signedDigits = (negative ? "-" : "") + std::string(digits);
    std::int32_t value = 0;
    const auto [end, error] = std::from_chars(signedDigits.data(), signedDigits.data() + signedDigits.size(), value);
    if (error != std::errc() || end != signedDigits.data() + signedDigits.size())
        return std::nullopt;
    return value;
}

void checkCost(std::string_view text) {
    const Result<std::int32_t> cost = parseCost(text);
    const std::optional<std::int32_t> expected = referenceCost(text);
    require(cost.ok() == expected.has_value(), "parseCost accepts or refuses against the rules");
    if (cost.ok()) {
        require(cost.value() == *expected, "parseCost value");
    } else {
        require(cost.error().message == "'" + std::string(text) + "' is not a valid integer value",
                "parseCost message");
    }
}

void checkExtension(std::string_view name) {
    const std::string_view extension = pictureExtension(name);
    const std::size_t dot = name.rfind('.');
    if (dot == std::string_view::npos) {
        require(extension.empty(), "no dot, no extension");
        return;
    }
    const std::string_view after = name.substr(dot + 1);
    const bool separatorFollows = after.find_first_of("\\/:") != std::string_view::npos;
    require(extension == (separatorFollows ? std::string_view() : after), "extension after the last dot");
    const std::string lower = asciiLower(extension);
    require(lower.size() == extension.size(), "lower case keeps the length");
    for (std::size_t k = 0; k < lower.size(); ++k) {
        const char c = extension[k];
        const char expected = (c >= 'A' && c <= 'Z') ? static_cast<char>(c + 32) : c;
        require(lower[k] == expected, "lower case changes A-Z only");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);

    const std::string_view text = textBeforeNul(bytes);
    require(text.size() <= bytes.size() && text == bytes.substr(0, text.size()), "text is a prefix");
    require(text.find('\0') == std::string_view::npos, "text holds no NUL");
    require(text.size() == bytes.size() || bytes[text.size()] == '\0', "text ends at the first NUL");

    const std::vector<std::string_view> lines = splitLines(text);
    require(countLines(text) == lines.size(), "countLines agrees with splitLines");
    require(lines == referenceLines(text), "lines by the rules");

    for (const std::string_view line : lines) {
        const std::vector<std::string> fields = splitFields(line);
        require(fields == referenceFields(line), "fields by the rules");
        for (const std::string& field : fields) {
            checkCost(field);
            checkExtension(field);
        }
    }
    // The cost conversion and extension also see texts the splitting never
    // yields, such as leading spaces and semicolons.
    if (size <= 64) {
        checkCost(bytes);
        checkExtension(bytes);
    }
    return 0;
}
