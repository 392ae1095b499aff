#pragma once

#include "common/team.h"
#include "generator/goals.h"
#include "generator/houserules.h"
#include "teamfiles/savingfolder.h"
#include "ui/shippainter.h"

#include <QString>
#include <QWidget>

#include <array>
#include <initializer_list>
#include <string>

class QAction;
class QCheckBox;
class QGroupBox;
class QLabel;
class QMenu;
class QMenuBar;
class QPushButton;
class QStatusBar;
class CalcEdit;
class CaptionLabel;
class Dialogs;
class PlayerPanel;
class TForm2;

namespace velkoran {
class Session;
struct DrawSettings;
struct RuleSet;
struct SaveOutcome;
} // namespace velkoran
struct RulesChoice;

// The main window. It reads its controls into plain values, hands them to
// the session (which holds the program state and every rule) and shows what
// comes back. The per-player controls live in two PlayerPanels; the window
// keeps the controls that belong to both players. Boxes and dialogs go
// through the Dialogs layer so that tests can answer them. Every control
// carries its design name as object name, by which tests find it.
//
// The designed client area of 628 x 614 pixels is a widget of its own
// ("clientArea"), in which every control stands at its designed place; a
// menu bar above it carries the commands that the design has no button for
// (bans, goals, the house rules and their presets) besides the buttons' own,
// and a status bar below it says what the boxes leave out: passing notices on
// its left (where the teams went, why a team is empty) and the match code on
// its right. The window is the two bars' height taller than the client area.
//
// The house rules in force live here for the run only: a new run starts
// without any, as it starts with the designed "Max points" and "Max
// duplicate ships". The rules dialog edits them, a preset sets them.
//
// Texts from the core are UTF-8 on every system; they are shown with
// QString::fromUtf8, and names typed into the window go back as UTF-8. Paths
// from the file dialogs take the system's own separators ("\" on Windows)
// before they reach the core.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(velkoran::Session& session, Dialogs& dialogs, QWidget* parent = nullptr);
    ~TForm1() override;

    // The help window that "?" opens; it lives as long as this window.
    void setHelpWindow(TForm2* help) { m_help = help; }

    // Which catalogue a load reads: one of the two default catalogues beside
    // the program (whose bans are remembered between runs), or any other.
    enum class CatalogueKind { Default, Custom };

    // Loads a catalogue and brings the window in line with it. On failure the
    // error box shows the message and nothing of the window or the state
    // changes; returns whether the load ran to its end. A default catalogue
    // takes the bans remembered for it, any other starts without bans.
    bool LoadMainFleet(const std::string& path, CatalogueKind kind = CatalogueKind::Custom);

    // Whether FormActivate has run (it runs once per run).
    bool activated() const { return m_activated; }

    // Shows a passing notice on the left of the status bar for
    // NoticeDuration; the next notice replaces it.
    void showNotice(const QString& text);
    static constexpr int NoticeDuration = 8000; // milliseconds

    // The status bar's field on the right: the match code of the teams on
    // screen, or empty.
    void setMatchCode(const QString& code);

    // Applies a match code as Teams > Enter match code... does when its
    // dialog is accepted; returns whether the code could be read (a code
    // that cannot be read changes nothing and shows its sentence).
    bool applyMatchCode(const QString& code);

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    // Handlers, named after control and event. The grids' cell painters
    // (drwgrd1DrawCell, drwgrdP1fleetDrawCell, ...) are the ship painter's.
    void FormActivate();
    void btnLoadEngClick();
    void btnLoadFileClick();
    void btnGenerateClick();
    void btnSaveClick();
    void chkAutoFolderClick();
    void btn1Click();
    void AutoDetectSavingFolder();
    void openTeamsFolderClick();

    // The per-player handlers, one for both panels.
    void filter(velkoran::Player player);        // FilterP1, FilterP2
    void saveTeamClick(velkoran::Player player); // btnSave1Click, btnSave2Click
    // drwgrd1MouseMove and drwgrd2MouseMove; with index -1,
    // grpPlayer1MouseMove and grpPlayer2MouseMove.
    void showShipInfo(velkoran::Player player, int index);

    // The commands of the menu bar and the grids' context menus.
    void poolContextMenu(velkoran::Player player, int index, const QPoint& globalPos);
    void teamContextMenu(velkoran::Player player, int slot, const QPoint& globalPos);
    void fillBanMenu(velkoran::Player player, QMenu& menu);
    void setBanned(velkoran::Player player, int index, bool banned);
    void setBannedForBoth(int index, bool banned);
    void allowAllShips(velkoran::Player player);
    void allowAllShipsForBoth();
    void arenaRulesClick();
    void rulesClick();
    void fillPresetMenu(QMenu& menu);
    // Sets what a preset sets: the two fields, the arena ship's ban for both
    // players and the house rules; the goals stay as they are.
    void applyRuleSet(const velkoran::RuleSet& values);
    // What the rules dialog gave, against what it started from: only what
    // changed is set, so that untouched fields keep their text.
    void applyRulesChoice(const RulesChoice& before, const RulesChoice& after);
    void setArenaShipBanned(const velkoran::RuleSet& values);
    void setHouseRules(const velkoran::HouseRules& rules);
    void updateBudgetToolTips();
    void rerollSlot(velkoran::Player player, int slot);
    void setGoal(bool velkoran::DrawGoals::*goal, bool on);
    void aboutClick();

    // The match code: the Teams menu's commands for it, the status bar's
    // field after every change of the teams, the clipboard and the dialog
    // that takes a code.
    void createMatchCommands(QMenu& teams);
    void updateMatchCode();
    void copyMatchCodeClick();
    void copyTeamsAsTextClick();
    void enterMatchCodeClick();

    void createControls();
    void createMenus();
    // Help > Language: the system's language or one of the translations,
    // remembered for the next start.
    void createLanguageMenu(QMenu& help);
    void chooseLanguage(const QString& code);
    void createStatusBar();
    void bindHandlers();
    void arrangeTabOrder();
    void fitCaptions();
    void queueActivation();

    PlayerPanel& panel(velkoran::Player player) const { return *m_players[velkoran::playerIndex(player)]; }
    // A ship's name as a menu shows it (an "&" stays an "&").
    QString shipMenuText(int index) const;
    velkoran::DrawSettings drawSettings() const;
    // After a change of a player's bans: the pool grid and the ship
    // information follow, and the bans of a default catalogue are remembered.
    void bansChanged(velkoran::Player player);
    // Shows "Load original ships" (true) or "Load translated ships" on the
    // button and its menu command.
    void setLoadEngCaption(bool original);
    // Shows a save's box, and in the status bar where its files went and
    // whether a team was saved empty. `players` are the teams the command
    // saves, in the order it writes them.
    void showSaveOutcome(const velkoran::SaveOutcome& outcome,
                         std::initializer_list<velkoran::Player> players);
    // After every change of the saving folder: the label's tooltip gives the
    // full path, and "Open teams folder" is enabled while it exists.
    void savingFolderChanged();
    void updateOpenTeamsFolder();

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
    velkoran::HouseRules m_rules{};

    // The client area with the designed controls, the menu bar above it,
    // and the tab order as a closed cycle.
    QWidget* m_client = nullptr;
    QMenuBar* m_menuBar = nullptr;
    QList<QWidget*> m_tabChain;
    QAction* m_loadEngAction = nullptr;
    QAction* m_openTeamsFolderAction = nullptr;
    // The status bar below the client area, and its field for the match
    // code ("matchCodeField").
    QStatusBar* m_statusBar = nullptr;
    QLabel* m_matchCodeField = nullptr;
    // The last notice of why a draw gave an empty team.
    QString m_emptyTeamsNotice;
    QAction* m_equalTotalsAction = nullptr;
    QAction* m_copyMatchCodeAction = nullptr;
    QAction* m_copyTeamsAsTextAction = nullptr;

    // The record whose information each player's label shows, or -1.
    std::array<int, 2> m_shownShip{-1, -1};
    // Whether btnLoadEng offers the original ships (after a load of the
    // translated ones) rather than the translated ones.
    bool m_loadEngOffersOriginal = false;
    // Whether the loaded catalogue is a default one, whose bans are kept.
    bool m_defaultCatalogue = false;

    velkoran::Session& m_session;
    // Paints the grids' cells and words the ship information; the panels
    // hold on to it.
    ShipPainter m_shipPainter;
    Dialogs& m_dialogs;
    TForm2* m_help = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_centred = false;
};
