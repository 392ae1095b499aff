/*
 * Paints a status bar whose message gives way to the visible child widgets: noticeRect() measures
 * the free room, shownNotice() cuts the current message to it, and paintEvent() draws the panel,
 * the frames and the text from these two. No measurement is stored, so each painting follows the
 * present width and font.
 */
#include "ui/noticebar.h"

#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QStyleOption>

#include <algorithm>

NoticeBar::NoticeBar(QWidget* parent) : QStatusBar(parent) {}

QRect NoticeBar::noticeRect() const {
    // Qt's bar leaves the same margins around its message.
    const int left = 6;
    // With a width of 400 and a field at x 300, the right end goes from 388 to 298 and leaves 292
    // pixels.
    int right = width() - 12;
    // While a notice is shown only the permanent fields are visible.
    for (const QWidget* field : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (field->isVisible() && !field->isWindow())
            right = std::min(right, field->x() - 2);
    }
    // A field at x 5 would give a width of -3; it becomes 0.
    return QRect(left, 0, std::max(0, right - left), height());
}

QString NoticeBar::shownNotice() const {
    return fontMetrics().elidedText(currentMessage(), Qt::ElideRight, noticeRect().width());
}

void NoticeBar::paintEvent(QPaintEvent* event) {
    // Qt's painting, with the notice shortened to its room.
    QPainter painter(this);
    QStyleOption panel;
    panel.initFrom(this);
    style()->drawPrimitive(QStyle::PE_PanelStatusBar, &panel, &painter, this);
    for (QWidget* field : findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!field->isVisible() || field->isWindow())
            continue;
        const QRect frame = field->geometry().adjusted(-2, -1, 2, 1);
        if (!event->rect().intersects(frame))
            continue;
        QStyleOption option;
        option.rect = frame;
        option.palette = palette();
        option.state = QStyle::State_None;
        style()->drawPrimitive(QStyle::PE_FrameStatusBarItem, &option, &painter, field);
    }
    if (!currentMessage().isEmpty()) {
        painter.setPen(palette().windowText().color());
        painter.drawText(noticeRect(), Qt::AlignLeading | Qt::AlignVCenter | Qt::TextSingleLine,
                         shownNotice());
    }
}
