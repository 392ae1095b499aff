#pragma once

#include <QWidget>

#include <string>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class CalcEdit;
class CaptionLabel;
class DrawGrid;
class Dialogs;
class SpinEdit;
class TForm2;
class WrapButton;

namespace velkoran {
struct ProgramState;
struct SaveOutcome;
}

// The main window: every control of the program and every handler. It reads
// its controls into plain values, hands them to the core (catalogue, pools,
// generator, team files, saving folder) and shows what comes back; the rules
// themselves live in the core. The program state belongs to the application
// and is shared by reference; boxes and dialogs go through the Dialogs layer
// so that tests can answer them.
//
// Texts from the core are 8-bit (UTF-8 on this platform); they are shown with
// QString::fromLocal8Bit, and names typed into the window go back with
// toLocal8Bit, so bytes pass through unchanged.
class TForm1 : public QWidget {
    Q_OBJECT
public:
    TForm1(velkoran::ProgramState& state, Dialogs& dialogs, std::string programFolder,
           QWidget* parent = nullptr);
    ~TForm1() override;

    // The help window that "?" opens; it lives as long as this window.
    void setHelpWindow(TForm2* help) { m_help = help; }

    // Loads a catalogue and brings the window in line with it. On failure the
    // error box shows the message and nothing of the window or the state
    // changes; returns whether the load ran to its end.
    bool LoadMainFleet(const std::string& path);

    // Whether FormActivate has run (it runs once per run).
    bool activated() const { return m_activated; }

    // Handlers, named after control and event.
    void FormActivate();
    void btnLoadEngClick();
    void btnLoadFileClick();
    void FilterP1();
    void FilterP2();
    void btnGenerateClick();
    void btnSave1Click();
    void btnSave2Click();
    void btnSaveClick();
    void chkAutoFolderClick();
    void btn1Click();
    void AutoDetectSavingFolder();

    // The ship information text of record i: name, character 13, "Cost: ", cost.
    QString shipInfo(int index) const;

    // Controls, named as designed.
    QPushButton* btnLoadEng;
    QPushButton* btnLoadFile;
    QGroupBox* grpPlayer1;
    QGroupBox* grpPlayer2;
    QLineEdit* edtP1name;
    QLineEdit* edtP2name;
    WrapButton* btnSave1;
    WrapButton* btnSave2;
    DrawGrid* drwgrdP1fleet;
    DrawGrid* drwgrdP2fleet;
    QGroupBox* grp1;
    QGroupBox* grp2;
    QPushButton* btn1;
    CaptionLabel* lblP1Points;
    CaptionLabel* lblP2Points;

    QCheckBox* chkP1sc1;
    QCheckBox* chkP1sc2;
    QCheckBox* chkP1sc3;
    QCheckBox* chkP1p6014;
    QCheckBox* chkP1alliance;
    QCheckBox* chkP1newalliance;
    QCheckBox* chkP1hierarchy;
    QCheckBox* chkP1Neutral;
    SpinEdit* edtP1CostMin;
    SpinEdit* edtP1CostMax;
    DrawGrid* drwgrd1;
    QLabel* lbl2;
    QLabel* lbl4;
    CaptionLabel* lblP1ShipInfo;

    QCheckBox* chkP2sc1;
    QCheckBox* chkP2sc2;
    QCheckBox* chkP2sc3;
    QCheckBox* chkP2p6014;
    QCheckBox* chkP2alliance;
    QCheckBox* chkP2newalliance;
    QCheckBox* chkP2hierarchy;
    QCheckBox* chkP2neutral;
    SpinEdit* edtP2CostMin;
    SpinEdit* edtP2CostMax;
    DrawGrid* drwgrd2;
    QLabel* lbl5;
    QLabel* lbl6;
    CaptionLabel* lblP2ShipInfo;

    QCheckBox* chkAutoFolder;
    CaptionLabel* lblSavingFolder;

    CalcEdit* edtPoints;
    QPushButton* btnGenerate;
    QPushButton* btnSave;
    CalcEdit* edtMaxDupe;
    QLabel* lbl1;
    QLabel* lbl3;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void createControls();
    void bindHandlers();
    void arrangeTabOrder();
    void fitCaptions();
    void applyPoolGridRows();
    void applyTeamLayout();
    void queueActivation();

    void drwgrd1DrawCell(QPainter& painter, int column, int row, const QRect& cell);
    void drwgrd2DrawCell(QPainter& painter, int column, int row, const QRect& cell);
    void drwgrdP1fleetDrawCell(QPainter& painter, int column, int row, const QRect& cell);
    void drwgrdP2fleetDrawCell(QPainter& painter, int column, int row, const QRect& cell);
    void drwgrd1MouseMove(const QPoint& point);
    void drwgrd2MouseMove(const QPoint& point);
    void grpPlayer1MouseMove();
    void grpPlayer2MouseMove();
    void edtP1CostMinChange();
    void edtP1CostMaxChange();
    void edtP2CostMinChange();
    void edtP2CostMaxChange();

    void paintPoolCell(QPainter& painter, int player, int column, int row, const QRect& cell) const;
    void paintTeamCell(QPainter& painter, int player, const DrawGrid* grid, int column, int row,
                       const QRect& cell) const;
    void showShipInfo(const DrawGrid* grid, CaptionLabel* label, const QPoint& point);
    void filter(int player);
    void showSaveOutcome(const velkoran::SaveOutcome& outcome);

    velkoran::ProgramState& m_state;
    Dialogs& m_dialogs;
    std::string m_programFolder;
    TForm2* m_help = nullptr;
    bool m_activated = false;
    bool m_activationQueued = false;
    bool m_centred = false;
};
