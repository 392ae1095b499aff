#pragma once

#include "common/team.h"
#include "generator/goals.h"

#include <QWidget>

#include <array>
#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QPushButton;
class CalcEdit;
class CaptionLabel;
class Dialogs;
class PlayerPanel;
class TForm2;

namespace velkoran {
class Session;
struct SaveOutcome;
}

// The main window. It reads its controls into plain values, hands them to
// the session (which holds the program state and every rule) and shows what
// comes back. The per-player controls live in two PlayerPanels; the window
// keeps the controls that belong to both players. Boxes and dialogs go
// through the Dialogs layer so that tests can answer them. Every control
// carries its design name as object name, by which tests find it.
//
// Texts from the core are 8-bit (UTF-8 on this platform); they are shown with
// QString::fromLocal8Bit, and names typed into the window go back with
// toLocal8Bit, so bytes pass through unchanged.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(velkoran::Session& session, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The help window that "?" opens; it lives as long as this window.
    void setHelpWindow(TForm2* help) { m_help = help; }

    // Loads a catalogue and brings the window in line with it. On failure the
    // error box shows the message and nothing of the window or the state
    // changes; returns whether the load ran to its end.
    bool LoadMainFleet(const std::string& path);

    // Whether FormActivate has run (it runs once per run).
    bool activated() const { return m_activated; }

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    // Handlers, named after control and event.
    void FormActivate();
    void btnLoadEngClick();
    void btnLoadFileClick();
    void btnGenerateClick();
    void btnSaveClick();
    void chkAutoFolderClick();
    void btn1Click();
    void AutoDetectSavingFolder();

    // The per-player handlers, one for both panels.
    void filter(velkoran::Player player);
    void saveTeamClick(velkoran::Player player);
    void showShipInfo(velkoran::Player player, int index);

    void createControls();
    void bindHandlers();
    void arrangeTabOrder();
    void fitCaptions();
    void queueActivation();

    PlayerPanel& panel(velkoran::Player player) const { return *m_players[velkoran::playerIndex(player)]; }
    void paintPoolCell(QPainter& painter, velkoran::Player player, int index, const QRect& cell) const;
    void paintTeamCell(QPainter& painter, velkoran::Player player, int slot, const QRect& cell) const;
    // The ship information text of record i: name, character 13, "Cost: ", cost.
    QString shipInfo(int index) const;
    void showSaveOutcome(const velkoran::SaveOutcome& outcome);

    // Controls of both players, named as designed.
    QPushButton* btnLoadEng = nullptr;
    QPushButton* btnLoadFile = nullptr;
    QGroupBox* grp1 = nullptr;
    QGroupBox* grp2 = nullptr;
    QPushButton* btn1 = nullptr;
    QCheckBox* chkAutoFolder = nullptr;
    CaptionLabel* lblSavingFolder = nullptr;
    CalcEdit* edtPoints = nullptr;
    QPushButton* btnGenerate = nullptr;
    QPushButton* btnSave = nullptr;
    CalcEdit* edtMaxDupe = nullptr;
    QLabel* lbl1 = nullptr;
    QLabel* lbl3 = nullptr;
    std::array<PlayerPanel*, 2> m_players{};
    velkoran::DrawGoals m_goals{};

    velkoran::Session& m_session;
    Dialogs& m_dialogs;
    TForm2* m_help = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_centred = false;
};
