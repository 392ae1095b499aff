#include "ui/form1.h"

#include "common/programfolder.h"
#include "common/rules.h"
#include "common/version.h"
#include "generator/presets.h"
#include "generator/rulewords.h"
#include "session/session.h"
#include "settings/presetstore.h"
#include "teamfiles/savingfolder.h"
#include "ui/calcedit.h"
#include "ui/captionlabel.h"
#include "ui/designplace.h"
#include "ui/dialogs.h"
#include "ui/drawgrid.h"
#include "ui/form2.h"
#include "ui/language.h"
#include "ui/matchcodedialog.h"
#include "ui/messagetext.h"
#include "ui/noticebar.h"
#include "ui/playerpanel.h"
#include "ui/rulesdialog.h"
#include "ui/windowsettings.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QClipboard>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QStyle>
#include <QStyleOptionButton>
#include <QVBoxLayout>
#include <QWindow>

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

using velkoran::Player;
using velkoran::ProgramState;

namespace {

// The window's texts are translated in the context "TForm1"; these are the
// ones that several of its functions share.
QString originalShipsCaption() {
    return QCoreApplication::translate("TForm1", "Load original ships");
}
QString translatedShipsCaption() {
    return QCoreApplication::translate("TForm1", "Load translated ships");
}
QString customFolderLabel() {
    //: The saving folder's label once the player chose a folder by hand.
    return QCoreApplication::translate("TForm1", "Custom");
}

// The designed client area.
constexpr int ClientWidth = 628;
constexpr int ClientHeight = 614;
// The status bar below it, as high as a status bar of the window's own
// platform at 96 dots per inch; a fixed height keeps the window's size the
// same whatever the bar shows.
constexpr int StatusBarHeight = 20;

// What "Arena rules" and every preset that bans the arena's ship say when
// the loaded catalogue cannot take the arena's ban: that the two fields took
// the preset's values, then the core's reason.
QString arenaBanRefusedText(const velkoran::RuleSet& values) {
    //: The two field names are the captions "Max points" and "Max duplicate
    //: ships"; a sentence on why the ban was refused follows.
    return QCoreApplication::translate("TForm1", "Max points is now %1 and Max duplicate ships %2. ")
               .arg(values.maxPoints)
               .arg(values.maxDupes) +
           translatedText(velkoran::Message{velkoran::MessageId::ArenaBanNotApplied, {}});
}

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString rerollText() {
    return QCoreApplication::translate("TForm1", "Draw another ship here");
}

// The re-roll item of a slot that no ship may take: the item's text, and in
// brackets the core's sentence that names the rule, as a clause.
QString rerollStoppedText(const velkoran::Message& sentence) {
    QString reason = translatedText(sentence);
    if (reason.endsWith(QLatin1Char('.')))
        reason.chop(1);
    if (!reason.isEmpty())
        reason[0] = reason[0].toLower();
    //: A disabled context-menu item: the item's text, then in brackets why
    //: no ship can be drawn, e.g. "no other ship fits the budget".
    return QCoreApplication::translate("TForm1", "%1 (%2)").arg(rerollText(), reason);
}

// The point total's tooltip under a handicap.
QString budgetToolTip(double budget) {
    //: A player's budget under a handicap, in points.
    return QCoreApplication::translate("TForm1", "Budget: %1").arg(fromUtf8(velkoran::pointsText(budget)));
}

QString aboutText() {
    //: %1 is the program's version, e.g. 1.0.2.
    return QCoreApplication::translate("TForm1",
                                       "Velkoran %1\n"
                                       "Draws random, fair Super Melee teams for two players and saves "
                                       "each team as the file the game loads.")
        .arg(QString::fromLatin1(velkoran::ProgramVersion));
}

// --- Texts of the status bar and the teams folder ----------------------------
// The window's own sentences about where the teams go, built in one place so
// that each can be put through tr(); the core's sentences (why a team is
// empty, that a team was saved empty) come from the session as they stand.

QString openTeamsFolderText() {
    return QCoreApplication::translate("TForm1", "&Open teams folder");
}

// Which files a save wrote and where: "Team 1 saved as "Alpha.mle" in
// "/home/ann/.uqm/teams"." Both teams go into the one saving folder. A file
// that replaced an earlier one of its name is said to have done so.
QString savedFilesNotice(const std::vector<Player>& players, const std::vector<std::string>& written,
                         const std::vector<std::string>& replaced) {
    const auto fileName = [](const QFileInfo& file) { return QStringLiteral("\"%1\"").arg(file.fileName()); };
    const auto wasReplaced = [&replaced](const std::string& path) {
        return std::find(replaced.begin(), replaced.end(), path) != replaced.end();
    };
    const QFileInfo first(QString::fromUtf8(written.front()));
    const QString folder = QStringLiteral("\"%1\"").arg(QDir::toNativeSeparators(first.absolutePath()));
    if (written.size() == 1) {
        if (wasReplaced(written.front())) {
            //: %2 is the quoted file name, %3 the quoted folder.
            return QCoreApplication::translate("TForm1", "Team %1 saved as %2 in %3; it replaced the earlier file.")
                .arg(velkoran::playerNumber(players.front()))
                .arg(fileName(first), folder);
        }
        //: %2 is the quoted file name, %3 the quoted folder.
        return QCoreApplication::translate("TForm1", "Team %1 saved as %2 in %3.")
            .arg(velkoran::playerNumber(players.front()))
            .arg(fileName(first), folder);
    }
    QString notice = QCoreApplication::translate("TForm1", "Team 1 saved as %1 and team 2 as %2 in %3.")
                         .arg(fileName(first), fileName(QFileInfo(QString::fromUtf8(written.back()))), folder);
    const bool firstReplaced = wasReplaced(written.front());
    const bool secondReplaced = wasReplaced(written.back());
    if (firstReplaced && secondReplaced) {
        notice += QLatin1Char(' ') + QCoreApplication::translate("TForm1", "Both replaced earlier files.");
    } else if (firstReplaced || secondReplaced) {
        //: %1 is the number of the team whose file replaced an earlier one.
        notice += QLatin1Char(' ') + QCoreApplication::translate("TForm1", "Team %1's file replaced an earlier one.")
                                         .arg(firstReplaced ? 1 : 2);
    }
    return notice;
}

// The error box when the desktop has no file manager to show the folder.
velkoran::Error openTeamsFolderFailure(const QString& folder) {
    return {QCoreApplication::translate("TForm1", "Cannot open the teams folder").toStdString(),
            QCoreApplication::translate("TForm1", "\"%1\" could not be shown in a file manager.")
                .arg(folder)
                .toStdString()};
}

// The load command's menu text for each caption of btnLoadEng.
QString loadEngMenuText(bool original) {
    return original ? QCoreApplication::translate("TForm1", "Load &original ships")
                    : QCoreApplication::translate("TForm1", "Load &translated ships");
}

// Menus read "&" as the mark of a mnemonic; a name's own "&" is doubled.
QString escapeMnemonics(QString text) {
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

// A context menu that lives until it closes; popup() rather than exec()
// keeps the event loop the window's own.
QMenu* newContextMenu(QWidget* parent, const char* name) {
    auto* menu = new QMenu(parent);
    menu->setObjectName(QString::fromLatin1(name));
    menu->setAttribute(Qt::WA_DeleteOnClose);
    return menu;
}

template <class Handler>
QAction* addCommand(QMenu& menu, const QString& text, QObject* context, Handler handler) {
    QAction* action = menu.addAction(text);
    QObject::connect(action, &QAction::triggered, context, std::move(handler));
    return action;
}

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
      m_session(session), m_shipPainter(session), m_dialogs(dialogs) {
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("Velkoran (v1.0.2)"));
    m_goals = windowsettings::goals();

    // The design's positions are relative to the client area, which keeps
    // its designed size; the menu bar sits above it, as it sits outside the
    // client area on the window's own platform, and the window is fixed at
    // the size of the two together.
    m_client = new QWidget(this);
    m_client->setObjectName(QStringLiteral("clientArea"));
    m_client->setFixedSize(ClientWidth, ClientHeight);
    createControls();
    fitCaptions();
    arrangeTabOrder();
    createMenus();
    createStatusBar();
    bindHandlers();

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->setMenuBar(m_menuBar);
    layout->addWidget(m_client);
    layout->addWidget(m_statusBar);
    layout->setSizeConstraint(QLayout::SetFixedSize);
    layout->activate();

    // The first control in tab order holds the focus when the window first
    // becomes active.
    btnLoadEng->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::createControls() {
    QWidget* client = m_client;
    btnLoadEng = makeButton(client, "btnLoadEng", translatedShipsCaption(), 8, 8, 113, 25);
    btnLoadFile = makeButton(client, "btnLoadFile", tr("Load ships from file"), 136, 8, 113, 25);
    for (const Player player : velkoran::BothPlayers)
        m_players[velkoran::playerIndex(player)] = new PlayerPanel(player, client, m_shipPainter);
    grp1 = place(new QGroupBox(client), "grp1", 264, 552, 297, 49);
    grp2 = place(new QGroupBox(client), "grp2", 8, 496, 249, 105);
    btn1 = makeButton(client, "btn1", QStringLiteral("?"), 568, 552, 49, 49);

    // The saving folder.
    chkAutoFolder = placeCheckBox(grp1, "chkAutoFolder", tr("Autodetect teams saving folder:"), 16, 8, 185);
    lblSavingFolder = placeLabel(grp1, "lblSavingFolder", QStringLiteral("lblSavingFolder"), 24, 28);

    // The generator.
    edtPoints = place(new CalcEdit(grp2), "edtPoints", 112, 16, 97, 21);
    edtPoints->setMinValue(velkoran::LowestBudget);
    edtPoints->setMaxValue(velkoran::HighestBudget);
    edtPoints->setValue(velkoran::DefaultBudget);
    btnGenerate = makeButton(grp2, "btnGenerate", tr("Generate Random"), 8, 72, 97, 25);
    btnSave = makeButton(grp2, "btnSave", tr("Save both teams"), 112, 72, 97, 25);
    edtMaxDupe = place(new CalcEdit(grp2), "edtMaxDupe", 112, 44, 97, 21);
    edtMaxDupe->setValue(velkoran::DefaultMaxDupes);
    lbl1 = placeLabel(grp2, "lbl1", tr("Max points"), 8, 24);
    lbl3 = placeLabel(grp2, "lbl3", tr("Max duplicate ships"), 8, 52);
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
    widen(btnLoadEng, {translatedShipsCaption(), originalShipsCaption()});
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
    // Qt's focus chain runs on from the last control into whatever else the
    // window holds; focusNextPrevChild() closes the cycle, so Tab from "?"
    // comes back to the first control and Shift+Tab from it goes to "?".
    m_tabChain = chain;
}

bool TForm1::focusNextPrevChild(bool next) {
    const qsizetype at = m_tabChain.indexOf(focusWidget());
    if (at < 0)
        return QWidget::focusNextPrevChild(next);
    const qsizetype count = m_tabChain.size();
    for (qsizetype step = 1; step < count; ++step) {
        QWidget* candidate = m_tabChain[(next ? at + step : at + count - step) % count];
        if ((candidate->focusPolicy() & Qt::TabFocus) && candidate->isEnabled() &&
            candidate->isVisibleTo(this)) {
            candidate->setFocus(next ? Qt::TabFocusReason : Qt::BacktabFocusReason);
            return true;
        }
    }
    return true;
}

void TForm1::createMenus() {
    m_menuBar = new QMenuBar(this);
    m_menuBar->setObjectName(QStringLiteral("menuBar"));
    const auto named = [](QMenu* menu, const char* name) {
        menu->setObjectName(QString::fromLatin1(name));
        return menu;
    };
    // Each command calls the handler of the button it stands for; tests find
    // it by its object name.
    const auto command = [this](QMenu* menu, const char* name, const QString& text,
                                const QKeySequence& shortcut, auto handler) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setShortcut(shortcut);
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    const auto goalOption = [this](QMenu* menu, const char* name, const QString& text,
                                   bool velkoran::DrawGoals::*goal) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        action->setCheckable(true);
        action->setChecked(m_goals.*goal);
        connect(action, &QAction::toggled, this, [this, goal](bool on) { setGoal(goal, on); });
        return action;
    };

    QMenu* ships = named(m_menuBar->addMenu(tr("&Ships")), "mnuShips");
    m_loadEngAction = command(ships, "actLoadEng", loadEngMenuText(m_loadEngOffersOriginal),
                              QKeySequence(Qt::CTRL | Qt::Key_T), [this] { btnLoadEngClick(); });
    command(ships, "actLoadFile", tr("Load ships from &file..."), QKeySequence::Open,
            [this] { btnLoadFileClick(); });
    ships->addSeparator();
    command(ships, "actQuit", tr("&Quit"), QKeySequence(Qt::CTRL | Qt::Key_Q), [this] { close(); });

    QMenu* teams = named(m_menuBar->addMenu(tr("&Teams")), "mnuTeams");
    command(teams, "actGenerate", tr("&Generate Random"), QKeySequence(Qt::CTRL | Qt::Key_G),
            [this] { btnGenerateClick(); });
    command(teams, "actSave1", tr("Save Team &1"), QKeySequence(Qt::CTRL | Qt::Key_1),
            [this] { saveTeamClick(Player::One); });
    command(teams, "actSave2", tr("Save Team &2"), QKeySequence(Qt::CTRL | Qt::Key_2),
            [this] { saveTeamClick(Player::Two); });
    command(teams, "actSaveBoth", tr("&Save both teams"), QKeySequence::Save, [this] { btnSaveClick(); });

    // Where the teams go: the saving folder in the desktop's file manager,
    // offered while the folder exists. Saves and detection change that, and
    // so may the world outside, so the menu checks again as it opens.
    m_openTeamsFolderAction = command(teams, "actOpenTeamsFolder", openTeamsFolderText(), QKeySequence(),
                                      [this] { openTeamsFolderClick(); });
    connect(teams, &QMenu::aboutToShow, this, &TForm1::updateOpenTeamsFolder);
    updateOpenTeamsFolder();
    createMatchCommands(*teams);

    teams->addSeparator();
    goalOption(teams, "actSpendBudget", tr("Spend the &whole budget"), &velkoran::DrawGoals::exact);
    m_equalTotalsAction =
        goalOption(teams, "actEqualTotals", tr("&Equal totals"), &velkoran::DrawGoals::equal);
    teams->addSeparator();
    command(teams, "actArenaRules", tr("&Arena rules"), QKeySequence(Qt::CTRL | Qt::Key_R),
            [this] { arenaRulesClick(); });
    command(teams, "actRules", tr("&Rules..."), QKeySequence(), [this] { rulesClick(); });
    // The built-in presets, then the player's own, read afresh each time
    // the submenu opens.
    QMenu* presets = named(teams->addMenu(tr("Rule &presets")), "mnuRulePresets");
    connect(presets, &QMenu::aboutToShow, this, [this, presets] { fillPresetMenu(*presets); });
    // Keyboard users reach the bans here: a submenu per player lists the
    // loaded ships, each ticked while banned.
    QMenu* bans = named(teams->addMenu(tr("&Bans")), "mnuBans");
    for (const Player player : velkoran::BothPlayers) {
        const int number = velkoran::playerNumber(player);
        QMenu* playerBans =
            named(bans->addMenu(tr("Player &%1").arg(number)), number == 1 ? "mnuP1Bans" : "mnuP2Bans");
        connect(playerBans, &QMenu::aboutToShow, this,
                [this, player, playerBans] { fillBanMenu(player, *playerBans); });
    }
    command(teams, "actAllowAll", tr("A&llow all ships"), QKeySequence(), [this] { allowAllShipsForBoth(); });

    QMenu* help = named(m_menuBar->addMenu(tr("&Help")), "mnuHelp");
    command(help, "actHelp", tr("&Help"), QKeySequence::HelpContents, [this] { btn1Click(); });
    command(help, "actAbout", tr("&About Velkoran"), QKeySequence(), [this] { aboutClick(); });
    createLanguageMenu(*help);
}

void TForm1::createLanguageMenu(QMenu& help) {
    QMenu* menu = help.addMenu(tr("&Language"));
    menu->setObjectName(QStringLiteral("mnuLanguage"));
    auto* group = new QActionGroup(menu);
    group->setExclusive(true);
    const QString chosen = language::rememberedChoice();
    const auto item = [this, menu, group, &chosen](const QString& text, const QString& code) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QStringLiteral("actLanguage_") +
                              (code.isEmpty() ? QStringLiteral("system") : code));
        action->setCheckable(true);
        action->setChecked(code == chosen);
        action->setActionGroup(group);
        connect(action, &QAction::triggered, this, [this, code] { chooseLanguage(code); });
    };
    item(tr("&System language"), QString());
    menu->addSeparator();
    // Each language by its own name, which its speakers look for.
    for (const language::Language& each : language::languages())
        item(escapeMnemonics(each.nativeName), each.code);
}

