/*
 * Turns the text of a line edit into a number and back, and drops down a calculator to work one
 * out. The text is the only store of the number: reading parses it afresh and applies the limits,
 * while writing formats the number through CalculatorEngine. The calculator starts from the value
 * read, and its accepted result returns through a signal to be written as text.
 */
#include "ui/calcedit.h"

#include "ui/calculatorpopup.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QScreen>
#include <QStyle>
#include <QToolButton>

#include <cmath>

namespace {

constexpr int ButtonWidth = 17;

} // namespace

QChar calcDecimalPoint() {
    return QLocale::system().groupSeparator() == QStringLiteral(".") ? u',' : u'.';
}

double readCalcText(const QString& text, const QString& groupSeparator) {
    QString plain = text.trimmed();
    // The separators must go before the comma becomes a point: with "." as the separator,
    // "1.250,5" turns into "1250,5" and then reads as 1250.5.
    if (!groupSeparator.isEmpty())
        plain.remove(groupSeparator);
    // A "." or "," left after the group separators are gone is the decimal
    // point, whichever the user's locale prefers.
    plain.replace(u',', u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // QString::toDouble reads "inf" and "nan", which are no amounts here.
    if (!ok || !std::isfinite(value))
        return 0;
    return value;
}

CalcEdit::CalcEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_button(new QToolButton(m_edit)) {
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    // The button is a child of the line edit and covers its right end, so this margin keeps the
    // text from running under it.
    m_edit->setTextMargins(0, 0, ButtonWidth, 0);
    m_edit->setText(QStringLiteral("0"));
    // The focus proxy sends key presses to the line edit, so the calculator's shortcut keys have
    // to be caught there.
    m_edit->installEventFilter(this);

    m_button->setFocusPolicy(Qt::NoFocus);
    m_button->setCursor(Qt::ArrowCursor);
    m_button->setArrowType(Qt::DownArrow);
    m_button->setToolTip(tr("Calculator"));
    m_button->setAccessibleName(tr("Calculator"));
    connect(m_button, &QToolButton::clicked, this, &CalcEdit::showCalculator);
    resize(97, 21);
}

double CalcEdit::value() const {
    double value = readCalcText(m_edit->text(), QLocale::system().groupSeparator());
    // Both limits at zero mean no limits. With only the maximum set, to 100, the minimum still
    // counts as 0, so "-5" reads as 0.
    if (m_minValue != 0 || m_maxValue != 0) {
        const double read = value;
        if (read < m_minValue)
            value = m_minValue;
        if (read > m_maxValue)
            value = m_maxValue;
    }
    return value;
}

void CalcEdit::setValue(double value) {
    QString text;
    if (!std::isfinite(value))
        text = QStringLiteral("0");
    else
        text = QString::fromStdString(CalculatorEngine::format(value));
    text.replace(u'.', calcDecimalPoint());
    m_edit->setText(text);
}

QString CalcEdit::text() const {
    return m_edit->text();
}

void CalcEdit::setText(const QString& text) {
    m_edit->setText(text);
}

void CalcEdit::showCalculator() {
    // The button folds an open calculator away again, like a combo box.
    if (m_popup && m_popup->isVisible()) {
        m_popup->close();
        return;
    }
    // Built on first use and then kept, so the result signal is connected only once.
    if (!m_popup) {
        m_popup = new CalculatorPopup(this, calcDecimalPoint());
        connect(m_popup, &CalculatorPopup::resultAccepted, this, [this](double result) {
            setValue(result);
            m_edit->setFocus(Qt::OtherFocusReason);
        });
    }
    m_popup->start(value());
    // The placement below needs the popup's final size before it is shown.
    m_popup->adjustSize();

    // Below the field, or above it when the screen ends first; never off the
    // screen's left or right edge.
    QPoint position = mapToGlobal(QPoint(0, height()));
    const QScreen* screen = this->screen();
    if (screen) {
        const QRect available = screen->availableGeometry();
        const QSize size = m_popup->size();
        // bottom() is the last row inside the area, hence the + 1. With rows 0 to 1039, a
        // 200-pixel popup placed at 900 would end at 1100, past 1040, so it goes above the field.
        if (position.y() + size.height() > available.bottom() + 1)
            position.setY(mapToGlobal(QPoint(0, 0)).y() - size.height());
        // The inner qMax keeps the upper bound from falling below the lower one when the popup is
        // wider than the screen.
        position.setX(qBound(available.left(), position.x(),
                             qMax(available.left(), available.right() + 1 - size.width())));
    }
    m_popup->move(position);
    m_popup->show();
}

bool CalcEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        // Alt+Down and F4 drop the calculator down, as they open a combo box.
        auto* key = static_cast<QKeyEvent*>(event);
        if ((key->key() == Qt::Key_Down && (key->modifiers() & Qt::AltModifier))
            || key->key() == Qt::Key_F4) {
            showCalculator();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CalcEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_edit->setGeometry(rect());
    const int frame = m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
    // At 97 by 21 pixels with a 2-pixel frame, the button starts at 78 and is 17 high.
    m_button->setGeometry(qMax(0, width() - frame - ButtonWidth), frame, ButtonWidth,
                          qMax(0, height() - 2 * frame));
}
