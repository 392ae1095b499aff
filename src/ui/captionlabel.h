#pragma once

#include <QLabel>

// A label that keeps its caption exactly as the program set it, line breaks
// included, and shows it as plain text. The ship information holds a lone
// carriage return between the name and the cost, which QLabel would draw as a
// space; this label shows every CR LF, lone CR and lone LF as a line break
// while caption() still returns the characters that were set.
//
// An auto-sizing label (the default) fits its size to the caption whenever
// the caption changes, keeping its top-left corner, as the windows' labels
// are designed to do.
class CaptionLabel : public QLabel {
    Q_OBJECT
public:
    explicit CaptionLabel(const QString& caption, QWidget* parent = nullptr);

    QString caption() const { return m_caption; }
    void setCaption(const QString& caption);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool autoSize);

    // The text as displayed: every line break turned into "\n".
    static QString displayText(const QString& caption);

private:
    QString m_caption;
    bool m_autoSize = true;
};
