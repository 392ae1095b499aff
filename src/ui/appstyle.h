#pragma once

class QApplication;
class QString;

// Gives the application the look the windows are designed for: Tahoma 8 pt
// (registering Wine's Tahoma from Debian's fonts-wine when fontconfig does not
// know one, else the system's sans), and Windows-like check box metrics (a
// 13-pixel indicator and a 4-pixel gap) through a proxy style of Fusion. The
// font stays even when the desktop's platform theme sets its own later; the
// colours stay the desktop's palette. Also gives every window the program's
// icon. Call once, after the QApplication
// exists and before any widget is created.
void installVelkoranLook(QApplication& app);

// The family actually in use after installVelkoranLook() ("Tahoma" when found).
QString velkoranFontFamily();
