// Fuzzes the line of text that a player's rule preset is kept as, which the
// settings file holds and anyone may edit: whatever it holds, reading gives
// a rule set or a reason, never a crash, and a rule set read is one that
// writes back to a line that reads as the same rule set. The name check
// takes any text as well, and so does the cut of a name too long to show.

#include "common/utf8.h"
#include "fuzzsupport.h"
#include "generator/presets.h"
#include "generator/rulewords.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

using namespace velkoran;
using fuzzing::require;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const Result<RuleSet> read = parsePresetText(text);
    if (read) {
        const RuleSet& values = read.value();
        require(!(values.rules.handicap && values.rules.margin), "a margin read together with a handicap");
        const std::string written = presetText(values);
        const Result<RuleSet> again = parsePresetText(written);
        require(again.ok(), "a preset written cannot be read back");
        require(again.value() == values, "a preset written reads back otherwise");
        require(presetText(again.value()) == written, "a preset's line is not stable");
        require(!ruleSetInWords(values).empty(), "a preset without words");
    } else {
        require(!read.error().message.empty(), "a refusal without a reason");
    }
    const std::optional<std::string> refusal = presetNameRefusal(text);
    require(!refusal || !refusal->empty(), "a refusal of a name without a sentence");
    // A name as the settings file may hold it, of any length, and the
    // window's translated names of the built-in presets.
    const std::vector<std::string> translated{"Je zwei", std::string(text.substr(0, text.size() / 2))};
    const std::optional<std::string> translatedRefusal = presetNameRefusal(text, translated);
    require(!translatedRefusal || !translatedRefusal->empty(), "a refusal of a name without a sentence");
    if (refusal)
        require(translatedRefusal.has_value(), "a refused name passes with more names to refuse");
    const std::string shown = shownPresetName(text);
    require(utf8::characterCount(shown) <= PresetNameCharacters, "a preset's name shown too long");
    if (utf8::characterCount(text) <= PresetNameCharacters)
        require(shown == text, "a short preset name shown otherwise");
    return 0;
}
