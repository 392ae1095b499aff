#pragma once

#include <QValidator>

class QLineEdit;

// Keeps a line edit's text within a number of characters (Unicode code
// points, as the core and the command-line tool count them; common/
// textlimit.h) where QLineEdit's own limit counts UTF-16 units and may split
// a character in two: typing and pasting put in what fits, as that limit
// does, and a lone half of a character is never kept.
class CharacterLimit : public QValidator {
    Q_OBJECT
public:
    // Sets itself as the validator of `field`, whose text it cuts at once.
    CharacterLimit(QLineEdit* field, int limit);

    State validate(QString& input, int& position) const override;

private:
    int m_limit;
    // The text as last validated: what an edit started from.
    mutable QString m_previous;
};
