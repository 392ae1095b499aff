/*
 * Reads the first frame of an animation text. Blank lines are passed over, and the first line with
 * fields settles the outcome: either a frame, whose picture path is resolved relative to the
 * animation's own path, or the problem that line has. A text with no such line yields a problem of
 * its own.
 */
#include "gamecontent/animation.h"

#include "gamecontent/contentpath.h"
#include "gamecontent/textlines.h"

#include <charconv>
#include <optional>
#include <vector>

namespace velkoran {

namespace {

// Hotspots and indices far beyond any picture the game draws are no frame.
constexpr int FieldLimit = 1'000'000;

// Accepts a whole decimal field within the limit on either side of zero. from_chars knows no
// leading plus, so it is skipped first; out is written only on success.
bool readNumber(std::string_view text, int& out) {
    int value = 0;
    const char* first = text.data();
    if (!text.empty() && text.front() == '+')
        ++first;
    const auto [end, failed] = std::from_chars(first, text.data() + text.size(), value);
    // The end must be reached, so "12x" fails, as does a number too large for int.
    if (failed != std::errc() || end != text.data() + text.size() || first == end)
        return false;
    if (value < -FieldLimit || value > FieldLimit)
        return false;
    out = value;
    return true;
}

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (out.size() < 6) {
        at = line.find_first_not_of(" \t", at);
        if (at == std::string_view::npos)
            break;
        // The last field has no blank after it; min turns npos into the line's length.
        const std::size_t end = std::min(line.find_first_of(" \t", at), line.size());
        out.push_back(line.substr(at, end - at));
        at = end;
    }
    return out;
}

} // namespace

std::variant<AnimationFrame, ContentProblem> readFirstFrame(std::string_view text, std::string_view aniPath,
                                                            const std::string& description) {
    std::optional<std::variant<AnimationFrame, ContentProblem>> first;
    forEachLine(text, [&](std::string_view line, std::size_t lineNumber) {
        const std::vector<std::string_view> parts = fields(line);
        if (parts.empty())
            return true;
        AnimationFrame frame;
        // The size test must come first, as it guards parts[1] to parts[4]. "ship.png 0 -1 12 +8"
        // gives transparent index 0, colour map -1 and hotspot 12, 8; a sixth field is not looked
        // at.
        if (parts.size() < 5 || !readNumber(parts[1], frame.transparentIndex) ||
            !readNumber(parts[2], frame.colourMap) || !readNumber(parts[3], frame.hotspotX) ||
            !readNumber(parts[4], frame.hotspotY)) {
            first = ContentProblem{ContentProblemKind::AnimationBadFrame, {description, std::to_string(lineNumber)}};
            return false;
        }
        const std::optional<std::string> picture = contentPathBeside(aniPath, parts[0]);
        if (!picture) {
            first = ContentProblem{ContentProblemKind::PathOutside, {description, std::string(parts[0])}};
            return false;
        }
        frame.picture = *picture;
        first = std::move(frame);
        return false;
    });
    // Still empty when the text had no line with fields.
    if (first)
        return std::move(*first);
    return ContentProblem{ContentProblemKind::AnimationNoFrame, {description}};
}

} // namespace velkoran
