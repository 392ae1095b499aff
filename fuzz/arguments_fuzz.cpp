// Fuzzes what velkoran-cli reads from outside before any command runs: its
// arguments, a match code read from standard input, and the text it prints
// back from them. The first byte chooses the reader:
//   0: the rest, split at each 0 byte, is the argument list. Parsing gives
//      an invocation or a usage error whose text is two lines of UTF-8
//      without a control character; a help asked for has text.
//   1: the rest is standard input for "match -": the code read is the
//      input's words, single spaces between them, within the limit.
//   2: the rest is text from a catalogue or an argument: on the terminal it
//      holds no control character but the line breaks it keeps, and in JSON
//      it is one valid string either way.

#include "cli/codeinput.h"
#include "cli/json.h"
#include "cli/options.h"
#include "cli/textout.h"
#include "common/utf8.h"
#include "fuzzsupport.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace velkoran;
using namespace velkoran::cli;
using fuzzing::require;

namespace {

// Whether text holds a control character (C0, DEL and, unless only those
// count, C1) other than the line break, when that is allowed.
bool holdsControl(std::string_view text, bool lineBreaks, bool c1 = true) {
    while (!text.empty()) {
        const utf8::Character character = utf8::decodeFront(text);
        const char32_t c = character.codePoint;
        const bool control = c < 0x20 || c == 0x7F || (c1 && c >= 0x80 && c <= 0x9F);
        if (character.valid && control && !(lineBreaks && c == '\n'))
            return true;
        text.remove_prefix(character.length);
    }
    return false;
}

// The player's saved presets, as the settings could hold them: one that
// reads and one that does not.
std::optional<Result<RuleSet>> savedPreset(std::string_view name) {
    if (name == "league") {
        RuleSet league;
        league.maxPoints = 170;
        league.rules.margin = 5;
        return Result<RuleSet>(league);
    }
    if (name == "old")
        return Result<RuleSet>(Error{"it was saved by another version of Velkoran"});
    return std::nullopt;
}

void checkArguments(std::string_view bytes) {
    std::vector<std::string> arguments;
    if (!bytes.empty()) {
        for (;;) {
            const std::size_t end = bytes.find('\0');
            arguments.emplace_back(bytes.substr(0, end));
            if (end == std::string_view::npos)
                break;
            bytes.remove_prefix(end + 1);
        }
    }
    const auto parsed = parseArguments(arguments, savedPreset);
    if (!parsed) {
        const UsageError& error = parsed.error();
        require(!error.message.empty(), "a usage error says what is wrong");
        const std::string text = usageErrorText(error);
        require(utf8::isValid(text), "a usage error is UTF-8 text");
        require(std::count(text.begin(), text.end(), '\n') == 2 && text.back() == '\n',
                "a usage error is two lines");
        require(!holdsControl(text, true), "a usage error holds a control character");
        return;
    }
    const Invocation& invocation = parsed.value();
    if (invocation.command == Command::Help)
        require(!helpText(invocation.helpTopic).empty(), "a help without text");
    if (invocation.command == Command::Reroll)
        require(invocation.reroll.slot >= 1 && invocation.reroll.slot <= TeamSlots, "a slot out of range");
}

void checkCodeInput(std::string_view bytes) {
    std::istringstream in{std::string(bytes)};
    const std::string code = readCodeText(in);
    require(code.size() <= MaxCodeInput + 1, "the code read is past its limit");
    if (code.empty())
        return;
    const auto blank = [](char c) {
        return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
    };
    require(!blank(code.front()) && !blank(code.back()), "the code read begins or ends with a blank");
    require(code.find("  ") == std::string::npos, "two blanks in a row in the code read");
    require(code.find_first_of("\t\n\r\v\f") == std::string::npos,
            "a blank other than a space in the code read");
}

void checkShownText(std::string_view bytes) {
    const std::string line = terminalText(bytes);
    require(utf8::isValid(line) && !holdsControl(line, false), "terminal text holds a control character");
    const std::string lines = terminalLines(bytes);
    require(utf8::isValid(lines) && !holdsControl(lines, true), "terminal lines hold a control character");
    require(std::count(lines.begin(), lines.end(), '\n') == std::count(bytes.begin(), bytes.end(), '\n'),
            "terminal lines lose or add a line break");
    // JSON escapes C0 and DEL, as it must; C1 is text to it.
    for (const std::string& json : {Json::text(bytes).dump(), Json::path(bytes).dump()}) {
        require(utf8::isValid(json) && !holdsControl(json, false, false),
                "a JSON string holds a control character");
        require(json.size() >= 2 && json.front() == '"' && json.back() == '"',
                "a JSON string without quotes");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    switch (data[0] % 3) {
    case 0:
        checkArguments(rest);
        break;
    case 1:
        checkCodeInput(rest);
        break;
    default:
        checkShownText(rest);
        break;
    }
    return 0;
}