void TForm1::chooseLanguage(const QString& code) {
    if (code == language::rememberedChoice())
        return;
    language::rememberChoice(code);
    m_dialogs.showMessage(this, tr("The language changes at the next start."));
}

void TForm1::createStatusBar() {
    m_statusBar = new NoticeBar(this);
    m_statusBar->setObjectName(QStringLiteral("statusBar"));
    // The window keeps its size, so there is nothing to drag.
    m_statusBar->setSizeGripEnabled(false);
    m_statusBar->setFixedHeight(StatusBarHeight);
    m_matchCodeField = new QLabel(m_statusBar);
    m_matchCodeField->setObjectName(QStringLiteral("matchCodeField"));
    m_matchCodeField->setTextFormat(Qt::PlainText);
    // The code keeps its whole width, whatever notice stands beside it.
    m_matchCodeField->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Preferred);
    // As far from the window's right edge as the notice is from its left,
    // so that a code's last group never seems cut off at the edge.
    m_matchCodeField->setContentsMargins(0, 0, 6, 0);
    m_statusBar->addPermanentWidget(m_matchCodeField);
    // A notice longer than its room ends in an ellipsis; the tooltip holds
    // it whole.
    connect(m_statusBar, &QStatusBar::messageChanged, m_statusBar,
            [this](const QString& message) { m_statusBar->setToolTip(message); });
}

