// The floor of the start-up benchmark: the main window's content built the
// plain way, with Qt's stock widgets and nothing else. A main window with the
// same menus and a status bar; the two filter group boxes with their check
// boxes, cost spin boxes and captions; the two load buttons, the team names,
// the save buttons, the generator box and the saving-folder box; and four
// picture grids, the two pools showing every ship of ships/uqm.csv beside
// the program from its picture in pics/, the two teams empty, in the window's
// font. The window is shown and painted once, then the program ends.
// bench/startup.sh builds it beside the benchmark, which compares Velkoran's
// start-up with it.
//
// Nothing here is made faster than Qt makes it: the pictures load through
// QPixmap and Qt's image plugins, the grids are QTableWidgets, the style is
// stock Fusion.

#include <QActionGroup>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QFont>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenuBar>
#include <QPixmap>
#include <QPushButton>
#include <QSpinBox>
#include <QStatusBar>
#include <QStringList>
#include <QStyleFactory>
#include <QTableWidget>
#include <QTextStream>
#include <QTimer>

#include <initializer_list>

namespace {

class FloorWindow : public QMainWindow {
protected:
    bool event(QEvent* event) override {
        const bool handled = QMainWindow::event(event);
        // The window paints itself and its children in one pass; the end
        // comes after it.
        if (event->type() == QEvent::Paint && !m_quitting) {
            m_quitting = true;
            QTimer::singleShot(0, qApp, &QCoreApplication::quit);
        }
        return handled;
    }

private:
    bool m_quitting = false;
};

template <typename Widget>
Widget* place(Widget* widget, int left, int top, int width = 0, int height = 0) {
    if (width > 0)
        widget->setGeometry(left, top, width, height);
    else
        widget->move(left, top);
    return widget;
}

// The pictures of the catalogue's ships, in its order.
QList<QPixmap> shipPictures() {
    const QString folder = QCoreApplication::applicationDirPath();
    QFile file(folder + QStringLiteral("/ships/uqm.csv"));
    QList<QPixmap> pictures;
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return pictures;
    QTextStream in(&file);
    in.readLine(); // the header
    while (!in.atEnd()) {
        const QStringList fields = in.readLine().split(QLatin1Char(';'));
        if (fields.size() > 3)
            pictures.append(QPixmap(folder + QStringLiteral("/pics/") + fields.at(3)));
    }
    return pictures;
}

// A grid of 34-pixel cells with 1-pixel lines, showing `pictures` row by row.
QTableWidget* pictureGrid(QWidget* parent, int left, int top, int width, int height, int columns, int rows,
                          const QList<QPixmap>& pictures) {
    auto* grid = place(new QTableWidget(rows, columns, parent), left, top, width, height);
    grid->horizontalHeader()->hide();
    grid->verticalHeader()->hide();
    grid->horizontalHeader()->setMinimumSectionSize(1);
    grid->verticalHeader()->setMinimumSectionSize(1);
    grid->horizontalHeader()->setDefaultSectionSize(35);
    grid->verticalHeader()->setDefaultSectionSize(35);
    grid->setIconSize(QSize(34, 34));
    grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    grid->setFocusPolicy(Qt::NoFocus);
    for (int i = 0; i < pictures.size() && i < rows * columns; ++i) {
        auto* item = new QTableWidgetItem;
        item->setData(Qt::DecorationRole, pictures.at(i).scaled(34, 34));
        grid->setItem(i / columns, i % columns, item);
    }
    return grid;
}

QSpinBox* spinBox(QWidget* parent, int left, int top, int width, int height, int minimum, int maximum,
                  int value) {
    auto* box = place(new QSpinBox(parent), left, top, width, height);
    box->setRange(minimum, maximum);
    box->setValue(value);
    return box;
}

// One player's filter, as the window has it.
void playerFilter(QWidget* parent, int top, const QString& title, const QList<QPixmap>& pictures) {
    auto* box = place(new QGroupBox(title, parent), 264, top, 353, 265);
    const char* const captions[] = {"Star Control 1",         "Star Control 2 (UQM)",      "Star Control 3",
                                    "Project 6014",           "Alliance of Free Stars",    "New Alliace of Free Stars",
                                    "Ur-Quan Hierarchy",      "Neutral races"};
    const int widths[] = {97, 153, 97, 97, 137, 145, 129, 97};
    for (int i = 0; i < 8; ++i) {
        auto* check = place(new QCheckBox(QString::fromLatin1(captions[i]), box), 8, 24 + 24 * i, widths[i], 17);
        check->setChecked(true);
    }
    place(new QLabel(QStringLiteral("Ship cost between"), box), 8, 216);
    spinBox(box, 8, 232, 49, 21, 5, 30, 5);
    place(new QLabel(QStringLiteral("and"), box), 64, 235);
    spinBox(box, 88, 232, 49, 21, 5, 30, 30);
    pictureGrid(box, 168, 16, 178, 178, 5, 5, pictures);
}

// One player's team: the grid, the name, the total and the save button.
void teamBlock(QWidget* parent, int top, const QString& name, const QString& save) {
    pictureGrid(parent, 8, top, 248, 73, 7, 2, {});
    place(new QLineEdit(name, parent), 8, top + 80, 178, 21)->setMaxLength(55);
    place(new QLabel(QString(), parent), 208, top + 88);
    place(new QPushButton(save, parent), 8, top + 112, 49, 41);
}

void menus(QMenuBar& bar) {
    QMenu* ships = bar.addMenu(QStringLiteral("&Ships"));
    ships->addAction(QStringLiteral("Load &translated ships"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_T));
    ships->addAction(QStringLiteral("Load ships from &file..."))->setShortcut(QKeySequence::Open);
    ships->addSeparator();
    ships->addAction(QStringLiteral("&Quit"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));

    QMenu* teams = bar.addMenu(QStringLiteral("&Teams"));
    teams->addAction(QStringLiteral("&Generate Random"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_G));
    teams->addAction(QStringLiteral("Save Team &1"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_1));
    teams->addAction(QStringLiteral("Save Team &2"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_2));
    teams->addAction(QStringLiteral("&Save both teams"))->setShortcut(QKeySequence::Save);
    teams->addAction(QStringLiteral("&Open teams folder"));
    teams->addAction(QStringLiteral("&Copy match code"))->setEnabled(false);
    teams->addAction(QStringLiteral("Copy teams as te&xt"))->setEnabled(false);
    teams->addAction(QStringLiteral("E&nter match code..."));
    teams->addSeparator();
    for (const char* option : {"Spend the &whole budget", "&Equal totals"})
        teams->addAction(QString::fromLatin1(option))->setCheckable(true);
    teams->addSeparator();
    teams->addAction(QStringLiteral("&Arena rules"))->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_R));
    teams->addAction(QStringLiteral("&Rules..."));
    teams->addMenu(QStringLiteral("Rule &presets"));
    QMenu* bans = teams->addMenu(QStringLiteral("&Bans"));
    bans->addMenu(QStringLiteral("Player &1"));
    bans->addMenu(QStringLiteral("Player &2"));
    teams->addAction(QStringLiteral("A&llow all ships"));

    QMenu* help = bar.addMenu(QStringLiteral("&Help"));
    help->addAction(QStringLiteral("&Help"))->setShortcut(QKeySequence::HelpContents);
    help->addAction(QStringLiteral("&About Velkoran"));
    QMenu* language = help->addMenu(QStringLiteral("&Language"));
    auto* languages = new QActionGroup(language);
    for (const char* name : {"&System language", "Deutsch", "English", "Русский"}) {
        QAction* action = language->addAction(QString::fromUtf8(name));
        action->setCheckable(true);
        action->setActionGroup(languages);
    }
    language->actions().constFirst()->setChecked(true);
}

} // namespace

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // The window's font, Tahoma at an 11-pixel em, from Wine's copy where
    // fontconfig knows no Tahoma; the style the window draws with.
    if (!QFontDatabase::families().contains(QStringLiteral("Tahoma")))
        QFontDatabase::addApplicationFont(QStringLiteral("/usr/share/wine/fonts/tahoma.ttf"));
    QFont font(QStringLiteral("Tahoma"));
    font.setPixelSize(11);
    QApplication::setFont(font);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));

    FloorWindow window;
    window.setWindowTitle(QStringLiteral("Velkoran (v1.0.2)"));
    menus(*window.menuBar());
    window.statusBar()->setSizeGripEnabled(false);
    window.statusBar()->addPermanentWidget(new QLabel(QString()));
    window.statusBar()->showMessage(QStringLiteral(
        "No game folder found: the game lists only its own teams folder. Start the game once, or untick "
        "autodetect and choose it."));

    auto* client = new QWidget;
    client->setFixedSize(628, 614);
    window.setCentralWidget(client);
    const QList<QPixmap> pictures = shipPictures();

    place(new QPushButton(QStringLiteral("Load translated ships"), client), 8, 8, 113, 25);
    place(new QPushButton(QStringLiteral("Load ships from file"), client), 136, 8, 113, 25);
    playerFilter(client, 8, QStringLiteral("Player 1 ship filter"), pictures);
    playerFilter(client, 280, QStringLiteral("Player 2 ships filter"), pictures);
    teamBlock(client, 40, QStringLiteral("Random Team 1"), QStringLiteral("Save\nTeam 1"));
    teamBlock(client, 192, QStringLiteral("Random Team 2"), QStringLiteral("Save\nTeam 2"));

    auto* folder = place(new QGroupBox(client), 264, 552, 297, 49);
    place(new QCheckBox(QStringLiteral("Autodetect teams saving folder:"), folder), 16, 8, 185, 17)->setChecked(true);
    place(new QLabel(QStringLiteral("Can not autodetect. All will be saved in program folder."), folder), 24, 28);

    auto* generator = place(new QGroupBox(client), 8, 352, 249, 105);
    place(new QLabel(QStringLiteral("Max points"), generator), 8, 24);
    spinBox(generator, 112, 16, 97, 21, 0, 1'000'000'000, 200);
    place(new QLabel(QStringLiteral("Max duplicate ships"), generator), 8, 52);
    spinBox(generator, 112, 44, 97, 21, 0, 25, 1);
    place(new QPushButton(QStringLiteral("Generate Random"), generator), 8, 72, 97, 25);
    place(new QPushButton(QStringLiteral("Save both teams"), generator), 112, 72, 97, 25);
    place(new QPushButton(QStringLiteral("?"), client), 568, 552, 49, 49);

    window.show();
    return app.exec();
}
