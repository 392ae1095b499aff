#include "ui/form1.h"

#include "common/programfolder.h"
#include "session/session.h"
#include "teamfiles/savingfolder.h"
#include "ui/calcedit.h"
#include "ui/captionlabel.h"
#include "ui/designplace.h"
#include "ui/dialogs.h"
#include "ui/form2.h"
#include "ui/playerpanel.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QWindow>

#include <algorithm>
#include <initializer_list>
#include <string>
#include <utility>

using velkoran::Player;
using velkoran::ProgramState;

namespace {

const QString OriginalShipsCaption = QStringLiteral("Load original ships");
const QString TranslatedShipsCaption = QStringLiteral("Load translated ships");
const QString CustomFolderLabel = QStringLiteral("Custom");

QPushButton* makeButton(QWidget* parent, const char* name, const QString& caption, int left, int top,
                        int width, int height) {
    return place(new QPushButton(caption, parent), name, left, top, width, height);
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

TForm1::TForm1(velkoran::Session& session, Dialogs& dialogs, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint),
      m_session(session), m_dialogs(dialogs) {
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
    for (const Player player : velkoran::BothPlayers)
        m_players[velkoran::playerIndex(player)] = new PlayerPanel(player, this);
    grp1 = place(new QGroupBox(this), "grp1", 264, 552, 297, 49);
    grp2 = place(new QGroupBox(this), "grp2", 8, 496, 249, 105);
    btn1 = makeButton(this, "btn1", QStringLiteral("?"), 568, 552, 49, 49);

    // The saving folder.
    chkAutoFolder =
        placeCheckBox(grp1, "chkAutoFolder", QStringLiteral("Autodetect teams saving folder:"), 16, 8, 185);
    lblSavingFolder = placeLabel(grp1, "lblSavingFolder", QStringLiteral("lblSavingFolder"), 24, 28);

    // The generator.
    edtPoints = place(new CalcEdit(grp2), "edtPoints", 112, 16, 97, 21);
    edtPoints->setMinValue(0);
    edtPoints->setMaxValue(1e16);
    edtPoints->setValue(200);
    btnGenerate = makeButton(grp2, "btnGenerate", QStringLiteral("Generate Random"), 8, 72, 97, 25);
    btnSave = makeButton(grp2, "btnSave", QStringLiteral("Save both teams"), 112, 72, 97, 25);
    edtMaxDupe = place(new CalcEdit(grp2), "edtMaxDupe", 112, 44, 97, 21);
    edtMaxDupe->setValue(1);
    lbl1 = placeLabel(grp2, "lbl1", QStringLiteral("Max points"), 8, 24);
    lbl3 = placeLabel(grp2, "lbl3", QStringLiteral("Max duplicate ships"), 8, 52);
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
    QList<QWidget*> chain{btnLoadEng, btnLoadFile};
    for (const Player player : velkoran::BothPlayers)
        chain += panel(player).filterTabChain();
    for (const Player player : velkoran::BothPlayers)
        chain += panel(player).nameField();
    for (const Player player : velkoran::BothPlayers)
        chain += panel(player).saveButton();
    for (QWidget* widget : std::initializer_list<QWidget*>{chkAutoFolder, edtPoints->lineEdit(), btnGenerate,
                                                           btnSave, edtMaxDupe->lineEdit(), btn1})
        chain += widget;
    for (qsizetype i = 1; i < chain.size(); ++i)
        QWidget::setTabOrder(chain[i - 1], chain[i]);
}

void TForm1::bindHandlers() {
    connect(btnLoadEng, &QPushButton::clicked, this, &TForm1::btnLoadEngClick);
    connect(btnLoadFile, &QPushButton::clicked, this, &TForm1::btnLoadFileClick);
    connect(btnGenerate, &QPushButton::clicked, this, &TForm1::btnGenerateClick);
    connect(btnSave, &QPushButton::clicked, this, &TForm1::btnSaveClick);
    connect(btn1, &QPushButton::clicked, this, &TForm1::btn1Click);

    for (const Player player : velkoran::BothPlayers) {
        PlayerPanel& p = panel(player);
        connect(&p, &PlayerPanel::filterChanged, this, [this, player] { filter(player); });
        connect(&p, &PlayerPanel::saveClicked, this, [this, player] { saveTeamClick(player); });
        connect(&p, &PlayerPanel::poolHovered, this,
                [this, player](int index) { showShipInfo(player, index); });
        connect(&p, &PlayerPanel::groupHovered, this, [&p] { p.setShipInfo(QString()); });
        p.setPoolPainter([this, player](QPainter& painter, int index, const QRect& cell) {
            paintPoolCell(painter, player, index, cell);
        });
        p.setTeamPainter([this, player](QPainter& painter, int slot, const QRect& cell) {
            paintTeamCell(painter, player, slot, cell);
        });
    }

    // The auto-detect box's handler must also run when the handler itself
    // ticks the box after a cancelled folder choice; `clicked` is raised
    // only by the user, `toggled` by every change of state.
    connect(chkAutoFolder, &QCheckBox::toggled, this, &TForm1::chkAutoFolderClick);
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
    for (const Player player : velkoran::BothPlayers)
        panel(player).setShipInfo(QString());
    for (const Player player : velkoran::BothPlayers)
        panel(player).setPoints(QString());
    m_session.readEnvironment();
    LoadMainFleet(m_session.defaultCataloguePath());
}

// --- Loading ----------------------------------------------------------------

bool TForm1::LoadMainFleet(const std::string& path) {
    const velkoran::Status loaded = m_session.loadCatalogue(path);
    if (!loaded) {
        m_dialogs.showError(this, loaded.error().message);
        return false;
    }
    const ProgramState& state = m_session.state();

    for (const Player player : velkoran::BothPlayers)
        panel(player).applyPoolGridRows(state.HasP6014);

    // Each setting may report a change, which filters again against the
    // half-set fields; the filtering after this gives the final pools.
    for (const Player player : velkoran::BothPlayers)
        panel(player).setCostRange(m_session.catalogue().lowestCost, m_session.catalogue().highestCost);
    for (const Player player : velkoran::BothPlayers)
        filter(player);

    grp2->move(grp2->x(), state.HasSc3 ? 496 : 352);
    for (const Player player : velkoran::BothPlayers)
        panel(player).applyTeamLayout(state.HasSc3);
    for (const Player player : velkoran::BothPlayers)
        panel(player).repaintTeam();

    if (chkAutoFolder->isChecked())
        AutoDetectSavingFolder();
    return true;
}

void TForm1::btnLoadEngClick() {
    if (btnLoadEng->text() == OriginalShipsCaption) {
        if (LoadMainFleet(m_session.defaultCataloguePath()))
            btnLoadEng->setText(TranslatedShipsCaption);
    } else {
        if (LoadMainFleet(m_session.translatedCataloguePath()))
            btnLoadEng->setText(OriginalShipsCaption);
    }
}

void TForm1::btnLoadFileClick() {
    const std::string& programFolder = m_session.programFolder();
    const std::string shipsFolder = velkoran::joinPath(programFolder, "ships");
    const std::string initialFolder = velkoran::isExistingFolder(shipsFolder) ? shipsFolder : programFolder;
    const std::optional<QString> chosen =
        m_dialogs.openCatalogue(this, QFile::decodeName(initialFolder.c_str()));
    if (!chosen)
        return;
    // The current folder follows the dialog's start folder; a failure to
    // change it changes nothing else.
    QDir::setCurrent(QFile::decodeName(initialFolder.c_str()));
    LoadMainFleet(QFile::encodeName(*chosen).toStdString());
}

// --- Filtering --------------------------------------------------------------

void TForm1::filter(Player player) {
    m_session.filter(player, panel(player).filterSettings());
    panel(player).repaintPool();
}

// --- Generating -------------------------------------------------------------

void TForm1::btnGenerateClick() {
    // Both draws use the field values as they stand at the press, and each
    // player's draw starts from a fresh seed.
    const velkoran::DrawSettings settings{edtPoints->value(), edtMaxDupe->value(), m_goals};
    velkoran::Random first(velkoran::clockSeed());
    velkoran::Random second(velkoran::clockSeed());
    const velkoran::DrawReport report = m_session.drawTeams(settings, first, second);
    for (const Player player : velkoran::BothPlayers) {
        panel(player).setPoints(QString::number(report.totals()[velkoran::playerIndex(player)]));
        panel(player).repaintTeam();
    }
    if (const std::optional<std::string> notice = velkoran::Session::drawNotice(report))
        m_dialogs.showMessage(this, QString::fromStdString(*notice));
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

void TForm1::saveTeamClick(Player player) {
    showSaveOutcome(m_session.saveTeam(player, panel(player).teamName().toLocal8Bit().toStdString()));
}

void TForm1::btnSaveClick() {
    const std::string name1 = panel(Player::One).teamName().toLocal8Bit().toStdString();
    const std::string name2 = panel(Player::Two).teamName().toLocal8Bit().toStdString();
    showSaveOutcome(m_session.saveBothTeams(name1, name2));
}

// --- Saving folder ----------------------------------------------------------

void TForm1::AutoDetectSavingFolder() {
    const velkoran::SavingFolderChoice choice = m_session.detectSavingFolder();
    lblSavingFolder->setCaption(QString::fromLocal8Bit(choice.label));
}

void TForm1::chkAutoFolderClick() {
    if (!chkAutoFolder->isChecked()) {
        const std::optional<QString> chosen =
            m_dialogs.chooseFolder(this, QFile::decodeName(m_session.state().SavingFolder.c_str()));
        if (chosen) {
            m_session.setSavingFolder(QFile::encodeName(*chosen).toStdString());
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
    const velkoran::Ship& ship = m_session.state().Ships[static_cast<std::size_t>(index)];
    return QString::fromLocal8Bit(ship.Name) + QChar(13) + QStringLiteral("Cost: ") +
           QString::number(ship.Cost);
}

void TForm1::paintPoolCell(QPainter& painter, Player player, int index, const QRect& cell) const {
    const ProgramState& state = m_session.state();
    if (index < 0 || index >= state.ShipCount)
        return;
    if (state.pool(player)[static_cast<std::size_t>(index)]) {
        if (const velkoran::PicturePtr& picture = state.Ships[static_cast<std::size_t>(index)].Picture)
            picture->draw(painter, cell);
    } else {
        painter.fillRect(cell, Qt::white);
    }
}

void TForm1::paintTeamCell(QPainter& painter, Player player, int slot, const QRect& cell) const {
    const ProgramState& state = m_session.state();
    if (slot < 0 || slot >= velkoran::TeamSlots)
        return;
    const std::uint8_t value = state.team(player)[static_cast<std::size_t>(slot)];
    if (value == 0) {
        painter.fillRect(cell, Qt::white);
        return;
    }
    if (value > velkoran::ShipTableSize)
        return;
    if (const velkoran::PicturePtr& picture = state.Ships[value - 1u].Picture)
        picture->draw(painter, cell);
}

void TForm1::showShipInfo(Player player, int index) {
    panel(player).setShipInfo(index >= 0 && index < m_session.state().ShipCount ? shipInfo(index)
                                                                                : QString());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        if (windowHandle()->isExposed() && !(windowState() & Qt::WindowMinimized))
            queueActivation();
    }
    return QWidget::eventFilter(watched, event);
}
