#include "ui/form1.h"

#include "app/programstate.h"
#include "catalogue/catalogue.h"
#include "common/programfolder.h"
#include "generator/generator.h"
#include "generator/random.h"
#include "pools/poolfilter.h"
#include "teamfiles/savecommands.h"
#include "teamfiles/savingfolder.h"
#include "ui/calcedit.h"
#include "ui/captionlabel.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/form2.h"
#include "ui/spinedit.h"
#include "ui/wrapbutton.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <algorithm>
#include <cstdlib>
#include <initializer_list>
#include <string>
#include <utility>

using velkoran::ProgramState;

namespace {

const QString OriginalShipsCaption = QStringLiteral("Load original ships");
const QString TranslatedShipsCaption = QStringLiteral("Load translated ships");
const QString CustomFolderLabel = QStringLiteral("Custom");

// The name a team field accepts, as the team file's name field holds it.
constexpr int TeamNameLength = 55;

template <class Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

QCheckBox* makeCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width) {
    auto* box = place(new QCheckBox(caption, parent), name, left, top, width, 17);
    box->setChecked(true);
    return box;
}

CaptionLabel* makeLabel(QWidget* parent, const char* name, const QString& caption, int left, int top) {
    auto* label = new CaptionLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height) {
    return place(new QPushButton(caption, parent), name, left, top, width, height);
}

DrawGrid* makeGrid(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* grid = place(new DrawGrid(parent), name, left, top, width, height);
    grid->setMouseTracking(true);
    return grid;
}

// How many pixels a button lacks to show `caption` on one line: the style's
// contents rectangle (the button less its frame and margins) against the
// caption's width in the button's font.
int captionShortfall(QAbstractButton* button, const QString& caption) {
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = caption;
    const bool isCheckBox = qobject_cast<QCheckBox*>(button) != nullptr;
    const QRect contents = button->style()->subElementRect(
        isCheckBox ? QStyle::SE_CheckBoxContents : QStyle::SE_PushButtonContents, &option, button);
    const int needed = button->fontMetrics().horizontalAdvance(caption);
    return std::max(0, needed - contents.width());
}

} // namespace

