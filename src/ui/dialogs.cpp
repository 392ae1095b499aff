#include "ui/dialogs.h"

#include "common/errorbox.h"
#include "ui/messagetext.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <QShowEvent>
#include <QUrl>

#include <string>

namespace {

const QString BoxCaption = QStringLiteral("Velkoran");

// A message box that places itself in the middle of its screen rather than
// over its parent. The box only knows its final size once it lays itself out
// while being shown, so it moves itself then, before it appears.
class CentredMessageBox : public QMessageBox {
public:
    CentredMessageBox(Icon icon, const QString& text, QWidget* parent,
                      StandardButtons buttons = QMessageBox::Ok, StandardButton quiet = QMessageBox::Ok)
        : QMessageBox(icon, BoxCaption, text, buttons, parent) {
        // The text is shown as it stands, never read as markup.
        setTextFormat(Qt::PlainText);
        // Enter and Escape both take the answer that changes nothing.
        setEscapeButton(quiet);
        setDefaultButton(quiet);
    }

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        const QScreen* screen = parentWidget() ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (!screen)
            return;
        const QRect area = screen->availableGeometry();
        QRect frame = frameGeometry();
        frame.moveCenter(area.center());
        move(frame.topLeft());
    }
};

void showBox(QMessageBox::Icon icon, QWidget* parent, const QString& text) {
    CentredMessageBox box(icon, text, parent);
    box.exec();
}

} // namespace

void SystemDialogs::showMessage(QWidget* parent, const QString& text) {
    showBox(QMessageBox::NoIcon, parent, text);
}

void SystemDialogs::showError(QWidget* parent, const velkoran::Error& error) {
    showBox(QMessageBox::Critical, parent, translatedErrorBoxText(error));
}

std::optional<QString> SystemDialogs::chooseFolder(QWidget* parent, const QString& start) {
    const QString startFolder = !start.isEmpty() && QFileInfo(start).isDir() ? start : QDir::currentPath();
    QFileDialog dialog(parent, QFileDialog::tr("Select Directory"), startFolder);
    dialog.setFileMode(QFileDialog::Directory);
    // Qt's own dialog, because only there does the read-only option take the
    // "Create New Folder" command away; the user picks among existing folders.
    dialog.setOptions(QFileDialog::ShowDirsOnly | QFileDialog::DontUseNativeDialog | QFileDialog::ReadOnly);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty() || !QFileInfo(chosen.first()).isDir())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen.first());
}

std::optional<QString> SystemDialogs::openCatalogue(QWidget* parent, const QString& initialFolder) {
    QFileDialog dialog(parent);
    dialog.setDirectory(initialFolder);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    //: The file dialog's filter; the pattern in brackets stays as it is.
    dialog.setNameFilter(QCoreApplication::translate("Dialogs", "Ur-Quan Masters Ships List (*.csv)"));
    if (dialog.exec() != QDialog::Accepted)
        return std::nullopt;
    const QStringList chosen = dialog.selectedFiles();
    if (chosen.isEmpty())
        return std::nullopt;
    return QDir::toNativeSeparators(chosen.first());
}

bool SystemDialogs::openInFileManager(QWidget*, const QString& folder) {
    // A file URL is handed to the desktop as it stands, never to a shell, so
    // no character of the folder's name can change what runs.
    return QDesktopServices::openUrl(QUrl::fromLocalFile(folder));
}

bool SystemDialogs::confirm(QWidget* parent, const QString& question) {
    CentredMessageBox box(QMessageBox::Question, question, parent, QMessageBox::Yes | QMessageBox::No,
                          QMessageBox::No);
    return box.exec() == QMessageBox::Yes;
}