void TForm1::showNotice(const QString& text) {
    m_statusBar->showMessage(text, NoticeDuration);
}

void TForm1::setMatchCode(const QString& code) {
    m_matchCodeField->setText(code);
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
        connect(&p, &PlayerPanel::groupHovered, this, [this, player] { showShipInfo(player, -1); });
        connect(&p, &PlayerPanel::poolMenuRequested, this,
                [this, player](int index, const QPoint& globalPos) {
                    poolContextMenu(player, index, globalPos);
                });
        connect(&p, &PlayerPanel::teamMenuRequested, this, [this, player](int slot, const QPoint& globalPos) {
            teamContextMenu(player, slot, globalPos);
        });
    }

    // Enter and keypad Enter press the focused button, as Space does, which
    // is what a push button does on the window's own platform.
    for (QPushButton* button : m_client->findChildren<QPushButton*>())
        button->installEventFilter(this);

    // The budgets in the totals' tooltips follow "Max points" as it is typed.
    connect(edtPoints->lineEdit(), &QLineEdit::textChanged, this, &TForm1::updateBudgetToolTips);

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
        // The window's first picture shows the loaded catalogue, as the
        // design's activation loads before the window is first painted:
        // nothing is painted until the first activation.
        setUpdatesEnabled(false);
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
    setUpdatesEnabled(true);
    for (const Player player : velkoran::BothPlayers)
        panel(player).setShipInfo(QString());
    for (const Player player : velkoran::BothPlayers)
        panel(player).setPoints(QString());
    m_session.readEnvironment();
    const bool loaded = LoadMainFleet(m_session.defaultCataloguePath(), CatalogueKind::Default);
    // Fleet files of Star Control 3 never go into a game's folder, so only
    // a detection among the games' folders can miss them. A catalogue
    // without ships has its own notice, which says more.
    if (loaded && chkAutoFolder->isChecked() && !m_session.catalogue().noShipsReason) {
        if (const std::vector<velkoran::Message> notice = m_session.noGameFolderNotice(); !notice.empty())
            showNotice(translatedText(notice, QStringLiteral(" ")));
    }
}

