#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// An integer spin field with the rules the cost filter relies on:
// - value() is read from the text at every call: the 32-bit integer that the
//   text spells (digits with an optional sign); any other text (empty, a lone
//   sign, out of range) reads as minValue() rounded to the nearest integer.
//   Reading never limits.
// - Typing accepts "+", "-", digits and control keys; any other key beeps.
// - While minValue() or maxValue() is non-zero, a value that is *set* is held
//   inside the limits: below minValue() becomes minValue(), above maxValue()
//   becomes maxValue(), the upper test applied last. With both 0 nothing is
//   limited.
// - A value is set by setValue(), by the up/down buttons and arrow keys (the
//   value read plus or minus 1), when the focus leaves the field for another
//   control (the value read, set again; a context menu or a switch to another
//   window is no leaving) and when a limit changes (likewise; setting a limit
//   to the value it already has changes nothing).
// - changed() is emitted exactly when the text really changes.
class SpinEdit : public QWidget {
    Q_OBJECT
public:
    explicit SpinEdit(QWidget* parent = nullptr);

    int value() const;
    void setValue(qint64 value);
    double minValue() const { return m_minValue; }
    double maxValue() const { return m_maxValue; }
    void setMinValue(double minValue);
    void setMaxValue(double maxValue);

    QString text() const;
    QLineEdit* lineEdit() const { return m_edit; }
    QToolButton* upButton() const { return m_up; }
    QToolButton* downButton() const { return m_down; }

    void stepUp();
    void stepDown();

signals:
    void changed();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    QLineEdit* m_edit;
    QToolButton* m_up;
    QToolButton* m_down;
    double m_minValue = 0;
    double m_maxValue = 0;
    // The text at the last change report, so that only real changes report.
    QString m_lastText;
};
