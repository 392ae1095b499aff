/*
 * Builds one player's ship filter and team block from a table of design values and turns what the
 * user does there into signals. The constructor creates both blocks first and calls bindControls()
 * last, because that method uses the control pointers. Afterwards the ship painter fills the cells
 * of both grids, and the setters put captions, cost limits and layouts into the controls. The
 * filter is not cached: it is read from the boxes and cost fields at each request.
 */
#include "ui/playerpanel.h"

#include "common/rules.h"
#include "ui/captionlabel.h"
#include "ui/characterlimit.h"
#include "ui/designplace.h"
#include "ui/drawgrid.h"
#include "ui/shippainter.h"
#include "ui/spinedit.h"
#include "ui/wrapbutton.h"

#include <QCheckBox>
#include <QEvent>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>

using velkoran::Player;

namespace {

// The names of a player's eight filter boxes.
struct FilterBoxNames {
    const char* sc1;
    const char* sc2;
    const char* sc3;
    const char* p6014;
    const char* alliance;
    const char* newAlliance;
    const char* hierarchy;
    const char* neutral;
};

// Where a team layout puts a player's team block; the left edges stay.
struct TeamBlockPlaces {
    int teamGridTop;
    int nameTop;
    int pointsTop;
    int saveTop;
};

// What tells the two players' controls apart in the design. Everything else
// is the same for both.
struct PanelDesign {
    const char* groupName;
    // Only marked for translation in the table; createFilter() passes it through tr(), so the
    // language in force when the panel is built decides the caption.
    const char* groupCaption;
    int groupTop;
    FilterBoxNames boxNames;
    int sc2Width;
    int newAllianceWidth;
    const char* costMinName;
    const char* costMaxName;
    const char* poolGridName;
    int poolGridHeight;
    const char* costLabelName;
    const char* andLabelName;
    const char* shipInfoName;
    // Shown untranslated, until the first setShipInfo() replaces it.
    const char* shipInfoCaption;
    int shipInfoTop;
    const char* teamGridName;
    const char* nameFieldName;
    // The initial team name is the same in every language, as it is set without tr().
    const char* defaultName;
    const char* saveName;
    const char* saveCaption;
    int saveHeight;
    const char* pointsName;
    const char* pointsCaption;
    // The design shows the Star Control 3 layout; the standard layout moves
    // the team block up.
    TeamBlockPlaces sc3Places;
    TeamBlockPlaces standardPlaces;
};

// The order counts, because designOf() picks the entry by playerIndex(). The two filter groups
// stand one above the other: the first ends at 8 + 265 = 273, the second starts at 280.
const PanelDesign designs[2] = {
    {
        .groupName = "grpPlayer1",
        .groupCaption = QT_TRANSLATE_NOOP("PlayerPanel", "Player 1 ship filter"),
        .groupTop = 8,
        .boxNames = {.sc1 = "chkP1sc1",
                     .sc2 = "chkP1sc2",
                     .sc3 = "chkP1sc3",
                     .p6014 = "chkP1p6014",
                     .alliance = "chkP1alliance",
                     .newAlliance = "chkP1newalliance",
                     .hierarchy = "chkP1hierarchy",
                     .neutral = "chkP1Neutral"},
        .sc2Width = 153,
        .newAllianceWidth = 145,
        .costMinName = "edtP1CostMin",
        .costMaxName = "edtP1CostMax",
        .poolGridName = "drwgrd1",
        .poolGridHeight = 217,
        .costLabelName = "lbl2",
        .andLabelName = "lbl4",
        .shipInfoName = "lblP1ShipInfo",
        .shipInfoCaption = "P1ShipInfo",
        .shipInfoTop = 240,
        .teamGridName = "drwgrdP1fleet",
        .nameFieldName = "edtP1name",
        .defaultName = "Random Team 1",
        .saveName = "btnSave1",
        .saveCaption = QT_TRANSLATE_NOOP("PlayerPanel", "Save Team 1"),
        .saveHeight = 33,
        .pointsName = "lblP1Points",
        .pointsCaption = "lbl1Points",
        .sc3Places = {.teamGridTop = 40, .nameTop = 232, .pointsTop = 192, .saveTop = 216},
        .standardPlaces = {.teamGridTop = 40, .nameTop = 120, .pointsTop = 128, .saveTop = 152},
    },
    {
        .groupName = "grpPlayer2",
        .groupCaption = QT_TRANSLATE_NOOP("PlayerPanel", "Player 2 ships filter"),
        .groupTop = 280,
        .boxNames = {.sc1 = "chkP2sc1",
                     .sc2 = "chkP2sc2",
                     .sc3 = "chkP2sc3",
                     .p6014 = "chkP2p6014",
                     .alliance = "chkP2alliance",
                     .newAlliance = "chkP2newalliance",
                     .hierarchy = "chkP2hierarchy",
                     .neutral = "chkP2neutral"},
        .sc2Width = 137,
        .newAllianceWidth = 137,
        .costMinName = "edtP2CostMin",
        .costMaxName = "edtP2CostMax",
        .poolGridName = "drwgrd2",
        .poolGridHeight = 178,
        .costLabelName = "lbl5",
        .andLabelName = "lbl6",
        .shipInfoName = "lblP2ShipInfo",
        .shipInfoCaption = "P2ShipInfo",
        .shipInfoTop = 200,
        .teamGridName = "drwgrdP2fleet",
        .nameFieldName = "edtP2name",
        .defaultName = "Random Team 2",
        .saveName = "btnSave2",
        .saveCaption = QT_TRANSLATE_NOOP("PlayerPanel", "Save Team 2"),
        .saveHeight = 41,
        .pointsName = "lblP2Points",
        .pointsCaption = "lbl2Points",
        .sc3Places = {.teamGridTop = 272, .nameTop = 464, .pointsTop = 416, .saveTop = 440},
        .standardPlaces = {.teamGridTop = 192, .nameTop = 272, .pointsTop = 280, .saveTop = 304},
    },
};

// The index is used unchecked, so playerIndex() has to give 0 or 1.
const PanelDesign& designOf(Player player) {
    return designs[velkoran::playerIndex(player)];
}

} // namespace

