#include "ui/captionlabel.h"

CaptionLabel::CaptionLabel(const QString& caption, QWidget* parent) : QLabel(parent) {
    // Captions come from catalogues and folder names; a name that happens to
    // look like markup must still show as the characters it holds.
    setTextFormat(Qt::PlainText);
    setMargin(0);
    setIndent(0);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setCaption(caption);
}

void CaptionLabel::setCaption(const QString& caption) {
    m_caption = caption;
    setText(displayText(caption));
    if (m_autoSize)
        adjustSize();
}

void CaptionLabel::setAutoSize(bool autoSize) {
    m_autoSize = autoSize;
    if (m_autoSize)
        adjustSize();
}

QString CaptionLabel::displayText(const QString& caption) {
    QString shown = caption;
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return shown;
}
