#pragma once

#include "common/result.h"

#include <QString>

#include <optional>
#include <string>
#include <string_view>

class QWidget;

// Every box and dialog the windows open goes through this layer, so that
// tests can replace it with a recorder that answers as a user would.
class Dialogs {
public:
    virtual ~Dialogs() = default;

    // The plain message box: caption "Velkoran", no icon, one OK button,
    // centred on the screen, the text as it stands.
    virtual void showMessage(QWidget* parent, const QString& text) = 0;

    // The error box: caption "Velkoran", error icon, OK, centred, showing the
    // core's failure as errorBoxText() puts it: the message with the box's
    // period, then the place and detail lines below it.
    virtual void showError(QWidget* parent, const velkoran::Error& error) = 0;

    // The error box for a message without further lines.
    void showError(QWidget* parent, std::string_view message) {
        showError(parent, velkoran::Error{std::string(message)});
    }

    // The folder chooser: lists existing folders only, starts at `start` when
    // that folder exists, else at the current folder, creates no folder.
    // Returns the chosen folder, or nothing when cancelled.
    virtual std::optional<QString> chooseFolder(QWidget* parent, const QString& start) = 0;

    // The open-file dialog for catalogues: one filter
    // "Ur-Quan Masters Ships List (*.csv)", existing files only, starting in
    // `initialFolder`. Returns the chosen file's full path, or nothing.
    virtual std::optional<QString> openCatalogue(QWidget* parent, const QString& initialFolder) = 0;

    // Shows an existing folder in the desktop's file manager, which opens
    // as a window of its own; returns whether one could be asked to.
    virtual bool openInFileManager(QWidget* parent, const QString& folder) = 0;
    // A question with the buttons Yes and No: caption "Velkoran", the
    // question icon, No as the default and the Escape button, centred.
    // Returns whether the user answered Yes.
    virtual bool confirm(QWidget* parent, const QString& question) = 0;
};

// The real boxes and dialogs.
class SystemDialogs : public Dialogs {
public:
    void showMessage(QWidget* parent, const QString& text) override;
    using Dialogs::showError;
    void showError(QWidget* parent, const velkoran::Error& error) override;
    std::optional<QString> chooseFolder(QWidget* parent, const QString& start) override;
    std::optional<QString> openCatalogue(QWidget* parent, const QString& initialFolder) override;
    bool openInFileManager(QWidget* parent, const QString& folder) override;
    bool confirm(QWidget* parent, const QString& question) override;
};