TForm1::TForm1(ProgramState& state, Dialogs& dialogs, std::string programFolder, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_state(state), m_dialogs(dialogs), m_programFolder(std::move(programFolder)) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velkoran (v1.0.2)"));
    setFixedSize(628, 614);
    createControls();
    fitCaptions();
    arrangeTabOrder();
    bindHandlers();
    // The first control in tab order holds the focus when the window first
    // becomes active.
    btnLoadEng->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    btnLoadEng = makeButton(this, "btnLoadEng", TranslatedShipsCaption, 8, 8, 113, 25);
    btnLoadFile = makeButton(this, "btnLoadFile", QStringLiteral("Load ships from file"), 136, 8, 113, 25);
    grpPlayer1 = place(new QGroupBox(QStringLiteral("Player 1 ship filter"), this), "grpPlayer1", 264, 8, 353, 265);
    grpPlayer2 = place(new QGroupBox(QStringLiteral("Player 2 ships filter"), this), "grpPlayer2", 264, 280, 353, 265);
    edtP1name = place(new QLineEdit(QStringLiteral("Random Team 1"), this), "edtP1name", 8, 232, 178, 21);
    edtP2name = place(new QLineEdit(QStringLiteral("Random Team 2"), this), "edtP2name", 8, 464, 178, 21);
    edtP1name->setMaxLength(TeamNameLength);
    edtP2name->setMaxLength(TeamNameLength);
    btnSave1 = place(new WrapButton(QStringLiteral("Save Team 1"), this), "btnSave1", 200, 216, 49, 33);
    btnSave2 = place(new WrapButton(QStringLiteral("Save Team 2"), this), "btnSave2", 200, 440, 49, 41);
    drwgrdP1fleet = makeGrid(this, "drwgrdP1fleet", 8, 40, 178, 178);
    drwgrdP2fleet = makeGrid(this, "drwgrdP2fleet", 8, 272, 178, 178);
    grp1 = place(new QGroupBox(this), "grp1", 264, 552, 297, 49);
    grp2 = place(new QGroupBox(this), "grp2", 8, 496, 249, 105);
    btn1 = makeButton(this, "btn1", QStringLiteral("?"), 568, 552, 49, 49);
    lblP1Points = makeLabel(this, "lblP1Points", QStringLiteral("lbl1Points"), 208, 192);
    lblP2Points = makeLabel(this, "lblP2Points", QStringLiteral("lbl2Points"), 208, 416);

    // Player 1's filter.
    QWidget* box = grpPlayer1;
    chkP1sc1 = makeCheckBox(box, "chkP1sc1", QStringLiteral("Star Control 1"), 8, 24, 97);
    chkP1sc2 = makeCheckBox(box, "chkP1sc2", QStringLiteral("Star Control 2 (UQM)"), 8, 48, 153);
    chkP1sc3 = makeCheckBox(box, "chkP1sc3", QStringLiteral("Star Control 3"), 8, 72, 97);
    chkP1p6014 = makeCheckBox(box, "chkP1p6014", QStringLiteral("Project 6014"), 8, 96, 97);
    chkP1alliance = makeCheckBox(box, "chkP1alliance", QStringLiteral("Alliance of Free Stars"), 8, 120, 137);
    chkP1newalliance =
        makeCheckBox(box, "chkP1newalliance", QStringLiteral("New Alliace of Free Stars"), 8, 144, 145);
    chkP1hierarchy = makeCheckBox(box, "chkP1hierarchy", QStringLiteral("Ur-Quan Hierarchy"), 8, 168, 129);
    chkP1Neutral = makeCheckBox(box, "chkP1Neutral", QStringLiteral("Neutral races"), 8, 192, 97);
    edtP1CostMin = place(new SpinEdit(box), "edtP1CostMin", 8, 232, 49, 21);
    edtP1CostMax = place(new SpinEdit(box), "edtP1CostMax", 88, 232, 49, 21);
    drwgrd1 = makeGrid(box, "drwgrd1", 168, 16, 178, 217);
    lbl2 = makeLabel(box, "lbl2", QStringLiteral("Ship cost between"), 8, 216);
    lbl4 = makeLabel(box, "lbl4", QStringLiteral("and"), 64, 235);
    lblP1ShipInfo = makeLabel(box, "lblP1ShipInfo", QStringLiteral("P1ShipInfo"), 168, 240);

    // Player 2's filter: the same controls at the same places, with the few
    // designed differences (two narrower boxes, a shorter grid, the
    // information label higher up).
    box = grpPlayer2;
    chkP2sc1 = makeCheckBox(box, "chkP2sc1", QStringLiteral("Star Control 1"), 8, 24, 97);
    chkP2sc2 = makeCheckBox(box, "chkP2sc2", QStringLiteral("Star Control 2 (UQM)"), 8, 48, 137);
    chkP2sc3 = makeCheckBox(box, "chkP2sc3", QStringLiteral("Star Control 3"), 8, 72, 97);
    chkP2p6014 = makeCheckBox(box, "chkP2p6014", QStringLiteral("Project 6014"), 8, 96, 97);
    chkP2alliance = makeCheckBox(box, "chkP2alliance", QStringLiteral("Alliance of Free Stars"), 8, 120, 137);
    chkP2newalliance =
        makeCheckBox(box, "chkP2newalliance", QStringLiteral("New Alliace of Free Stars"), 8, 144, 137);
    chkP2hierarchy = makeCheckBox(box, "chkP2hierarchy", QStringLiteral("Ur-Quan Hierarchy"), 8, 168, 129);
    chkP2neutral = makeCheckBox(box, "chkP2neutral", QStringLiteral("Neutral races"), 8, 192, 97);
    edtP2CostMin = place(new SpinEdit(box), "edtP2CostMin", 8, 232, 49, 21);
    edtP2CostMax = place(new SpinEdit(box), "edtP2CostMax", 88, 232, 49, 21);
    drwgrd2 = makeGrid(box, "drwgrd2", 168, 16, 178, 178);
    lbl5 = makeLabel(box, "lbl5", QStringLiteral("Ship cost between"), 8, 216);
    lbl6 = makeLabel(box, "lbl6", QStringLiteral("and"), 64, 235);
    lblP2ShipInfo = makeLabel(box, "lblP2ShipInfo", QStringLiteral("P2ShipInfo"), 168, 200);

    // The saving folder.
    chkAutoFolder =
        makeCheckBox(grp1, "chkAutoFolder", QStringLiteral("Autodetect teams saving folder:"), 16, 8, 185);
    lblSavingFolder = makeLabel(grp1, "lblSavingFolder", QStringLiteral("lblSavingFolder"), 24, 28);

    // The generator.
    edtPoints = place(new CalcEdit(grp2), "edtPoints", 112, 16, 97, 21);
    edtPoints->setMinValue(0);
    edtPoints->setMaxValue(1e16);
    edtPoints->setValue(200);
    btnGenerate = makeButton(grp2, "btnGenerate", QStringLiteral("Generate Random"), 8, 72, 97, 25);
    btnSave = makeButton(grp2, "btnSave", QStringLiteral("Save both teams"), 112, 72, 97, 25);
    edtMaxDupe = place(new CalcEdit(grp2), "edtMaxDupe", 112, 44, 97, 21);
    edtMaxDupe->setValue(1);
    lbl1 = makeLabel(grp2, "lbl1", QStringLiteral("Max points"), 8, 24);
    lbl3 = makeLabel(grp2, "lbl3", QStringLiteral("Max duplicate ships"), 8, 52);

    // The group boxes report mouse movement over their bare area, which
    // clears the ship information.
    for (QGroupBox* group : {grpPlayer1, grpPlayer2}) {
        group->setMouseTracking(true);
        group->installEventFilter(this);
    }
}