// The painter is kept by reference and used whenever a cell is painted, so it must outlive the
// grids. The window is the panel's QObject parent and deletes it.
PlayerPanel::PlayerPanel(Player player, QWidget* window, const ShipPainter& ships)
    : QObject(window), m_player(player), m_ships(ships) {
    createFilter(window);
    createTeamBlock(window);
    bindControls();
}

// Places inside the group box are relative to the box, not to the window: the pool grid at x 168
// stands at 264 + 168 = 432 in the window. Moving the group therefore takes all its controls
// along.
void PlayerPanel::createFilter(QWidget* window) {
    const PanelDesign& design = designOf(m_player);
    m_group = place(new QGroupBox(tr(design.groupCaption), window), design.groupName, 264, design.groupTop,
                    353, 265);
    QWidget* box = m_group;
    m_sc1 = placeCheckBox(box, design.boxNames.sc1, tr("Star Control 1"), 8, 24, 97);
    m_sc2 = placeCheckBox(box, design.boxNames.sc2, tr("Star Control 2 (UQM)"), 8, 48, design.sc2Width);
    m_sc3 = placeCheckBox(box, design.boxNames.sc3, tr("Star Control 3"), 8, 72, 97);
    m_p6014 = placeCheckBox(box, design.boxNames.p6014, tr("Project 6014"), 8, 96, 97);
    m_alliance = placeCheckBox(box, design.boxNames.alliance, tr("Alliance of Free Stars"), 8, 120, 137);
    m_newAlliance = placeCheckBox(box, design.boxNames.newAlliance, tr("New Alliace of Free Stars"), 8, 144,
                                  design.newAllianceWidth);
    m_hierarchy = placeCheckBox(box, design.boxNames.hierarchy, tr("Ur-Quan Hierarchy"), 8, 168, 129);
    m_neutral = placeCheckBox(box, design.boxNames.neutral, tr("Neutral races"), 8, 192, 97);
    m_costMin = place(new SpinEdit(box), design.costMinName, 8, 232, 49, 21);
    m_costMax = place(new SpinEdit(box), design.costMaxName, 88, 232, 49, 21);
    m_poolGrid = placeGrid(box, design.poolGridName, 168, 16, 178, design.poolGridHeight);
    m_costLabel = placeLabel(box, design.costLabelName, tr("Ship cost between"), 8, 216);
    //: Between the two cost fields: "Ship cost between [min] and [max]".
    m_andLabel = placeLabel(box, design.andLabelName, tr("and"), 64, 235);
    m_shipInfo = placeLabel(box, design.shipInfoName, QString::fromLatin1(design.shipInfoCaption), 168,
                            design.shipInfoTop);

    // The group box reports mouse movement over its bare area, which clears
    // the ship information.
    m_group->setMouseTracking(true);
    // Without the tracking set above, Qt would report moves only while a mouse button is held, and
    // eventFilter() would miss plain hovering.
    m_group->installEventFilter(this);
}