// --- Loading ----------------------------------------------------------------

bool TForm1::LoadMainFleet(const std::string& path, CatalogueKind kind) {
    // The two default catalogues list the same ships in the same order, so a
    // switch between them keeps the bans; any other load clears them. A
    // default catalogue then takes the bans remembered for it, which are the
    // kept ones after a switch, and replace another catalogue's bans.
    const velkoran::Status loaded = m_session.loadCatalogue(
        path, kind == CatalogueKind::Default ? velkoran::BanKeeping::Keep : velkoran::BanKeeping::Clear);
    if (!loaded) {
        m_dialogs.showError(this, loaded.error());
        return false;
    }
    // The cost fields' new limits filter each pool again several times; the
    // grids are painted once, with the final pools, when the load is done.
    const DrawGrid::RepaintBatch paintWhenLoaded;
    m_defaultCatalogue = kind == CatalogueKind::Default;
    if (m_defaultCatalogue)
        for (const Player player : velkoran::BothPlayers)
            m_session.setBans(player, windowsettings::bans(player));
    // The labels keep what they show until the mouse moves again, but the
    // record they name is no longer the one shown.
    m_shownShip = {-1, -1};
    const ProgramState& state = m_session.state();

    // The load emptied both teams, so their totals go too, and so does
    // their match code.
    for (const Player player : velkoran::BothPlayers)
        panel(player).setPoints(QString());
    updateMatchCode();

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
    // A file that is no ship list loads as an empty one; the status bar says
    // why the pools and teams are empty.
    if (const std::optional<velkoran::Message>& reason = m_session.catalogue().noShipsReason)
        showNotice(translatedText(*reason));
    return true;
}

