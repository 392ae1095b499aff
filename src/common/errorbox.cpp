#include "common/errorbox.h"

namespace velkoran {

namespace {

void appendLine(std::string& text, std::string_view line) {
    if (line.empty())
        return;
    text += '\n';
    text.append(line);
}

} // namespace

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Characters compare as unsigned bytes, so a message that ends in a
    // non-ASCII byte also gets its period.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

std::string errorBoxText(const Error& error) {
    std::string text = errorBoxText(error.message);
    if (error.line > 0)
        appendLine(text, messageText({MessageId::ErrorLine, {std::to_string(error.line), error.file}}));
    appendLine(text, error.detail);
    return text;
}

std::string errorLinesWithPlace(const Error& error) {
    if (error.line == 0)
        return errorBoxText(error);
    std::string text = error.file + ":" + std::to_string(error.line) + ": " + errorBoxText(error.message);
    appendLine(text, error.detail);
    return text;
}

} // namespace velkoran