void TForm1::fitCaptions() {
    // The design's widths were made for Tahoma at 96 dots per inch. Where the
    // font in use is wider, a caption would be cut off; such a control grows
    // to the right just enough to show it, and the window keeps its size.
    const auto widen = [](QAbstractButton* button, std::initializer_list<QString> captions) {
        int shortfall = 0;
        for (const QString& caption : captions)
            shortfall = std::max(shortfall, captionShortfall(button, caption));
        if (shortfall > 0)
            button->resize(button->width() + shortfall, button->height());
    };
    for (QCheckBox* box : findChildren<QCheckBox*>())
        widen(box, {box->text()});
    widen(btnLoadEng, {TranslatedShipsCaption, OriginalShipsCaption});
    for (QPushButton* button : {btnLoadFile, btnGenerate, btnSave, btn1})
        widen(button, {button->text()});
}

void TForm1::arrangeTabOrder() {
    // Tab order as designed: the window's controls in their order, each group
    // box's controls in their own order at the group box's place. Grids are
    // no tab stops.
    const QWidget* chain[] = {
        btnLoadEng,
        btnLoadFile,
        chkP1sc1,
        chkP1sc2,
        chkP1sc3,
        chkP1p6014,
        chkP1alliance,
        chkP1newalliance,
        chkP1hierarchy,
        chkP1Neutral,
        edtP1CostMin->lineEdit(),
        edtP1CostMax->lineEdit(),
        chkP2sc1,
        chkP2sc2,
        chkP2sc3,
        chkP2p6014,
        chkP2alliance,
        chkP2newalliance,
        chkP2hierarchy,
        chkP2neutral,
        edtP2CostMin->lineEdit(),
        edtP2CostMax->lineEdit(),
        edtP1name,
        edtP2name,
        btnSave1,
        btnSave2,
        chkAutoFolder,
        edtPoints->lineEdit(),
        btnGenerate,
        btnSave,
        edtMaxDupe->lineEdit(),
        btn1,
    };
    for (std::size_t i = 1; i < std::size(chain); ++i)
        QWidget::setTabOrder(const_cast<QWidget*>(chain[i - 1]), const_cast<QWidget*>(chain[i]));
}

