/*
 * Builds the help dialog and runs it modally. The constructor lays out a fixed-size window with
 * one wrapped label and one button and fills the label from helpText() there and then, so the text
 * keeps the language and saving folders found at construction. showModal() works out a position on
 * its first call only, then blocks in exec() until the dialog closes, for instance through
 * btn1Click().
 */
#include "ui/form2.h"

#include "ui/captionlabel.h"
#include "ui/messagetext.h"

#include <QFile>
#include <QKeyEvent>
#include <QPushButton>
#include <QStringList>

#include <algorithm>

// Qt::CustomizeWindowHint turns off the default title bar hints, so each wanted part is listed.
TForm2::TForm2(QWidget* mainWindow)
    : QDialog(mainWindow, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                              Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                              Qt::WindowCloseButtonHint) {
    setObjectName(QStringLiteral("Form2"));
    setWindowTitle(tr("Help"));
    setFixedSize(409, 350);
    setSizeGripEnabled(false);

    lbl1 = new CaptionLabel(QString(), this);
    lbl1->setObjectName(QStringLiteral("lbl1"));
    lbl1->setAutoSize(false);
    lbl1->setWordWrap(true);
    lbl1->setGeometry(8, 8, 392, 286);
    lbl1->setCaption(helpText());

    btn1 = new QPushButton(tr("OK"), this);
    btn1->setObjectName(QStringLiteral("btn1"));
    btn1->setGeometry(168, 312, 75, 25);
    // Neither default nor cancel button: Enter reaches it only because it is
    // the control with the focus.
    btn1->setDefault(false);
    // Auto-default lets Enter click the button while it has the focus.
    btn1->setAutoDefault(true);
    btn1->setFocus();
    connect(btn1, &QPushButton::clicked, this, &TForm2::btn1Click);
}

QString TForm2::helpText() {
    return helpText(velkoran::savingFolderHelp(velkoran::currentSavingEnvironment()));
}

QString TForm2::helpText(const velkoran::SavingFolderHelp& folders) {
    const QStringList lines = {
        tr("Supported games:"),
        tr("Ur-Quan Masters (+localized versions)"),
        tr("Ur-Quan Masters HD (+localized versions)"),
        tr("Project 6014 (v0.2.1)"),
        tr("Star Control 3"),
        QString(),
        tr("Game base files are in CSV format."),
        QString(),
        tr("If you use localized version of the \"Ur-Quan Masters [HD]\", then you must load file "
           "with localized ship names. In this case, sort order of ships in the file should be the "
           "same as the sort order of ships in \"UQM\\ Super Melee \\ Choose Ship To Team\" window. "
           "Otherwise, your team in the game will be not the same as generated."),
        QString(),
        tr("Autodetected saving folders are:"),
        translatedText(folders.folderWords[0]),
        translatedText(folders.folderWords[1]),
        translatedText(folders.folderWords[2]),
        QString(),
        tr("For choose Custom folder uncheck \"Autodetect\"."),
        QString(),
        savingFolderText(folders.advice),
    };
    // Empty entries come out as blank lines, since join() still puts its separator around them.
    return lines.join(QStringLiteral("\r\n"));
}

int TForm2::showModal() {
    if (!m_placed) {
        m_placed = true;
        if (QWidget* main = parentWidget()) {
            // Centred over the main window by outer sizes, each coordinate at
            // least 0. This window's frame is not known before it is first
            // shown; it has the same kind of frame as the main window.
            const QRect mainFrame = main->frameGeometry();
            const QSize frame = mainFrame.size() - main->size();
            // move() places the frame's corner, so outer sizes are compared. With a main window of
            // 628 x 640 inside a 644 x 679 frame at x = 100, the frame adds 16 x 39, this window
            // becomes 425 x 389, and x is 100 + 219 / 2 = 209.
            const QSize outer = size() + frame;
            move(std::max(0, mainFrame.x() + (mainFrame.width() - outer.width()) / 2),
                 std::max(0, mainFrame.y() + (mainFrame.height() - outer.height()) / 2));
        }
    }
    // The same window object is reused, so the focus is put back on the button at each opening.
    btn1->setFocus();
    return exec();
}

// Ends exec(), so showModal() returns Accepted; the window is hidden, not deleted, and can be
// opened again.
void TForm2::btn1Click() {
    done(QDialog::Accepted);
}

void TForm2::keyPressEvent(QKeyEvent* event) {
    // A Qt dialog closes on Escape; this one is designed not to.
    if (event->key() == Qt::Key_Escape) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}