// Creates the block in the Star Control 3 places; the standard layout appears only after
// applyTeamLayout(false). These controls are laid out in the window itself, so their coordinates
// are the window's.
void PlayerPanel::createTeamBlock(QWidget* window) {
    const PanelDesign& design = designOf(m_player);
    const TeamBlockPlaces& places = design.sc3Places;
    m_name = place(new QLineEdit(QString::fromLatin1(design.defaultName), window), design.nameFieldName, 8,
                   places.nameTop, 178, 21);
    // The limit counts characters, as the tool does, and never splits one.
    new CharacterLimit(m_name, static_cast<int>(velkoran::TeamNameCharacters));
    m_save = place(new WrapButton(tr(design.saveCaption), window), design.saveName, 200, places.saveTop, 49,
                   design.saveHeight);
    m_teamGrid = placeGrid(window, design.teamGridName, 8, places.teamGridTop, 178, 178);
    m_points = placeLabel(window, design.pointsName, QString::fromLatin1(design.pointsCaption), 208,
                          places.pointsTop);
}

// Must run once only: a second call would connect each signal again, and one click would then be
// reported twice.
void PlayerPanel::bindControls() {
    // The boxes' clicks call FilterP1 (FilterP2) in the design. The "Star
    // Control 3" box has no handler on purpose: its state counts at the
    // player's next filtering, whatever triggers it.
    for (QCheckBox* box : {m_sc1, m_sc2, m_p6014, m_alliance, m_newAlliance, m_hierarchy, m_neutral})
        connect(box, &QCheckBox::clicked, this, &PlayerPanel::filterChanged);
    // edtP1CostMinChange and edtP1CostMaxChange (edtP2...) only filter.
    connect(m_costMin, &SpinEdit::changed, this, &PlayerPanel::filterChanged);
    // The signal also comes from changes made by the program, so setCostRange() can set off
    // filtering as typing does.
    connect(m_costMax, &SpinEdit::changed, this, &PlayerPanel::filterChanged);
    // btnSave1Click (btnSave2Click).
    connect(m_save, &QAbstractButton::clicked, this, &PlayerPanel::saveClicked);

    // drwgrd1DrawCell and drwgrdP1fleetDrawCell (drwgrd2..., drwgrdP2...):
    // the grid counts the cells, the ship painter fills them.
    m_poolGrid->setCellPainter([this](QPainter& painter, int index, const QRect& cell) {
        // The palette is asked for at each painting, so the cells follow a later change of the
        // grid's colours.
        m_ships.paintPoolCell(painter, m_player, index, cell, m_poolGrid->palette());
    });
    m_teamGrid->setCellPainter([this](QPainter& painter, int slot, const QRect& cell) {
        m_ships.paintTeamCell(painter, m_player, slot, cell, m_teamGrid->palette());
    });

    // drwgrd1MouseMove (drwgrd2MouseMove).
    connect(m_poolGrid, &DrawGrid::mouseMoved, this,
            [this](const QPoint& point) { emit poolHovered(m_poolGrid->indexAt(point)); });
    // The point within the grid finds the cell, while the screen position is only handed on for
    // placing the menu.
    connect(m_poolGrid, &DrawGrid::contextMenuRequested, this,
            [this](const QPoint& point, const QPoint& globalPos) {
                emit poolMenuRequested(m_poolGrid->indexAt(point), globalPos);
            });
    connect(m_teamGrid, &DrawGrid::contextMenuRequested, this,
            [this](const QPoint& point, const QPoint& globalPos) {
                emit teamMenuRequested(m_teamGrid->indexAt(point), globalPos);
            });
}

// Reads the controls afresh at each call, which is how the "Star Control 3" box takes effect
// although its click reports nothing. The two costs are not put in order: a lowest cost of 30 with
// a highest cost of 10 is handed on like that.
velkoran::PoolFilter PlayerPanel::filterSettings() const {
    velkoran::PoolFilter settings;
    settings.sc1 = m_sc1->isChecked();
    settings.sc2 = m_sc2->isChecked();
    settings.sc3 = m_sc3->isChecked();
    settings.p6014 = m_p6014->isChecked();
    settings.alliance = m_alliance->isChecked();
    settings.hierarchy = m_hierarchy->isChecked();
    settings.neutral = m_neutral->isChecked();
    settings.newAlliance = m_newAlliance->isChecked();
    settings.lowestCost = m_costMin->value();
    settings.highestCost = m_costMax->value();
    return settings;
}