void TForm1::bindHandlers() {
    connect(btnLoadEng, &QPushButton::clicked, this, &TForm1::btnLoadEngClick);
    connect(btnLoadFile, &QPushButton::clicked, this, &TForm1::btnLoadFileClick);
    connect(btnSave1, &QPushButton::clicked, this, &TForm1::btnSave1Click);
    connect(btnSave2, &QPushButton::clicked, this, &TForm1::btnSave2Click);
    connect(btnGenerate, &QPushButton::clicked, this, &TForm1::btnGenerateClick);
    connect(btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);

    // The "Star Control 3" boxes have no handler on purpose: their state
    // counts at the player's next filtering, whatever triggers it.
    for (QCheckBox* box : {chkP1sc1, chkP1sc2, chkP1p6014, chkP1alliance, chkP1newalliance, chkP1hierarchy,
                           chkP1Neutral})
        connect(box, &QCheckBox::clicked, this, &TForm1::FilterP1);
    for (QCheckBox* box : {chkP2sc1, chkP2sc2, chkP2p6014, chkP2alliance, chkP2newalliance, chkP2hierarchy,
                           chkP2neutral})
        connect(box, &QCheckBox::clicked, this, &TForm1::FilterP2);
    connect(edtP1CostMin, &SpinEdit::changed, this, &TForm1::edtP1CostMinChange);
    connect(edtP1CostMax, &SpinEdit::changed, this, &TForm1::edtP1CostMaxChange);
    connect(edtP2CostMin, &SpinEdit::changed, this, &TForm1::edtP2CostMinChange);
    connect(edtP2CostMax, &SpinEdit::changed, this, &TForm1::edtP2CostMaxChange);

    // The auto-detect box's handler must also run when the handler itself
    // ticks the box after a cancelled folder choice; `clicked` is raised
    // only by the user, `toggled` by every change of state.
    connect(chkAutoFolder, &QCheckBox::toggled, this, &TForm1::chkAutoFolderClick);

    drwgrd1->setCellPainter([this](QPainter& painter, int column, int row, const QRect& cell) {
        drwgrd1DrawCell(painter, column, row, cell);
    });
    drwgrd2->setCellPainter([this](QPainter& painter, int column, int row, const QRect& cell) {
        drwgrd2DrawCell(painter, column, row, cell);
    });
    drwgrdP1fleet->setCellPainter([this](QPainter& painter, int column, int row, const QRect& cell) {
        drwgrdP1fleetDrawCell(painter, column, row, cell);
    });
    drwgrdP2fleet->setCellPainter([this](QPainter& painter, int column, int row, const QRect& cell) {
        drwgrdP2fleetDrawCell(painter, column, row, cell);
    });
    connect(drwgrd1, &DrawGrid::mouseMoved, this, &TForm1::drwgrd1MouseMove);
    connect(drwgrd2, &DrawGrid::mouseMoved, this, &TForm1::drwgrd2MouseMove);
}

// --- Activation -------------------------------------------------------------

bool TForm1::event(QEvent* event) {
    if (event->type() == QEvent::WindowActivate && !(windowState() & Qt::WindowMinimized))
        queueActivation();
    return QWidget::event(event);
}

void TForm1::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        if (const QScreen* screen = this->screen()) {
            const QRect desktop = screen->availableGeometry();
            move(desktop.x() + std::max(0, (desktop.width() - width()) / 2),
                 desktop.y() + std::max(0, (desktop.height() - height()) / 2));
        }
        // Linux window systems may never activate a newly shown window (no
        // window manager, focus-stealing prevention), so the first exposure
        // of the unminimised window counts as its first activation too.
        if (QWindow* window = windowHandle())
            window->installEventFilter(this);
    }
}

void TForm1::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    // A window that started minimised loads when it is first restored.
    if (event->type() == QEvent::WindowStateChange && !(windowState() & Qt::WindowMinimized) && isVisible() &&
        windowHandle() != nullptr && windowHandle()->isExposed())
        queueActivation();
}

void TForm1::queueActivation() {
    if (m_activated || m_activationQueued)
        return;
    m_activationQueued = true;
    // The handler may open the error box; it runs from the event loop rather
    // than inside the window system's activation or exposure event.
    QMetaObject::invokeMethod(this, &TForm1::FormActivate, Qt::QueuedConnection);
}

void TForm1::FormActivate() {
    if (m_activated)
        return;
    m_activated = true;
    lblP1ShipInfo->setCaption(QString());
    lblP2ShipInfo->setCaption(QString());
    lblP1Points->setCaption(QString());
    lblP2Points->setCaption(QString());
    const char* appData = std::getenv("APPDATA");
    m_state.AppDataDir = appData != nullptr ? appData : "";
    LoadMainFleet(velkoran::joinPath(m_programFolder, "ships/uqm.csv"));
}

// --- Loading ----------------------------------------------------------------