void TForm1::btnLoadEngClick() {
    if (m_loadEngOffersOriginal) {
        if (LoadMainFleet(m_session.defaultCataloguePath(), CatalogueKind::Default))
            setLoadEngCaption(false);
    } else {
        if (LoadMainFleet(m_session.translatedCataloguePath(), CatalogueKind::Default))
            setLoadEngCaption(true);
    }
}

void TForm1::setLoadEngCaption(bool original) {
    m_loadEngOffersOriginal = original;
    btnLoadEng->setText(original ? originalShipsCaption() : translatedShipsCaption());
    m_loadEngAction->setText(loadEngMenuText(original));
}

void TForm1::btnLoadFileClick() {
    const std::string& programFolder = m_session.programFolder();
    const std::string shipsFolder = velkoran::joinPath(programFolder, "ships");
    const std::string initialFolder = velkoran::isExistingFolder(shipsFolder) ? shipsFolder : programFolder;
    const std::optional<QString> chosen =
        m_dialogs.openCatalogue(this, QString::fromStdString(initialFolder));
    if (!chosen)
        return;
    // The current folder follows the dialog's start folder; a failure to
    // change it changes nothing else.
    QDir::setCurrent(QString::fromStdString(initialFolder));
    LoadMainFleet(QDir::toNativeSeparators(*chosen).toStdString(), CatalogueKind::Custom);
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
    velkoran::Random first(velkoran::clockSeed());
    velkoran::Random second(velkoran::clockSeed());
    const velkoran::DrawSettings settings = drawSettings();
    const velkoran::DrawReport report = m_session.drawTeams(settings, first, second);
    for (const Player player : velkoran::BothPlayers) {
        panel(player).setPoints(QString::number(report.totals()[velkoran::playerIndex(player)]));
        panel(player).repaintTeam();
    }
    updateMatchCode();
    if (const std::vector<velkoran::Message> notice = velkoran::Session::drawNoticeMessages(report);
        !notice.empty())
        m_dialogs.showMessage(this, translatedText(notice, QStringLiteral("\n")));
    // An empty team is shown as drawn; the status bar says why it is empty.
    // A reason that an earlier draw gave goes with the next full draw, but
    // any other notice stands.
    if (const std::vector<velkoran::Message> empty = m_session.emptyTeamsNoticeMessages(settings);
        !empty.empty()) {
        m_emptyTeamsNotice = translatedText(empty, QStringLiteral(" "));
        showNotice(m_emptyTeamsNotice);
    } else if (!m_emptyTeamsNotice.isEmpty() && m_statusBar->currentMessage() == m_emptyTeamsNotice) {
        m_statusBar->clearMessage();
    }
}

velkoran::DrawSettings TForm1::drawSettings() const {
    return {edtPoints->value(), edtMaxDupe->value(), m_goals, m_rules};
}

void TForm1::setGoal(bool velkoran::DrawGoals::*goal, bool on) {
    m_goals.*goal = on;
    windowsettings::setGoals(m_goals);
}

void TForm1::rerollSlot(Player player, int slot) {
    // The fields and the rules as they stand now, and a fresh seed, as for a
    // whole draw.
    velkoran::Random random(velkoran::clockSeed());
    if (!m_session.rerollSlot(player, slot, drawSettings(), random))
        return;
    // Mirror teams take the ship in both teams.
    const std::array<Player, 2> changed =
        m_rules.mirror ? velkoran::BothPlayers : std::array<Player, 2>{player, player};
    for (const Player each : changed) {
        panel(each).setPoints(QString::number(m_session.teamTotal(each)));
        panel(each).repaintTeam();
    }
    updateMatchCode();
}