// Both fields get the same limits and differ only in the value: for 5 and 30 each accepts 5 to 30,
// and they show 5 and 30. The limits come before the value, so that it meets the new range and not
// the previous one. A listener that reads filterSettings() during these steps can find the
// lowest-cost field already new and the highest-cost field still old.
void PlayerPanel::setCostRange(qint64 lowest, qint64 highest) {
    for (SpinEdit* field : {m_costMin, m_costMax}) {
        field->setMinValue(static_cast<double>(lowest));
        field->setMaxValue(static_cast<double>(highest));
        field->setValue(field == m_costMin ? lowest : highest);
    }
}

// The grid and the label must change together. The grid starts at y 16 in the group box, so it
// ends at 16 + 214 = 230 with six rows and at 16 + 178 = 194 with five; the label follows 6 pixels
// below, at 236 or 200.
void PlayerPanel::applyPoolGridRows(bool sixRows) {
    m_shipInfo->move(m_shipInfo->x(), sixRows ? 236 : 200);
    m_poolGrid->resize(m_poolGrid->width(), sixRows ? 214 : 178);
    m_poolGrid->setRowCount(sixRows ? 6 : 5);
}

// Switches between 5 x 5 = 25 slots and 7 x 2 = 14 slots. Size and cell counts belong together:
// two more columns add 248 - 178 = 70 pixels of width, three fewer rows take 178 - 73 = 105 pixels
// of height, 35 for each. Only the controls change here; the team's ships are not touched.
void PlayerPanel::applyTeamLayout(bool sc3) {
    const PanelDesign& design = designOf(m_player);
    const TeamBlockPlaces& places = sc3 ? design.sc3Places : design.standardPlaces;
    m_teamGrid->resize(sc3 ? 178 : 248, sc3 ? 178 : 73);
    m_teamGrid->setColumnCount(sc3 ? 5 : 7);
    m_teamGrid->setRowCount(sc3 ? 5 : 2);
    // The grids keep their left edge of 8 in both layouts.
    m_teamGrid->move(m_teamGrid->x(), places.teamGridTop);
    m_name->move(m_name->x(), places.nameTop);
    m_points->move(m_points->x(), places.pointsTop);
    // The button is the one control that also changes its left edge. At x 200 it stands to the
    // right of the name field, which ends at 8 + 178 = 186. In the standard layout it goes below
    // the field: for player 1 the name ends at 120 + 21 = 141 and the button starts at 152.
    m_save->move(sc3 ? 200 : 8, places.saveTop);
}

void PlayerPanel::setPoints(const QString& total) {
    m_points->setCaption(total);
}

void PlayerPanel::setPointsToolTip(const QString& text) {
    m_points->setToolTip(text);
}

void PlayerPanel::setShipInfo(const QString& text) {
    m_shipInfo->setCaption(text);
}

// The text as it stands in the field, not trimmed; an emptied field gives an empty name and not
// the default one.
QString PlayerPanel::teamName() const {
    return m_name->text();
}

void PlayerPanel::repaintPool() {
    m_poolGrid->repaintNow();
}

void PlayerPanel::repaintTeam() {
    m_teamGrid->repaintNow();
}

// The order of the list is the tab order. The cost fields are represented by their line edits
// instead of the SpinEdit widgets, and the pool grid is left out.
QList<QWidget*> PlayerPanel::filterTabChain() const {
    return {m_sc1,
            m_sc2,
            m_sc3,
            m_p6014,
            m_alliance,
            m_newAlliance,
            m_hierarchy,
            m_neutral,
            m_costMin->lineEdit(),
            m_costMax->lineEdit()};
}

QWidget* PlayerPanel::nameField() const {
    return m_name;
}

QWidget* PlayerPanel::saveButton() const {
    return m_save;
}

bool PlayerPanel::eventFilter(QObject* watched, QEvent* event) {
    // grpPlayer1MouseMove (grpPlayer2MouseMove).
    if (watched == m_group && event->type() == QEvent::MouseMove) {
        // Qt passes a move over a child that does not track the mouse on to
        // the group box; only the box's own bare area counts.
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        // The point is in the group box's coordinates, as childAt() expects; null means that no
        // child lies there.
        if (m_group->childAt(point) == nullptr)
            emit groupHovered();
    }
    // The base class returns false, so the event still reaches the group box: the panel watches
    // the mouse and consumes nothing.
    return QObject::eventFilter(watched, event);
}