bool TForm1::LoadMainFleet(const std::string& path) {
    velkoran::Result<velkoran::LoadedCatalogue> read = velkoran::readCatalogue(path, m_programFolder);
    if (!read) {
        m_dialogs.showError(this, read.error().message);
        return false;
    }
    velkoran::LoadedCatalogue catalogue = std::move(read).value();
    const qint64 lowest = catalogue.lowestCost;
    const qint64 highest = catalogue.highestCost;
    m_state.takeCatalogue(std::move(catalogue));

    applyPoolGridRows();

    // Each setting may report a change, which filters again against the
    // half-set fields; the two calls after this give the final pools.
    for (SpinEdit* field : {edtP1CostMin, edtP1CostMax, edtP2CostMin, edtP2CostMax}) {
        field->setMinValue(static_cast<double>(lowest));
        field->setMaxValue(static_cast<double>(highest));
        field->setValue(field == edtP1CostMin || field == edtP2CostMin ? lowest : highest);
    }
    FilterP1();
    FilterP2();

    m_state.emptyTeams();
    m_state.applyLayout();
    applyTeamLayout();
    drwgrdP1fleet->repaintNow();
    drwgrdP2fleet->repaintNow();

    if (chkAutoFolder->isChecked())
        AutoDetectSavingFolder();
    return true;
}

void TForm1::applyPoolGridRows() {
    const bool six = m_state.HasP6014;
    lblP1ShipInfo->move(lblP1ShipInfo->x(), six ? 236 : 200);
    lblP2ShipInfo->move(lblP2ShipInfo->x(), six ? 236 : 200);
    drwgrd1->resize(drwgrd1->width(), six ? 214 : 178);
    drwgrd1->setRowCount(six ? 6 : 5);
    drwgrd2->resize(drwgrd2->width(), six ? 214 : 178);
    drwgrd2->setRowCount(six ? 6 : 5);
}

void TForm1::applyTeamLayout() {
    const bool sc3 = m_state.HasSc3;
    grp2->move(grp2->x(), sc3 ? 496 : 352);
    drwgrdP1fleet->resize(sc3 ? 178 : 248, sc3 ? 178 : 73);
    drwgrdP1fleet->setColumnCount(sc3 ? 5 : 7);
    drwgrdP1fleet->setRowCount(sc3 ? 5 : 2);
    edtP1name->move(edtP1name->x(), sc3 ? 232 : 120);
    lblP1Points->move(lblP1Points->x(), sc3 ? 192 : 128);
    btnSave1->move(sc3 ? 200 : 8, sc3 ? 216 : 152);
    drwgrdP2fleet->resize(sc3 ? 178 : 248, sc3 ? 178 : 73);
    drwgrdP2fleet->setColumnCount(sc3 ? 5 : 7);
    drwgrdP2fleet->setRowCount(sc3 ? 5 : 2);
    // The Star Control 3 layout leaves the second grid's left edge alone; it
    // is 8 in both layouts.
    drwgrdP2fleet->move(sc3 ? drwgrdP2fleet->x() : 8, sc3 ? 272 : 192);
    edtP2name->move(edtP2name->x(), sc3 ? 464 : 272);
    lblP2Points->move(lblP2Points->x(), sc3 ? 416 : 280);
    btnSave2->move(sc3 ? 200 : 8, sc3 ? 440 : 304);
}

void TForm1::btnLoadEngClick() {
    if (btnLoadEng->text() == OriginalShipsCaption) {
        if (LoadMainFleet(velkoran::joinPath(m_programFolder, "ships/uqm.csv")))
            btnLoadEng->setText(TranslatedShipsCaption);
    } else {
        if (LoadMainFleet(velkoran::joinPath(m_programFolder, "ships/uqm-lang.csv")))
            btnLoadEng->setText(OriginalShipsCaption);
    }
}

void TForm1::btnLoadFileClick() {
    const std::string shipsFolder = velkoran::joinPath(m_programFolder, "ships");
    const std::string initialFolder = velkoran::isExistingFolder(shipsFolder) ? shipsFolder : m_programFolder;
    const std::optional<QString> chosen = m_dialogs.openCatalogue(this, QFile::decodeName(initialFolder.c_str()));
    if (!chosen)
        return;
    // The current folder follows the dialog's start folder; a failure to
    // change it changes nothing else.
    QDir::setCurrent(QFile::decodeName(initialFolder.c_str()));
    LoadMainFleet(QFile::encodeName(*chosen).toStdString());
}

// --- Filtering --------------------------------------------------------------