void TForm1::teamContextMenu(Player player, int slot, const QPoint& globalPos) {
    // Only the slots of the layout in force take a ship.
    if (slot < 0 || slot > m_session.state().LastSlot)
        return;
    QMenu* menu = newContextMenu(this, "teamMenu");
    const velkoran::DrawSettings settings = drawSettings();
    const velkoran::RerollChoice choice = m_session.rerollChoice(player, slot, settings);
    QString text = rerollText();
    if (choice.ships.empty() && choice.stop)
        text = rerollStoppedText(velkoran::rerollStopMessage(*choice.stop, settings.rules));
    QAction* reroll = addCommand(*menu, text, this, [this, player, slot] { rerollSlot(player, slot); });
    reroll->setEnabled(!choice.ships.empty());
    menu->popup(globalPos);
}

// --- Bans -------------------------------------------------------------------

void TForm1::poolContextMenu(Player player, int index, const QPoint& globalPos) {
    QMenu* menu = newContextMenu(this, "poolMenu");
    if (index >= 0 && index < m_session.state().ShipCount) {
        const bool banned = m_session.isBanned(player, index);
        addCommand(*menu, (banned ? tr("Allow %1") : tr("Ban %1")).arg(shipMenuText(index)), this,
                   [this, player, index, banned] { setBanned(player, index, !banned); });
        // The item for both players bans unless both have banned the ship
        // already; then it allows it for both.
        const bool bannedForBoth = banned && m_session.isBanned(velkoran::otherPlayer(player), index);
        addCommand(*menu, bannedForBoth ? tr("Allow for both players") : tr("Ban for both players"), this,
                   [this, index, bannedForBoth] { setBannedForBoth(index, !bannedForBoth); });
        menu->addSeparator();
    }
    addCommand(*menu, tr("Allow all ships"), this, [this, player] { allowAllShips(player); });
    menu->popup(globalPos);
}

void TForm1::fillBanMenu(Player player, QMenu& menu) {
    menu.clear();
    const int count = m_session.state().ShipCount;
    if (count == 0)
        menu.addAction(tr("No ships loaded"))->setEnabled(false);
    for (int index = 0; index < count; ++index) {
        QAction* ship = menu.addAction(shipMenuText(index));
        ship->setCheckable(true);
        ship->setChecked(m_session.isBanned(player, index));
        connect(ship, &QAction::toggled, this,
                [this, player, index](bool on) { setBanned(player, index, on); });
    }
    menu.addSeparator();
    addCommand(menu, tr("&Allow all ships"), this, [this, player] { allowAllShips(player); });
}

void TForm1::setBanned(Player player, int index, bool banned) {
    m_session.setBanned(player, index, banned);
    bansChanged(player);
}

void TForm1::setBannedForBoth(int index, bool banned) {
    for (const Player player : velkoran::BothPlayers)
        setBanned(player, index, banned);
}

void TForm1::allowAllShips(Player player) {
    m_session.allowAll(player);
    bansChanged(player);
}

void TForm1::allowAllShipsForBoth() {
    for (const Player player : velkoran::BothPlayers)
        allowAllShips(player);
}

void TForm1::arenaRulesClick() {
    applyRuleSet(velkoran::builtInPresetForTool("arena")->values);
}

// --- House rules ------------------------------------------------------------

void TForm1::rulesClick() {
    const velkoran::ProgramState& state = m_session.state();
    const RulesChoice before{
        {edtPoints->value(), edtMaxDupe->value(), m_session.arenaShipBannedForBoth(), m_rules},
        m_goals.equal};
    // Before the first load the layout has one slot; a team size is then
    // offered as for the standard layout.
    const int slotCount = std::max<int>(state.LastSlot, velkoran::StandardLastSlot) + 1;
    // The dialog is modal but the event loop stays the window's own; the
    // choice is applied when it is accepted.
    auto* dialog = new RulesDialog(before, slotCount, m_dialogs, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this,
            [this, dialog, before] { applyRulesChoice(before, dialog->choice()); });
    dialog->open();
}

void TForm1::fillPresetMenu(QMenu& menu) {
    menu.clear();
    for (const velkoran::BuiltInPreset& preset : velkoran::builtInPresets()) {
        const velkoran::RuleSet values = preset.values;
        addCommand(menu, escapeMnemonics(builtInPresetName(preset.name)), this,
                   [this, values] { applyRuleSet(values); });
    }
    menu.addSeparator();
    // A preset whose line cannot be read is passed over.
    for (const velkoran::presetstore::SavedPreset& preset : velkoran::presetstore::savedPresets()) {
        if (!preset.values)
            continue;
        const velkoran::RuleSet values = preset.values.value();
        addCommand(menu, escapeMnemonics(QString::fromStdString(preset.name)), this,
                   [this, values] { applyRuleSet(values); });
    }
}

void TForm1::applyRuleSet(const velkoran::RuleSet& values) {
    edtPoints->setValue(values.maxPoints);
    edtMaxDupe->setValue(values.maxDupes);
    setHouseRules(values.rules);
    setArenaShipBanned(values);
}

void TForm1::applyRulesChoice(const RulesChoice& before, const RulesChoice& after) {
    if (after.values.maxPoints != before.values.maxPoints)
        edtPoints->setValue(after.values.maxPoints);
    if (after.values.maxDupes != before.values.maxDupes)
        edtMaxDupe->setValue(after.values.maxDupes);
    setHouseRules(after.values.rules);
    m_equalTotalsAction->setChecked(after.equalTotals && !m_rules.handicap);
    if (after.values.arenaShipBanned != before.values.arenaShipBanned)
        setArenaShipBanned(after.values);
}

