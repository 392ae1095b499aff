/*
 * Builds the keypad and translates clicks and key presses into calls of the engine. Each input
 * follows the same path: the engine changes its state, then refresh() copies its display text into
 * the label. Accepting finishes the calculation, emits the result and closes the popup; after an
 * error it stays open. The popup can be shown repeatedly, with start() resetting the engine to a
 * given number each time.
 */
#include "ui/calculatorpopup.h"

#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

#include <functional>

using Operation = CalculatorEngine::Operation;

CalculatorPopup::CalculatorPopup(QWidget* parent, QChar decimalPoint)
    : QFrame(parent, Qt::Popup), m_decimalPoint(decimalPoint), m_display(new QLabel(this)) {
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    // A click outside only closes the calculator; it is not passed on to the
    // control under the pointer, so it cannot reopen it or press a button.
    setAttribute(Qt::WA_NoMouseReplay);

    // Passing this makes the grid the popup's layout, which addButton() fetches through layout(),
    // so it must exist before the first button is added.
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(4, 4, 4, 4);
    grid->setSpacing(2);

    m_display->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_display->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    m_display->setBackgroundRole(QPalette::Base);
    // A label does not fill its own background by default, so the base colour would not show
    // without this.
    m_display->setAutoFillBackground(true);
    m_display->setMinimumHeight(21);
    m_display->setTextFormat(Qt::PlainText);
    grid->addWidget(m_display, 0, 0, 1, 4);

    addButton(QStringLiteral("C"), 1, 0, [this] { m_engine.clear(); });
    addButton(QStringLiteral("CE"), 1, 1, [this] { m_engine.clearEntry(); });
    addButton(QStringLiteral("\u2190"), 1, 2, [this] { m_engine.backspace(); });
    addButton(QStringLiteral("\u00f7"), 1, 3, [this] { m_engine.setOperation(Operation::Divide); });
    const int digitRows[3][3] = {{7, 8, 9}, {4, 5, 6}, {1, 2, 3}};
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) {
            // The lambda runs long after the loop has ended, so it captures its own copy of the
            // digit. Rows are shifted by 2 to leave room for the display and the clearing keys: 5,
            // at r = 1 and c = 1, lands in row 3, column 1.
            const int digit = digitRows[r][c];
            addButton(QString::number(digit), r + 2, c, [this, digit] { m_engine.inputDigit(digit); });
        }
    addButton(QStringLiteral("\u00d7"), 2, 3, [this] { m_engine.setOperation(Operation::Multiply); });
    addButton(QStringLiteral("\u2212"), 3, 3, [this] { m_engine.setOperation(Operation::Subtract); });
    addButton(QStringLiteral("+"), 4, 3, [this] { m_engine.setOperation(Operation::Add); });
    addButton(QStringLiteral("\u00b1"), 5, 0, [this] { m_engine.toggleSign(); });
    addButton(QStringLiteral("0"), 5, 1, [this] { m_engine.inputDigit(0); });
    addButton(QString(m_decimalPoint), 5, 2, [this] { m_engine.inputDecimalPoint(); });
    addButton(QStringLiteral("="), 5, 3, [this] { m_engine.equals(); });
    addButton(QStringLiteral("OK"), 6, 0, [this] { accept(); }, 4);
    refresh();
}

void CalculatorPopup::addButton(const QString& caption, int row, int column,
                                std::function<void()> action, int columnSpan) {
    auto* button = new QPushButton(caption, this);
    // Buttons that took the focus on a click would receive the key presses meant for
    // keyPressEvent().
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoDefault(false);
    // Small keys as on a pocket calculator; the style's default push button
    // would make the calculator several times wider than its field.
    button->setMinimumSize(30, 21);
    button->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    // Only single-column keys get a fixed width; the "OK" button is left free to stretch across
    // its four columns.
    if (columnSpan == 1)
        button->setFixedWidth(30);
    // The action is moved into the connection, which keeps it for as long as the button exists.
    // The refresh after it spares the single actions from updating the display themselves.
    connect(button, &QPushButton::clicked, this, [this, action = std::move(action)] {
        action();
        refresh();
    });
    static_cast<QGridLayout*>(layout())->addWidget(button, row, column, 1, columnSpan);
    m_buttons.append(button);
}

void CalculatorPopup::refresh() {
    // The decimal point is swapped in the shown text only: the engine keeps "250.5" while the
    // label reads "250,5".
    m_display->setText(QString::fromStdString(m_engine.display()).replace(u'.', m_decimalPoint));
}

void CalculatorPopup::start(double value) {
    m_engine.setValue(value);
    refresh();
}

QString CalculatorPopup::displayText() const {
    return m_display->text();
}

QPushButton* CalculatorPopup::button(const QString& caption) const {
    // The caption must match exactly. The subtraction key carries the minus sign U+2212, so a
    // search for the keyboard's "-" finds nothing.
    for (QPushButton* candidate : m_buttons)
        if (candidate->text() == caption)
            return candidate;
    return nullptr;
}

void CalculatorPopup::accept() {
    // Finishing first means that "2 + 3" followed by "OK" offers 5, not the 3 still on the
    // display.
    m_engine.equals();
    refresh();
    if (m_engine.hasError())
        return; // the error stays on the display; C clears it
    emit resultAccepted(m_engine.value());
    close();
}

void CalculatorPopup::keyPressEvent(QKeyEvent* event) {
    const QString text = event->text();
    // Keys that produce no text, such as the arrows, give a null character, which matches none of
    // the comparisons below.
    const QChar c = text.isEmpty() ? QChar() : text[0];
    switch (event->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        accept();
        return;
    case Qt::Key_Escape:
        close();
        return;
    case Qt::Key_Backspace:
        m_engine.backspace();
        refresh();
        return;
    case Qt::Key_Delete:
        m_engine.clearEntry();
        refresh();
        return;
    default:
        break;
    }
    // Going by the character rather than the key code lets the main keys and the numeric keypad
    // work alike. Subtracting '0' turns '7' into 7.
    if (c >= u'0' && c <= u'9')
        m_engine.inputDigit(c.unicode() - u'0');
    else if (c == u'.' || c == u',')
        m_engine.inputDecimalPoint();
    else if (c == u'+')
        m_engine.setOperation(Operation::Add);
    else if (c == u'-')
        m_engine.setOperation(Operation::Subtract);
    else if (c == u'*')
        m_engine.setOperation(Operation::Multiply);
    else if (c == u'/')
        m_engine.setOperation(Operation::Divide);
    else if (c == u'=')
        m_engine.equals();
    else if (c == u'c' || c == u'C')
        m_engine.clear();
    else {
        // The engine has not changed here, so the display needs no refresh.
        QFrame::keyPressEvent(event);
        return;
    }
    refresh();
}
