// Fuzzes what reads a name as a player types or pastes it, and the names
// that a save finds in its folder. The first byte chooses the player and
// where an edit's cursor stands; the rest is split at its first 0xFF byte
// into the text before an edit and the text after it, both read as UTF-8
// (and each byte as a character, for text that is no UTF-8).
//
// - The team name check gives a refusal with a sentence, or passes names
//   without control characters that are not all blanks.
// - The name fields' live limit keeps at most the limit's characters,
//   keeps what stood before the edit where it can, and puts its cursor
//   inside the text.
// - Only names of the temporary files' own form have an owner, and the
//   owner read back is the one written.

#include "common/textlimit.h"
#include "common/utf8.h"
#include "fuzzsupport.h"
#include "teamfiles/fileio.h"
#include "teamfiles/teamfile.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

using namespace velkoran;
using fuzzing::require;

namespace {

std::u32string charactersOf(std::string_view bytes) {
    std::u32string characters;
    for (std::size_t position = 0; position < bytes.size();) {
        const utf8::Character character = utf8::decodeFront(bytes.substr(position));
        characters.push_back(character.valid ? character.codePoint
                                             : static_cast<unsigned char>(bytes[position]));
        position += character.length;
    }
    return characters;
}

void checkNameCheck(Player player, std::string_view name) {
    const std::optional<Message> refusal = teamNameRefusal(player, name);
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return (byte >= 1 && byte <= 31) || byte == 127;
    });
    if (control)
        require(refusal.has_value(), "a control character passes");
    if (refusal) {
        require(!messageText(*refusal).empty(), "a refusal without a sentence");
        require(messageText(*refusal).starts_with("Team " + std::to_string(playerNumber(player))),
                "a refusal that names no team");
    }
    if (!control && name.find_first_not_of(' ') != std::string_view::npos &&
        std::all_of(name.begin(), name.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        require(!refusal, "a plain ASCII name is refused");
}

void checkLimit(std::string_view before, std::string_view after, std::size_t cursor) {
    const std::u32string old = charactersOf(before);
    const std::u32string edited = charactersOf(after);
    for (const std::size_t limit : {std::size_t{0}, std::size_t{5}, std::size_t{40}, std::size_t{55}}) {
        const LimitedEdit kept = limitEdit(old, edited, cursor, limit);
        require(kept.text.size() <= limit, "more than the limit kept");
        require(kept.cursor <= kept.text.size(), "the cursor outside the text");
        if (edited.size() <= limit)
            require(kept.text == edited, "an edit within the limit changed");
        // Every character kept is one of the edited text's, in order.
        std::size_t at = 0;
        for (const char32_t c : kept.text) {
            while (at < edited.size() && edited[at] != c)
                ++at;
            require(at < edited.size(), "a character that the edit did not hold");
            ++at;
        }
        const std::string shown = shortenedText(after, limit);
        require(utf8::characterCount(shown) <= limit, "a shortened text too long");
    }
}

void checkTemporaryName(std::string_view name, std::uint32_t processId) {
    if (const std::optional<std::uint32_t> owner = temporaryFileOwner(name)) {
        require(name.size() == 30 && name.starts_with(".velkoran-") && name.ends_with(".tmp"),
                "an owner for a name of another form");
    }
    const std::string made = temporaryFileName(processId);
    require(temporaryFileOwner(made) == processId, "a temporary file's owner read back otherwise");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Player player = (data[0] & 1) != 0 ? Player::Two : Player::One;
    const std::size_t cursor = data[0] >> 1;
    const std::string_view rest(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::size_t split = rest.find('\xFF');
    const std::string_view before = split == std::string_view::npos ? std::string_view() : rest.substr(0, split);
    const std::string_view after = split == std::string_view::npos ? rest : rest.substr(split + 1);

    checkNameCheck(player, after);
    checkLimit(before, after, cursor);
    std::uint32_t processId = 0;
    for (std::size_t i = 0; i < std::min<std::size_t>(4, rest.size()); ++i)
        processId = processId << 8 | static_cast<unsigned char>(rest[i]);
    checkTemporaryName(after, processId);
    return 0;
}
