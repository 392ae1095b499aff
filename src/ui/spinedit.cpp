#include "ui/spinedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStyle>
#include <QToolButton>

#include <cmath>
#include <limits>

namespace {

// Width of the up/down button column inside the field's frame.
constexpr int ButtonWidth = 13;

// The 32-bit integer that `text` spells: an optional "+" or "-" and at least
// one decimal digit, nothing else. Anything else spells no number.
bool readInteger(const QString& text, int& value) {
    qsizetype i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == u'+' || text[i] == u'-')) {
        negative = text[i] == u'-';
        ++i;
    }
    if (i == text.size())
        return false;
    qint64 magnitude = 0;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        magnitude = magnitude * 10 + (c - u'0');
        if (magnitude > qint64(std::numeric_limits<int>::max()) + 1)
            return false;
    }
    const qint64 signedValue = negative ? -magnitude : magnitude;
    if (signedValue > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(signedValue);
    return true;
}

// A double taken to the nearest integer the way the field's limits are:
// halves go to the even neighbour, and the result stays inside `low`..`high`.
qint64 roundedInto(double value, qint64 low, qint64 high) {
    if (std::isnan(value))
        return 0;
    const double rounded = std::nearbyint(value);
    if (rounded <= double(low))
        return low;
    if (rounded >= double(high))
        return high;
    return static_cast<qint64>(rounded);
}

bool isAcceptedCharacter(QChar c) {
    return c == u'+' || c == u'-' || (c >= u'0' && c <= u'9');
}

} // namespace

SpinEdit::SpinEdit(QWidget* parent)
    : QWidget(parent), m_edit(new QLineEdit(this)), m_up(new QToolButton(m_edit)),
      m_down(new QToolButton(m_edit)) {
    // The field is the line edit; its buttons sit inside the edit's frame at
    // the right, as in the classic spin edit, so the whole field is one box.
    setFocusProxy(m_edit);
    setFocusPolicy(m_edit->focusPolicy());
    m_edit->setText(QStringLiteral("0"));
    m_lastText = m_edit->text();
    m_edit->installEventFilter(this);
    m_edit->setTextMargins(0, 0, ButtonWidth, 0);

    for (QToolButton* button : {m_up, m_down}) {
        button->setFocusPolicy(Qt::NoFocus);
        button->setAutoRepeat(true);
        button->setCursor(Qt::ArrowCursor);
        button->setIconSize(QSize(5, 3));
    }
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    m_up->setAccessibleName(tr("Up"));
    m_down->setAccessibleName(tr("Down"));
    connect(m_up, &QToolButton::clicked, this, &SpinEdit::stepUp);
    connect(m_down, &QToolButton::clicked, this, &SpinEdit::stepDown);

    // Every real change of the text reports, whoever made it; a text set
    // again unchanged reports nothing.
    connect(m_edit, &QLineEdit::textChanged, this, [this](const QString& text) {
        if (text == m_lastText)
            return;
        m_lastText = text;
        emit changed();
    });
    resize(49, 21);
}

int SpinEdit::value() const {
    int value = 0;
    if (readInteger(m_edit->text(), value))
        return value;
    return static_cast<int>(roundedInto(m_minValue, std::numeric_limits<int>::min(),
                                        std::numeric_limits<int>::max()));
}

void SpinEdit::setValue(qint64 value) {
    double held = double(value);
    if (m_minValue != 0 || m_maxValue != 0) {
        // Both tests look at the requested value and the upper one comes
        // last, so with the limits crossed a value above the upper limit
        // still ends at the upper limit.
        const double requested = double(value);
        if (requested < m_minValue)
            held = m_minValue;
        if (requested > m_maxValue)
            held = m_maxValue;
    }
    const qint64 written = roundedInto(held, std::numeric_limits<qint64>::min(),
                                       std::numeric_limits<qint64>::max());
    m_edit->setText(QString::number(written));
}

void SpinEdit::setMinValue(double minValue) {
    if (minValue == m_minValue)
        return;
    m_minValue = minValue;
    setValue(value());
}

void SpinEdit::setMaxValue(double maxValue) {
    if (maxValue == m_maxValue)
        return;
    m_maxValue = maxValue;
    setValue(value());
}

QString SpinEdit::text() const {
    return m_edit->text();
}

void SpinEdit::stepUp() {
    setValue(qint64(value()) + 1);
}

void SpinEdit::stepDown() {
    setValue(qint64(value()) - 1);
}

bool SpinEdit::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_edit)
        return QWidget::eventFilter(watched, event);
    if (event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (key->key() == Qt::Key_Up) {
            stepUp();
            return true;
        }
        if (key->key() == Qt::Key_Down) {
            stepDown();
            return true;
        }
        // Control keys (editing, clipboard, navigation) carry no printable
        // text and pass; of the printable characters only signs and digits do.
        const QString typed = key->text();
        if (!typed.isEmpty() && typed[0].isPrint() && !isAcceptedCharacter(typed[0])) {
            QApplication::beep();
            return true;
        }
    } else if (event->type() == QEvent::FocusOut) {
        // Leaving the field sets the value read, which corrects an entry out
        // of range or not a number. Focus that goes to a popup menu or to
        // another window is not leaving: the field keeps the focus within
        // its own window.
        const auto reason = static_cast<QFocusEvent*>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            setValue(value());
    }
    return QWidget::eventFilter(watched, event);
}

void SpinEdit::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    m_edit->setGeometry(rect());
    // The buttons fill the space inside the edit's frame at its right.
    const int frame = m_edit->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, m_edit);
    const int inner = qMax(0, height() - 2 * frame);
    const int upHeight = (inner + 1) / 2;
    const int left = qMax(0, width() - frame - ButtonWidth);
    m_up->setGeometry(left, frame, ButtonWidth, upHeight);
    m_down->setGeometry(left, frame + upHeight, ButtonWidth, inner - upHeight);
}