void TForm1::setArenaShipBanned(const velkoran::RuleSet& values) {
    // A preset that bans the arena's ship says so when the catalogue cannot
    // take the ban; one that allows it changes no other catalogue's ship.
    if (!m_session.setArenaShipBanned(values.arenaShipBanned)) {
        if (values.arenaShipBanned)
            m_dialogs.showMessage(this, arenaBanRefusedText(values));
        return;
    }
    for (const Player player : velkoran::BothPlayers)
        bansChanged(player);
}

void TForm1::setHouseRules(const velkoran::HouseRules& rules) {
    m_rules = rules;
    // "Equal totals" compares two teams of equal standing, which a handicap
    // takes away: the goal goes off and stays off while the handicap holds.
    if (m_rules.handicap && m_equalTotalsAction->isChecked())
        m_equalTotalsAction->setChecked(false);
    m_equalTotalsAction->setEnabled(!m_rules.handicap);
    updateBudgetToolTips();
}

void TForm1::updateBudgetToolTips() {
    const std::array<double, 2> budgets = velkoran::playerBudgets(edtPoints->value(), m_rules);
    for (const Player player : velkoran::BothPlayers) {
        panel(player).setPointsToolTip(
            m_rules.handicap ? budgetToolTip(budgets[velkoran::playerIndex(player)]) : QString());
    }
}

void TForm1::bansChanged(Player player) {
    // The session has recomputed the pool already.
    panel(player).repaintPool();
    const int shown = m_shownShip[velkoran::playerIndex(player)];
    if (shown >= 0)
        showShipInfo(player, shown);
    if (m_defaultCatalogue)
        windowsettings::setBans(player, m_session.ownBans(player));
}

// --- Saving -----------------------------------------------------------------

void TForm1::showSaveOutcome(const velkoran::SaveOutcome& outcome, std::initializer_list<Player> players) {
    switch (outcome.kind) {
    case velkoran::SaveOutcome::Kind::Saved:
    case velkoran::SaveOutcome::Kind::Refused:
        m_dialogs.showMessage(this, outcome.words.empty() ? QString::fromUtf8(outcome.message)
                                                          : translatedText(outcome.words, QString()));
        break;
    case velkoran::SaveOutcome::Kind::Failed:
        m_dialogs.showError(this, outcome.error());
        break;
    }
    // Whatever the box said, the status bar says which files were written
    // (also team 1's before team 2 failed) and where; the files come in the
    // order of `players`.
    const std::size_t count = std::min(outcome.written.size(), players.size());
    const std::vector<Player> saved(players.begin(), players.begin() + static_cast<std::ptrdiff_t>(count));
    if (!saved.empty()) {
        QString notice = savedFilesNotice(saved, outcome.written, outcome.replaced);
        if (const std::optional<velkoran::Message> empty = m_session.emptySaveNoticeMessage(saved))
            notice += QLatin1Char(' ') + translatedText(*empty);
        showNotice(notice);
    }
    // A save may have made the folder.
    updateOpenTeamsFolder();
}

void TForm1::saveTeamClick(Player player) {
    // The other team's name too: a save under it would replace its file.
    const std::string name = panel(player).teamName().toStdString();
    const std::string otherName = panel(velkoran::otherPlayer(player)).teamName().toStdString();
    showSaveOutcome(m_session.saveTeam(player, name, otherName), {player});
}

void TForm1::btnSaveClick() {
    const std::string name1 = panel(Player::One).teamName().toStdString();
    const std::string name2 = panel(Player::Two).teamName().toStdString();
    showSaveOutcome(m_session.saveBothTeams(name1, name2), {Player::One, Player::Two});
}

// --- Saving folder ----------------------------------------------------------

void TForm1::AutoDetectSavingFolder() {
    const velkoran::SavingFolderChoice choice = m_session.detectSavingFolder();
    lblSavingFolder->setCaption(savingFolderText(choice.label));
    savingFolderChanged();
}

void TForm1::savingFolderChanged() {
    // The label keeps its designed text; the path is a hover away.
    lblSavingFolder->setToolTip(QString::fromStdString(m_session.state().SavingFolder));
    updateOpenTeamsFolder();
}

void TForm1::updateOpenTeamsFolder() {
    const std::string& folder = m_session.state().SavingFolder;
    m_openTeamsFolderAction->setEnabled(!folder.empty() && velkoran::isExistingFolder(folder));
}

void TForm1::openTeamsFolderClick() {
    // The folder may have gone since the menu opened.
    updateOpenTeamsFolder();
    if (!m_openTeamsFolderAction->isEnabled())
        return;
    const QString folder = QString::fromStdString(m_session.state().SavingFolder);
    if (!m_dialogs.openInFileManager(this, folder))
        m_dialogs.showError(this, openTeamsFolderFailure(folder));
}

