/*
 * Limits a line edit by comparing its text before and after each edit in whole characters. Both
 * texts and the cursor are converted from UTF-16, limitEdit() decides what is kept, and the
 * outcome is converted back into the field's text and cursor position.
 */
#include "ui/characterlimit.h"

#include "common/textlimit.h"

#include <QLineEdit>

#include <string>

namespace {

// The characters of a text; a lone surrogate, which no character is made
// of, is left out.
std::u32string charactersOf(const QString& text) {
    std::u32string characters;
    characters.reserve(static_cast<std::size_t>(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A valid pair becomes one character, and the extra step skips its second half.
        if (unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate()) {
            characters.push_back(QChar::surrogateToUcs4(unit, text[i + 1]));
            ++i;
        } else if (!unit.isSurrogate()) {
            characters.push_back(unit.unicode());
        }
    }
    return characters;
}

QString textOf(std::u32string_view characters) {
    return QString::fromUcs4(characters.data(), static_cast<qsizetype>(characters.size()));
}

} // namespace

CharacterLimit::CharacterLimit(QLineEdit* field, int limit) : QValidator(field), m_limit(limit) {
    field->setValidator(this);
    QString text = field->text();
    int position = field->cursorPosition();
    // An empty starting text makes the field's present content count as newly put in.
    m_previous = QString();
    validate(text, position);
    if (text != field->text())
        field->setText(text);
}

QValidator::State CharacterLimit::validate(QString& input, int& position) const {
    const std::u32string before = charactersOf(m_previous);
    const std::u32string after = charactersOf(input);
    // The cursor in characters: the characters before it.
    const std::size_t cursor = charactersOf(input.left(position)).size();
    const velkoran::LimitedEdit kept =
        velkoran::limitEdit(before, after, cursor, static_cast<std::size_t>(m_limit));
    const QString text = textOf(kept.text);
    if (text != input) {
        input = text;
        // The cursor returns to UTF-16 units: after one emoji it is 1 in characters but 2 here.
        position = static_cast<int>(textOf(std::u32string_view(kept.text).substr(0, kept.cursor)).size());
    }
    m_previous = input;
    return Acceptable;
}
