#pragma once

#include "teamfiles/savingfolder.h"

#include <QDialog>

class QPushButton;
class CaptionLabel;

// The help window: the help text and an OK button. It is created once at
// start-up and shown modally by the main window's "?" button. The first
// opening centres it over the main window; every later opening shows it where
// it was when it last closed. Enter (and Space) press OK, which has the
// focus; Escape does nothing.
class TForm2 : public QDialog {
    Q_OBJECT
public:
    // `mainWindow` is the window it opens over; it keeps this window on top.
    explicit TForm2(QWidget* mainWindow = nullptr);

    // The help text: 18 lines joined by CR LF, without a final line break.
    // The three lines that name the automatic saving folders and the last
    // line's advice follow the saving-folder rules of the system the
    // program runs on; the rest never changes.
    static QString helpText();
    static QString helpText(const velkoran::SavingFolderHelp& folders);

    // Shows the window modally until it closes; returns the dialog result.
    int showModal();

    void btn1Click();

    CaptionLabel* lbl1;
    QPushButton* btn1;

protected:
    void keyPressEvent(QKeyEvent* event) override;

private:
    bool m_placed = false;
};
