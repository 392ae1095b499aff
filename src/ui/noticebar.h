#pragma once

// The main window's status bar. Qt's own bar draws a notice from its left
// end and lets it run under the permanent fields on its right; with the
// window's fixed width a long notice (the one for a missing game folder,
// longer still in German or Russian) then pushes the match code past the
// window's edge. This bar keeps its permanent fields at their full width
// and shortens the notice to the room left of them, with an ellipsis; the
// bar's tooltip holds the notice whole.

#include <QRect>
#include <QStatusBar>
#include <QString>

class NoticeBar : public QStatusBar {
    Q_OBJECT

public:
    explicit NoticeBar(QWidget* parent = nullptr);

    // The room of the notice: from the bar's left end up to its first
    // shown permanent field.
    QRect noticeRect() const;
    // The notice as the bar draws it: the current message, shortened with
    // an ellipsis where it is wider than noticeRect().
    QString shownNotice() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};
