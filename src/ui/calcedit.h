#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;
class CalculatorPopup;

// The reading rules of the calculator field, without its limits: the
// `groupSeparator` is dropped, a "." or "," that remains is the decimal point,
// and text that is empty or no finite number reads as 0.
double readCalcText(const QString& text, const QString& groupSeparator);

// The decimal point that the field writes, and its calculator shows, in the
// system locale: "." unless the locale's group separator is ".", since the
// reading rules would then drop it; "," there.
QChar calcDecimalPoint();

// A numeric entry with a button that drops down a working calculator whose
// result can be put into the field. value() reads the text as a number:
// the system locale's group separator is ignored, a "." or "," that is not
// the group separator counts as the decimal point, and empty or unreadable
// text reads as 0. While minValue() or maxValue() is non-zero, the value read
// is held within them (below min reads as min, above max as max).
class CalcEdit : public QWidget {
    Q_OBJECT
public:
    explicit CalcEdit(QWidget* parent = nullptr);

    double value() const;
    void setValue(double value); // writes the number as text
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    void setMinValue(double minValue) { m_minValue = minValue; }
    void setMaxValue(double maxValue) { m_maxValue = maxValue; }

    QString text() const;
    void setText(const QString& text);
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* calculatorButton() const { return m_button; }
    CalculatorPopup* popup() const { return m_popup; }

    // Opens the calculator below the field, starting from the field's value;
    // closes it when it is open already.
    void showCalculator();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_button;
    CalculatorPopup* m_popup = nullptr;
    double m_minValue = 0;
    double m_maxValue = 0;
};