void TForm1::chkAutoFolderClick() {
    if (!chkAutoFolder->isChecked()) {
        const std::optional<QString> chosen =
            m_dialogs.chooseFolder(this, QString::fromStdString(m_session.state().SavingFolder));
        if (chosen) {
            m_session.setSavingFolder(QDir::toNativeSeparators(*chosen).toStdString());
            lblSavingFolder->setCaption(customFolderLabel());
            savingFolderChanged();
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

// --- Match code -------------------------------------------------------------

void TForm1::createMatchCommands(QMenu& teams) {
    // After the commands for the teams on screen, the commands that share
    // them with the other player. The two copies are offered while there
    // are teams to share.
    const auto add = [this, &teams](const char* name, const QString& text, auto handler) {
        QAction* action = teams.addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    m_copyMatchCodeAction = add("actCopyMatchCode", tr("&Copy match code"), [this] { copyMatchCodeClick(); });
    m_copyTeamsAsTextAction =
        add("actCopyTeamsAsText", tr("Copy teams as te&xt"), [this] { copyTeamsAsTextClick(); });
    add("actEnterMatchCode", tr("E&nter match code..."), [this] { enterMatchCodeClick(); });
    updateMatchCode();
}

void TForm1::updateMatchCode() {
    // Called while the menus are made, before the status bar exists.
    const QString code = QString::fromStdString(m_session.matchCode());
    if (m_matchCodeField != nullptr)
        setMatchCode(code);
    if (m_copyMatchCodeAction != nullptr) {
        m_copyMatchCodeAction->setEnabled(!code.isEmpty());
        m_copyTeamsAsTextAction->setEnabled(!code.isEmpty());
    }
}

void TForm1::copyMatchCodeClick() {
    const QString code = QString::fromStdString(m_session.matchCode());
    if (code.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(code);
    showNotice(tr("Match code copied: the other player enters it in Teams > Enter match code..."));
}

void TForm1::copyTeamsAsTextClick() {
    const QString text = QString::fromUtf8(m_session.matchText());
    if (text.isEmpty())
        return;
    QGuiApplication::clipboard()->setText(text);
    showNotice(tr("The teams, the rules and the match code were copied as text."));
}

void TForm1::enterMatchCodeClick() {
    const velkoran::ProgramState& state = m_session.state();
    const velkoran::MatchSettings current =
        velkoran::matchSettings(edtPoints->value(), edtMaxDupe->value(), m_goals, m_rules,
                                {m_session.bans(Player::One), m_session.bans(Player::Two)});
    // The dialog is modal but the event loop stays the window's own; the
    // code is applied when it is accepted.
    auto* dialog = new MatchCodeDialog(current, state.Ships, state.ShipCount, this);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    connect(dialog, &QDialog::accepted, this, [this, dialog] { applyMatchCode(dialog->code()); });
    dialog->open();
}

bool TForm1::applyMatchCode(const QString& code) {
    const velkoran::Result<velkoran::DrawSettings> applied = m_session.applyMatchCode(code.toStdString());
    if (!applied) {
        m_dialogs.showError(this, applied.error());
        return false;
    }
    // The window takes the code's settings, so that it agrees with the
    // session: a re-roll or the next draw goes on under them. The bans are
    // in force for this match only; they are not remembered as the
    // player's own.
    const velkoran::DrawSettings& settings = applied.value();
    edtPoints->setValue(settings.budget);
    edtMaxDupe->setValue(settings.maxDupes);
    setHouseRules(settings.rules);
    for (const auto& [name, on] : {std::pair{"actSpendBudget", settings.goals.exact},
                                   std::pair{"actEqualTotals", settings.goals.equal}}) {
        if (auto* goal = findChild<QAction*>(QString::fromLatin1(name)))
            goal->setChecked(on);
    }
    for (const Player player : velkoran::BothPlayers) {
        panel(player).repaintPool();
        const int shown = m_shownShip[velkoran::playerIndex(player)];
        if (shown >= 0)
            showShipInfo(player, shown);
        panel(player).setPoints(QString::number(m_session.teamTotal(player)));
        panel(player).repaintTeam();
    }
    updateMatchCode();
    showNotice(tr("Match code entered: both teams are on screen. Each player saves their own team."));
    return true;
}

// --- Help -------------------------------------------------------------------

void TForm1::btn1Click() {
    if (m_help != nullptr)
        m_help->showModal();
}

void TForm1::aboutClick() {
    m_dialogs.showMessage(this, aboutText());
}

// --- Ship information ------------------------------------------------------

QString TForm1::shipMenuText(int index) const {
    return escapeMnemonics(QString::fromUtf8(m_session.state().Ships[static_cast<std::size_t>(index)].Name));
}

void TForm1::showShipInfo(Player player, int index) {
    const bool loaded = index >= 0 && index < m_session.state().ShipCount;
    m_shownShip[velkoran::playerIndex(player)] = loaded ? index : -1;
    panel(player).setShipInfo(loaded ? m_shipPainter.shipInfo(player, index) : QString());
}

bool TForm1::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Expose && watched == windowHandle()) {
        if (windowHandle()->isExposed() && !(windowState() & Qt::WindowMinimized))
            queueActivation();
    }
    if (event->type() == QEvent::KeyPress) {
        if (auto* button = qobject_cast<QPushButton*>(watched)) {
            const auto* key = static_cast<QKeyEvent*>(event);
            const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
            if (enter && (key->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
                // A held key presses once, as Space does.
                if (!key->isAutoRepeat())
                    button->click();
                return true;
            }
        }
    }
    return QWidget::eventFilter(watched, event);
}
