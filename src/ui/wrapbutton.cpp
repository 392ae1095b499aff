/*
 * Draws a push button whose caption breaks at word boundaries over several centred lines. Painting
 * has the style draw the button without text, then places the lines itself. The wrapping and the
 * painting take their width from the same contents rectangle, so the breaks match the space drawn
 * into. Nothing is cached: each paint wraps the current text again.
 */
#include "ui/wrapbutton.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QTextLayout>

namespace {

// The caption as drawn: "&x" marks a mnemonic and shows as "x", "&&" as "&".
QString withoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping before the append takes the second "&" of a pair as plain text, and a lone "&"
        // at the end stays: "A && &B&" gives "A & B&".
        if (text[i] == u'&' && i + 1 < text.size())
            ++i;
        plain.append(text[i]);
    }
    return plain;
}

} // namespace

WrapButton::WrapButton(const QString& text, QWidget* parent) : QPushButton(text, parent) {}

QRect WrapButton::captionRect() const {
    QStyleOptionButton option;
    initStyleOption(&option);
    return style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
}

QStringList WrapButton::wrappedLines() const {
    const QString caption = withoutMnemonics(text());
    const int width = captionRect().width();
    QTextLayout layout(caption, font());
    QTextOption option;
    option.setWrapMode(QTextOption::WordWrap);
    layout.setTextOption(option);
    QStringList lines;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // The space at a break belongs to the line before it; left in, it would push the centred
        // text sideways.
        lines.append(caption.mid(line.textStart(), line.textLength()).trimmed());
    }
    layout.endLayout();
    return lines;
}

void WrapButton::paintEvent(QPaintEvent*) {
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    option.text.clear(); // the bevel only; the caption follows, wrapped
    painter.drawControl(QStyle::CE_PushButton, option);

    const QStringList lines = wrappedLines();
    const QFontMetrics metrics(font());
    const QRect area = captionRect();
    const int lineHeight = metrics.height();
    // Centres the block: two lines of 15 in a height of 40 start 5 down. Lines too tall for the
    // area overflow equally above and below.
    int top = area.top() + (area.height() - lineHeight * int(lines.size())) / 2;
    if (isDown() || isChecked())
        top += style()->pixelMetric(QStyle::PM_ButtonShiftVertical, &option, this);
    const int shift = isDown() || isChecked()
                          ? style()->pixelMetric(QStyle::PM_ButtonShiftHorizontal, &option, this)
                          : 0;
    for (const QString& line : lines) {
        const QRect lineRect(area.left() + shift, top, area.width(), lineHeight);
        style()->drawItemText(&painter, lineRect, Qt::AlignHCenter | Qt::AlignVCenter,
                              palette(), isEnabled(), line, QPalette::ButtonText);
        top += lineHeight;
    }
    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = style()->subElementRect(QStyle::SE_PushButtonFocusRect, &option, this);
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

// Wrapping adds no height to this hint, so whoever narrows the button must leave room for the
// extra lines.
QSize WrapButton::sizeHint() const {
    return QPushButton::sizeHint();
}