void TForm1::filter(int player) {
    const bool first = player == 1;
    velkoran::PoolFilter settings;
    settings.sc1 = (first ? chkP1sc1 : chkP2sc1)->isChecked();
    settings.sc2 = (first ? chkP1sc2 : chkP2sc2)->isChecked();
    settings.sc3 = (first ? chkP1sc3 : chkP2sc3)->isChecked();
    settings.p6014 = (first ? chkP1p6014 : chkP2p6014)->isChecked();
    settings.alliance = (first ? chkP1alliance : chkP2alliance)->isChecked();
    settings.hierarchy = (first ? chkP1hierarchy : chkP2hierarchy)->isChecked();
    settings.neutral = (first ? chkP1Neutral : chkP2neutral)->isChecked();
    settings.newAlliance = (first ? chkP1newalliance : chkP2newalliance)->isChecked();
    settings.lowestCost = (first ? edtP1CostMin : edtP2CostMin)->value();
    settings.highestCost = (first ? edtP1CostMax : edtP2CostMax)->value();
    m_state.pool(player) = velkoran::computePool(m_state.Ships, settings);
    (first ? drwgrd1 : drwgrd2)->repaintNow();
}

void TForm1::FilterP1() {
    filter(1);
}

void TForm1::FilterP2() {
    filter(2);
}

void TForm1::edtP1CostMinChange() {
    FilterP1();
}

void TForm1::edtP1CostMaxChange() {
    FilterP1();
}

void TForm1::edtP2CostMinChange() {
    FilterP2();
}

void TForm1::edtP2CostMaxChange() {
    FilterP2();
}

// --- Generating -------------------------------------------------------------

void TForm1::btnGenerateClick() {
    // Both draws use the field values as they stand at the press.
    const double budget = edtPoints->value();
    const double maxDupes = edtMaxDupe->value();
    const auto draw = [&](int player, CaptionLabel* totalLabel, DrawGrid* grid) {
        // Each player's draw starts from a fresh seed.
        velkoran::Random random(velkoran::clockSeed());
        const std::int64_t total =
            velkoran::GenerateTeam(m_state.team(player), m_state.pool(player), m_state.Ships, m_state.ShipCount,
                                   m_state.LastSlot, budget, maxDupes, random);
        totalLabel->setCaption(QString::fromStdString(std::to_string(total)));
        grid->repaintNow();
    };
    draw(1, lblP1Points, drwgrdP1fleet);
    draw(2, lblP2Points, drwgrdP2fleet);
}

// --- Saving -----------------------------------------------------------------

void TForm1::showSaveOutcome(const velkoran::SaveOutcome& outcome) {
    switch (outcome.kind) {
    case velkoran::SaveOutcome::Kind::Saved:
    case velkoran::SaveOutcome::Kind::Refused:
        m_dialogs.showMessage(this, QString::fromLocal8Bit(outcome.message));
        break;
    case velkoran::SaveOutcome::Kind::Failed:
        m_dialogs.showError(this, outcome.message);
        break;
    }
}

void TForm1::btnSave1Click() {
    const velkoran::SaveContext context{m_state.SavingFolder, m_state.HasSc3, m_state.LastSlot};
    showSaveOutcome(
        velkoran::saveOneTeam(1, m_state.team(1), edtP1name->text().toLocal8Bit().toStdString(), context));
}

void TForm1::btnSave2Click() {
    const velkoran::SaveContext context{m_state.SavingFolder, m_state.HasSc3, m_state.LastSlot};
    showSaveOutcome(
        velkoran::saveOneTeam(2, m_state.team(2), edtP2name->text().toLocal8Bit().toStdString(), context));
}

void TForm1::btnSaveClick() {
    const velkoran::SaveContext context{m_state.SavingFolder, m_state.HasSc3, m_state.LastSlot};
    const std::string name1 = edtP1name->text().toLocal8Bit().toStdString();
    const std::string name2 = edtP2name->text().toLocal8Bit().toStdString();
    showSaveOutcome(velkoran::saveBothTeams(m_state.team(1), name1, m_state.team(2), name2, context));
}

// --- Saving folder ----------------------------------------------------------

void TForm1::AutoDetectSavingFolder() {
    const velkoran::SavingFolderChoice choice =
        velkoran::AutoDetectSavingFolder(m_programFolder, m_state.AppDataDir, velkoran::homeFolder(),
                                         m_state.HasSc3, m_state.HasP6014, velkoran::isExistingFolder);
    m_state.SavingFolder = choice.folder;
    lblSavingFolder->setCaption(QString::fromLocal8Bit(choice.label));
}

