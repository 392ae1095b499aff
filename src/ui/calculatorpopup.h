#pragma once

#include "ui/calculatorengine.h"

#include <QFrame>

#include <functional>

class QLabel;
class QPushButton;

// The calculator that drops down below a calculator field. It only turns
// clicks and keys into calls of its CalculatorEngine and shows the engine's
// display; the arithmetic is the engine's. "OK" (or Enter) finishes any
// pending operation and offers the result through resultAccepted(); Escape
// or a click elsewhere closes it and leaves the field alone.
//
// The engine works with "."; the display and the decimal point's key show
// the `decimalPoint` that the field writes, so the calculator reads like the
// field it drops down from ("250,5" under a German locale). Typing "." or ","
// enters the decimal point either way.
class CalculatorPopup : public QFrame {
    Q_OBJECT
public:
    explicit CalculatorPopup(QWidget* parent = nullptr, QChar decimalPoint = u'.');

    QChar decimalPoint() const { return m_decimalPoint; }

    // Starts afresh from a number.
    void start(double value);

    const CalculatorEngine& engine() const { return m_engine; }
    QString displayText() const;
    // The button with this caption ("7", "+", "=", "OK", ...), for tests and
    // accessibility tools; nullptr when there is none.
    QPushButton* button(const QString& caption) const;

    // Finishes the calculation and offers its result, then closes. With an
    // error on the display nothing is offered.
    void accept();

signals:
    void resultAccepted(double value);

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    void addButton(const QString& caption, int row, int column, std::function<void()> action,
                   int columnSpan = 1);
    void refresh();

    CalculatorEngine m_engine;
    QChar m_decimalPoint;
    QLabel* m_display;
    QList<QPushButton*> m_buttons;
};
