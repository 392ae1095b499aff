#pragma once

#include <QPushButton>

// A push button whose caption wraps at word boundaries onto several lines
// when it does not fit on one, as "Save Team 1" does in its 49-pixel button.
class WrapButton : public QPushButton {
    Q_OBJECT
public:
    explicit WrapButton(const QString& text, QWidget* parent = nullptr);

    // The caption's lines as drawn at the current width.
    QStringList wrappedLines() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    QSize sizeHint() const override;

private:
    // Where the caption goes: the button's contents area in the current style.
    QRect captionRect() const;
};
