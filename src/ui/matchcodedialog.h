#pragma once

#include "matchcode/matchcode.h"

#include <QDialog>
#include <QString>

class QDialogButtonBox;
class QLabel;
class QLineEdit;

// Teams > Enter match code...: a field for a code that the other player
// sent, checked as it is typed or pasted against the loaded catalogue. While
// the code is not whole, the reason stands under the field and OK is
// disabled; once it is whole, the dialog shows the code's rules and both
// totals, and which of the player's settings applying it would change. The
// dialog changes nothing itself: the window applies code() when it is
// accepted.
//
// A pasted "Match code:" label (what "Copy teams as text" and the tool put
// before the code) is taken out of the field, with the spaces around it.
//
// Every control has an object name, by which tests find it.
class MatchCodeDialog : public QDialog {
    Q_OBJECT
public:
    // `current` are the player's settings as the window holds them, which
    // the list of changes compares with the code's; `ships` and `shipCount`
    // the loaded catalogue, which the code must be of.
    MatchCodeDialog(const velkoran::MatchSettings& current, const velkoran::ShipTable& ships,
                    std::uint8_t shipCount, QWidget* parent = nullptr);

    // The code as typed, without a label.
    QString code() const;

private:
    void codeEdited(const QString& text);
    void showEntry();

    velkoran::MatchSettings m_current;
    const velkoran::ShipTable& m_ships;
    std::uint8_t m_shipCount;
    QLineEdit* m_field = nullptr;
    QLabel* m_reason = nullptr;
    QLabel* m_summary = nullptr;
    QLabel* m_changes = nullptr;
    QDialogButtonBox* m_buttons = nullptr;
};