void TForm1::chkAutoFolderClick() {
    if (!chkAutoFolder->isChecked()) {
        const std::optional<QString> chosen =
            m_dialogs.chooseFolder(this, QFile::decodeName(m_state.SavingFolder.c_str()));
        if (chosen) {
            m_state.SavingFolder = QFile::encodeName(*chosen).toStdString();
            lblSavingFolder->setCaption(CustomFolderLabel);
        } else {
            // Ticking the box runs this handler again at once, which detects
            // the folder; the detection below then runs a second time with
            // the same result.
            chkAutoFolder->setChecked(true);
        }
    }
    if (chkAutoFolder->isChecked())
        AutoDetectSavingFolder();
}

// --- Help -------------------------------------------------------------------

void TForm1::btn1Click() {
    if (m_help != nullptr)
        m_help->showModal();
}

// --- Painting and ship information ------------------------------------------

QString TForm1::shipInfo(int index) const {
    const velkoran::Ship& ship = m_state.Ships[static_cast<std::size_t>(index)];
    return QString::fromLocal8Bit(ship.Name) + QChar(13) + QStringLiteral("Cost: ") + QString::number(ship.Cost);
}

void TForm1::paintPoolCell(QPainter& painter, int player, int column, int row, const QRect& cell) const {
    const int index = row * 5 + column;
    if (index < 0 || index >= m_state.ShipCount)
        return;
    if (m_state.pool(player)[static_cast<std::size_t>(index)]) {
        if (const velkoran::PicturePtr& picture = m_state.Ships[static_cast<std::size_t>(index)].Picture)
            picture->draw(painter, cell);
    } else {
        painter.fillRect(cell, Qt::white);
    }
}

void TForm1::paintTeamCell(QPainter& painter, int player, const DrawGrid* grid, int column, int row,
                           const QRect& cell) const {
    const int slot = row * grid->columnCount() + column;
    if (slot < 0 || slot >= velkoran::TeamSlots)
        return;
    const std::uint8_t value = m_state.team(player)[static_cast<std::size_t>(slot)];
    if (value == 0) {
        painter.fillRect(cell, Qt::white);
        return;
    }
    if (value > velkoran::ShipTableSize)
        return;
    if (const velkoran::PicturePtr& picture = m_state.Ships[value - 1u].Picture)
        picture->draw(painter, cell);
}

void TForm1::drwgrd1DrawCell(QPainter& painter, int column, int row, const QRect& cell) {
    paintPoolCell(painter, 1, column, row, cell);
}

void TForm1::drwgrd2DrawCell(QPainter& painter, int column, int row, const QRect& cell) {
    paintPoolCell(painter, 2, column, row, cell);
}

void TForm1::drwgrdP1fleetDrawCell(QPainter& painter, int column, int row, const QRect& cell) {
    paintTeamCell(painter, 1, drwgrdP1fleet, column, row, cell);
}

void TForm1::drwgrdP2fleetDrawCell(QPainter& painter, int column, int row, const QRect& cell) {
    paintTeamCell(painter, 2, drwgrdP2fleet, column, row, cell);
}

void TForm1::showShipInfo(const DrawGrid* grid, CaptionLabel* label, const QPoint& point) {
    const int index = grid->indexAt(point);
    label->setCaption(index >= 0 && index < m_state.ShipCount ? shipInfo(index) : QString());
}

void TForm1::drwgrd1MouseMove(const QPoint& point) {
    showShipInfo(drwgrd1, lblP1ShipInfo, point);
}

void TForm1::drwgrd2MouseMove(const QPoint& point) {
    showShipInfo(drwgrd2, lblP2ShipInfo, point);
}

void TForm1::grpPlayer1MouseMove() {
    lblP1ShipInfo->setCaption(QString());
}

void TForm1::grpPlayer2MouseMove() {
    lblP2ShipInfo->setCaption(QString());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::MouseMove && (watched == grpPlayer1 || watched == grpPlayer2)) {
        // Qt passes a move over a child that does not track the mouse on to
        // the group box; only the box's own bare area counts.
        auto* group = static_cast<QGroupBox*>(watched);
        const QPoint point = static_cast<QMouseEvent*>(event)->position().toPoint();
        if (group->childAt(point) == nullptr) {
            if (group == grpPlayer1)
                grpPlayer1MouseMove();
            else
                grpPlayer2MouseMove();
        }
    } else if (event->type() == QEvent::Expose && watched == windowHandle()) {
        if (windowHandle()->isExposed() && !(windowState() & Qt::WindowMinimized))
            queueActivation();
    }
    return QWidget::eventFilter(watched, event);
}
