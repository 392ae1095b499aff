// The windows in the player's language: which language a start picks, the
// Help > Language submenu and its memory, the window's translation of the
// core's messages, and every caption of the client area fitting its
// designed place in every language.

#include "tst_form_support.h"

#include "common/errorbox.h"
#include "common/message.h"
#include "common/result.h"
#include "matchcode/matchcode.h"
#include "ui/language.h"
#include "ui/matchcodedialog.h"
#include "ui/messagetext.h"
#include "ui/wrapbutton.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QFontInfo>
#include <QLabel>
#include <QLineEdit>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>

#include <QHash>

#include <algorithm>
#include <memory>

class TestLanguage : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { installLookOnce(); }

    void chooseLanguage_data();
    void chooseLanguage();
    void startFollowsSystemAndChoice();
    void translationsLoad();
    void languageMenuChecksAndRemembers();
    void messageTableMatchesCore();
    void messagesTranslate();
    void everyMessageTranslates_data();
    void everyMessageTranslates();
    void numbersFollowTheLanguage();
    void russianPluralForms_data();
    void russianPluralForms();
    void detailLinesTranslate();
    void errorBoxTranslates();
    void matchCodeDialogTranslates();
    void captionsFitDesign_data();
    void captionsFitDesign();
};

void TestLanguage::chooseLanguage_data() {
    QTest::addColumn<QString>("choice");
    QTest::addColumn<QStringList>("uiLanguages");
    QTest::addColumn<QString>("expected");
    QTest::newRow("system German") << QString() << QStringList{"de-DE", "de", "en"} << "de";
    QTest::newRow("system Austrian German") << QString() << QStringList{"de-AT"} << "de";
    QTest::newRow("system Russian, underscore form") << QString() << QStringList{"ru_RU"} << "ru";
    QTest::newRow("French falls back to English") << QString() << QStringList{"fr-FR", "fr"} << "en";
    QTest::newRow("French first, then German") << QString() << QStringList{"fr-FR", "de-DE"} << "de";
    QTest::newRow("nothing at all") << QString() << QStringList{} << "en";
    QTest::newRow("the choice wins over the system") << "ru" << QStringList{"de-DE"} << "ru";
    QTest::newRow("English chosen on a German system") << "en" << QStringList{"de-DE"} << "en";
    QTest::newRow("an unknown choice counts as none") << "xx" << QStringList{"de-DE"} << "de";
}

void TestLanguage::chooseLanguage() {
    QFETCH(QString, choice);
    QFETCH(QStringList, uiLanguages);
    QFETCH(QString, expected);
    QCOMPARE(language::chooseLanguage(choice, uiLanguages), expected);
}

void TestLanguage::startFollowsSystemAndChoice() {
    // The start-up function as main() calls it: the system's language from
    // LANGUAGE (which QLocale::system() reads on Linux), then the
    // remembered choice over it, as after a restart.
    if (velkoran::RunningPlatform == velkoran::Platform::Windows)
        QSKIP("LANGUAGE is a Linux setting; the Wine check starts the window in German");
    ProgramFolder folder;
    const QByteArray saved = qgetenv("LANGUAGE");
    const QByteArray savedAll = qgetenv("LC_ALL");
    qputenv("LANGUAGE", "de");
    qputenv("LC_ALL", "de_DE.UTF-8");
    QLocale::setDefault(QLocale::system());
    {
        const std::unique_ptr<language::InstalledTranslation> installed = language::installStartLanguage();
        // QLocale::system() is read once per process; where it did not
        // take the variables, the test says so rather than fail.
        if (!QLocale::system().uiLanguages().join(' ').startsWith(QLatin1String("de")))
            QSKIP("this Qt does not read LANGUAGE after its start");
        QCOMPARE(installed->language(), QStringLiteral("de"));
        QCOMPARE(QCoreApplication::translate("TForm1", "Generate Random"),
                 QString::fromUtf8("Zufällig ziehen"));
    }
    language::rememberChoice(QStringLiteral("ru"));
    {
        const std::unique_ptr<language::InstalledTranslation> installed = language::installStartLanguage();
        QCOMPARE(installed->language(), QStringLiteral("ru"));
    }
    language::rememberChoice(QStringLiteral("en"));
    {
        const std::unique_ptr<language::InstalledTranslation> installed = language::installStartLanguage();
        QCOMPARE(installed->language(), QStringLiteral("en"));
        QCOMPARE(QCoreApplication::translate("TForm1", "Generate Random"), QStringLiteral("Generate Random"));
    }
    qputenv("LANGUAGE", saved);
    qputenv("LC_ALL", savedAll);
}

void TestLanguage::translationsLoad() {
    // Every language of the table has its built-in translation, and Qt's
    // own for its boxes is found; the translators go with the object.
    for (const language::Language& each : language::languages()) {
        const language::InstalledTranslation installed(each.code);
        QCOMPARE(installed.language(), each.code);
        if (each.code != QLatin1String("en")) {
            QVERIFY2(!installed.qtTranslationFile().isEmpty(), qPrintable(each.code));
            QVERIFY(QCoreApplication::translate("TForm1", "Max points") != QLatin1String("Max points"));
        }
    }
    QCOMPARE(QCoreApplication::translate("TForm1", "Max points"), QStringLiteral("Max points"));
    const language::InstalledTranslation unknown(QStringLiteral("fr"));
    QCOMPARE(unknown.language(), QStringLiteral("en"));
}

void TestLanguage::languageMenuChecksAndRemembers() {
    ProgramFolder folder;
    {
        FormUnderTest t(folder);
        auto* menu = t.form.findChild<QMenu*>(QStringLiteral("mnuLanguage"));
        QVERIFY(menu != nullptr);
        const QList<QAction*> items = menu->actions();
        QStringList texts;
        for (QAction* action : items)
            if (!action->isSeparator())
                texts << action->text();
        QCOMPARE(texts, (QStringList{QStringLiteral("&System language"), QStringLiteral("English"),
                                     QStringLiteral("Deutsch"), QString::fromUtf8("Русский")}));
        auto* system = t.form.findChild<QAction*>(QStringLiteral("actLanguage_system"));
        auto* german = t.form.findChild<QAction*>(QStringLiteral("actLanguage_de"));
        QVERIFY(system->isChecked());
        QVERIFY(system->actionGroup()->isExclusive());
        german->trigger();
        QVERIFY(german->isChecked());
        QVERIFY(!system->isChecked());
        QCOMPARE(language::rememberedChoice(), QStringLiteral("de"));
        QCOMPARE(t.dialogs.messages, QStringList{QStringLiteral("The language changes at the next start.")});
        // The same choice again says nothing more.
        german->trigger();
        QCOMPARE(t.dialogs.messages.size(), 1);
    }
    {
        // The next start shows the choice ticked, and the system's language
        // can be chosen back.
        FormUnderTest t(folder);
        QVERIFY(t.form.findChild<QAction*>(QStringLiteral("actLanguage_de"))->isChecked());
        t.form.findChild<QAction*>(QStringLiteral("actLanguage_system"))->trigger();
        QCOMPARE(language::rememberedChoice(), QString());
    }
}

namespace {

// Sample arguments for an id: numbers, with the count argument at 1 or not.
std::vector<velkoran::Message> samples(velkoran::MessageId id) {
    std::vector<velkoran::Message> out;
    for (const char* count : {"1", "7", "2.5"}) {
        std::vector<std::string> args{"12", "30", "4", "200"};
        const int at = velkoran::messageTemplate(id).countArgument;
        if (at >= 0)
            args[static_cast<std::size_t>(at)] = count;
        out.push_back({id, args});
    }
    // An argument that holds a placeholder of its own stays as it is.
    out.push_back({id, {"\"%2 100%.mle\"", "x", "y", "z"}});
    return out;
}

} // namespace

void TestLanguage::messageTableMatchesCore() {
    // With no translation installed the window's text of every id is the
    // core's English sentence, for every form of its count.
    for (std::size_t i = 0; i < velkoran::MessageIdCount; ++i) {
        const auto id = static_cast<velkoran::MessageId>(i);
        for (const velkoran::Message& message : samples(id)) {
            const std::string english = velkoran::messageText(message);
            QCOMPARE(translatedText(message), QString::fromStdString(english));
        }
        const velkoran::MessageTemplate& core = velkoran::messageTemplate(id);
        QCOMPARE(QString::fromUtf8(messageSource(id).one),
                 QString::fromUtf8(core.one.data(), qsizetype(core.one.size())));
        QCOMPARE(QString::fromUtf8(messageSource(id).other),
                 QString::fromUtf8(core.other.data(), qsizetype(core.other.size())));
    }
}

void TestLanguage::messagesTranslate() {
    const language::InstalledTranslation german(QStringLiteral("de"));
    QCOMPARE(translatedText(velkoran::Message{velkoran::MessageId::RulesEachPlayer, {"200"}}),
             QStringLiteral("Jeder Spieler: 200 Punkte."));
    QCOMPARE(translatedText(velkoran::Message{velkoran::MessageId::RulesEachPlayer, {"1"}}),
             QStringLiteral("Jeder Spieler: 1 Punkt."));
    QCOMPARE(translatedText(velkoran::Message{velkoran::MessageId::InvalidFilename, {"\"a%1.mle\""}}),
             QString::fromUtf8("Ungültiger Dateiname: \"a%1.mle\""));
}

void TestLanguage::everyMessageTranslates_data() {
    QTest::addColumn<QString>("code");
    QTest::newRow("German") << QStringLiteral("de");
    QTest::newRow("Russian") << QStringLiteral("ru");
}

void TestLanguage::everyMessageTranslates() {
    // Every id has a text of its own in each language, and keeps its
    // placeholders; an id that is nothing but its argument (a number shown
    // as it stands) has nothing to translate, and German writes "Handicap"
    // as English does. A counted text is looked up by its plural form, for
    // the counts 1, 2 and 5.
    QFETCH(QString, code);
    const language::InstalledTranslation installed(code);
    QCOMPARE(installed.language(), code);
    for (std::size_t i = 0; i < velkoran::MessageIdCount; ++i) {
        const auto id = static_cast<velkoran::MessageId>(i);
        const char* source = messageSource(id).other;
        const bool counted = velkoran::messageTemplate(id).countArgument >= 0;
        for (const int count : {1, 2, 5}) {
            const QString translated =
                QCoreApplication::translate("Message", source, nullptr, counted ? count : -1);
            const bool same =
                QByteArray(source) == "%1" || (code == "de" && QByteArray(source) == "Handicap");
            QVERIFY2(same || translated != QString::fromUtf8(source), source);
            for (const char* mark : {"%1", "%2", "%3", "%4"})
                QVERIFY2(translated.contains(QLatin1String(mark)) == QByteArray(source).contains(mark),
                         source);
        }
    }
    // The system's reasons that the core words in English.
    for (const char* reason : {"No such file or directory", "Permission denied", "Operation not permitted",
                               "No space left on device", "Read-only file system", "Not a directory",
                               "Is a directory", "File exists", "Input/output error", "File name too long",
                               "Too many open files", "Device or resource busy", "Disk quota exceeded",
                               "Access is denied", "The system cannot find the path specified"}) {
        QVERIFY2(translatedReason(reason) != QString::fromUtf8(reason), reason);
    }
    QVERIFY(translatedReason("System error 1392") != QStringLiteral("System error 1392"));
    QVERIFY(translatedReason("System error 1392").contains(QStringLiteral("1392")));
    // A reason that the system worded itself stays as it is.
    QCOMPARE(translatedReason("Zugriff nicht erlaubt"), QStringLiteral("Zugriff nicht erlaubt"));
}

void TestLanguage::numbersFollowTheLanguage() {
    // The English window shows the core's numbers as they stand; German
    // writes a decimal comma and groups thousands, and a number that is no
    // amount (a team, an error's number) stays as it is.
    const velkoran::Message budget{velkoran::MessageId::RulesPlayerBudget, {"2", "2.5"}};
    const velkoran::Message big{velkoran::MessageId::RulesEachPlayer, {"12000"}};
    const velkoran::Message io{velkoran::MessageId::ErrorIo, {"1392"}};
    QCOMPARE(translatedText(budget), QStringLiteral("Player 2: 2.5 points."));
    QCOMPARE(translatedText(big), QStringLiteral("Each player: 12000 points."));
    {
        const language::InstalledTranslation german(QStringLiteral("de"));
        QCOMPARE(translatedText(budget), QStringLiteral("Spieler 2: 2,5 Punkte."));
        QCOMPARE(translatedText(big), QStringLiteral("Jeder Spieler: 12.000 Punkte."));
        QCOMPARE(translatedText(io), QStringLiteral("E/A-Fehler 1392"));
    }
    QCOMPARE(translatedText(budget), QStringLiteral("Player 2: 2.5 points."));
}

void TestLanguage::russianPluralForms_data() {
    QTest::addColumn<QString>("count");
    QTest::addColumn<QString>("points");
    QTest::addColumn<QString>("ships");
    QTest::newRow("1") << "1" << QString::fromUtf8("1 очко") << QString::fromUtf8("Не более 1 корабля.");
    QTest::newRow("2") << "2" << QString::fromUtf8("2 очка") << QString::fromUtf8("Не более 2 кораблей.");
    QTest::newRow("5") << "5" << QString::fromUtf8("5 очков") << QString::fromUtf8("Не более 5 кораблей.");
    QTest::newRow("11") << "11" << QString::fromUtf8("11 очков")
                        << QString::fromUtf8("Не более 11 кораблей.");
    QTest::newRow("21") << "21" << QString::fromUtf8("21 очко") << QString::fromUtf8("Не более 21 корабля.");
    QTest::newRow("2.5") << "2.5" << QString::fromUtf8("2,5 очка") << QString();
}

void TestLanguage::russianPluralForms() {
    QFETCH(QString, count);
    QFETCH(QString, points);
    QFETCH(QString, ships);
    const language::InstalledTranslation russian(QStringLiteral("ru"));
    QCOMPARE(translatedText(velkoran::Message{velkoran::MessageId::ValuePoints, {count.toStdString()}}),
             points);
    if (!ships.isEmpty())
        QCOMPARE(translatedText(velkoran::Message{velkoran::MessageId::RulesMaxShips, {count.toStdString()}}),
                 ships);
}

void TestLanguage::detailLinesTranslate() {
    // A failed save's lines below the first, as the core gives them: the
    // step with the system's reason, and where team 1 went. English is the
    // core's text; German translates every line, the reason too.
    velkoran::Error error = velkoran::errorOf({velkoran::MessageId::ErrorAccessDenied});
    velkoran::addDetail(error, {velkoran::MessageId::DetailCouldNotWrite, {"/t/b.mle", "Permission denied"}});
    velkoran::addDetail(error, {velkoran::MessageId::TeamOneSavedAs, {"/t/a.mle"}});
    QCOMPARE(translatedErrorBoxText(error), QString::fromStdString(velkoran::errorBoxText(error)));
    QCOMPARE(translatedErrorBoxText(error),
             QStringLiteral("File access denied.\nCould not write \"/t/b.mle\": Permission denied.\n"
                            "Team 1 was saved as \"/t/a.mle\"."));
    const language::InstalledTranslation german(QStringLiteral("de"));
    QCOMPARE(translatedErrorBoxText(error),
             QString::fromUtf8("Dateizugriff verweigert.\n„/t/b.mle“ konnte nicht geschrieben werden: "
                               "Keine Berechtigung.\nTeam 1 wurde als „/t/a.mle“ gespeichert."));
}

void TestLanguage::errorBoxTranslates() {
    // The English error box is the core's, with or without an id, a place in
    // a file and detail lines; in German the id's line and the place are
    // translated and the detail stays as the core wrote it.
    velkoran::Error withId =
        velkoran::errorOf({velkoran::MessageId::ErrorIo, {"5"}}, "Could not write \"a\".");
    velkoran::Error listIndex = velkoran::errorOf({velkoran::MessageId::ErrorListIndex, {"3"}});
    listIndex.file = "/tmp/ships.csv";
    listIndex.line = 4;
    const velkoran::Error plain{"Metafile is not valid", "", "x.csv", 2};
    for (const velkoran::Error& error : {withId, listIndex, plain})
        QCOMPARE(translatedErrorBoxText(error), QString::fromStdString(velkoran::errorBoxText(error)));
    QCOMPARE(translatedErrorBoxText(withId), QStringLiteral("I/O error 5.\nCould not write \"a\"."));
    const language::InstalledTranslation german(QStringLiteral("de"));
    QCOMPARE(translatedErrorBoxText(withId), QStringLiteral("E/A-Fehler 5.\nCould not write \"a\"."));
    QCOMPARE(
        translatedErrorBoxText(listIndex),
        QString::fromUtf8("Listenindex außerhalb des gültigen Bereichs (3)\nZeile 4 von „/tmp/ships.csv“."));
}

void TestLanguage::matchCodeDialogTranslates() {
    // The field's states, the decoder's reasons, the code's summary and the
    // settings it changes come from the core's messages; in German every
    // sentence of the dialog is German, around the ships' names and numbers.
    velkoran::ShipTable ships{};
    for (int k = 0; k < 25; ++k) {
        auto& ship = ships[static_cast<std::size_t>(k)];
        ship.Name = "Ship " + std::to_string(k + 1);
        ship.Cost = k < 4 ? 30 : 10;
        ship.Game = velkoran::GameSc2;
    }
    velkoran::Match match;
    match.teams[0] = {1, 2, 3};
    match.teams[1] = {5};
    match.settings.maxPoints = 180;
    match.settings.goals.exact = true;
    match.settings.rules.handicap = velkoran::Handicap{velkoran::Player::Two, -10};
    match.settings.bans[1][6] = true;
    const QString code = QString::fromStdString(velkoran::encodeMatchCode(match, ships, 25));
    const velkoran::MatchSettings current;

    const language::InstalledTranslation german(QStringLiteral("de"));
    MatchCodeDialog dialog(current, ships, 25);
    auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("edtMatchCode"));
    auto* reason = dialog.findChild<QLabel*>(QStringLiteral("lblCodeReason"));
    QVERIFY(field != nullptr && reason != nullptr);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Match-Code eingeben"));
    field->setText(QStringLiteral("VK1"));
    QCOMPARE(reason->text(), QStringLiteral("Der Code ist noch nicht vollständig."));
    field->setText(QStringLiteral("VK1U"));
    QCOMPARE(reason->text(),
             QString::fromUtf8("Der Code enthält an Stelle 4 „U“, was in keinem Code vorkommt."));
    field->setText(code);
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblCodeSummary"))->text(),
             QString::fromUtf8("Die Partie dieses Codes: Spieler 1: 180 Punkte. Spieler 2: 170 Punkte. "
                               "Max. Duplikate: 1. Ganzes Budget ausgeben. Für Spieler 2 gesperrt: Ship 7.\n"
                               "Team 1: 90 Punkte. Team 2: 10 Punkte."));
    QCOMPARE(dialog.findChild<QLabel*>(QStringLiteral("lblCodeChanges"))->text(),
             QString::fromUtf8("Er ändert diese Ihrer Einstellungen:\n"
                               "\u2022 Max. Punkte: 200 \u2192 180\n"
                               "\u2022 Ganzes Budget ausgeben: aus \u2192 an\n"
                               "\u2022 Handicap: ohne \u2192 Spieler 2, -10 Punkte\n"
                               "\u2022 Sperren: Ship 7 für Spieler 2 gesperrt"));
}

namespace {

// Each caption's control as the design gives it, before any widening for a
// wider font: its width and height. Labels size themselves, so their width
// is the room up to the next control on their right.
struct DesignedSize {
    const char* name;
    int width;
    int height;
};

constexpr DesignedSize Buttons[] = {
    {"btnLoadEng", 113, 25}, {"btnLoadFile", 113, 25}, {"btnGenerate", 97, 25},
    {"btnSave", 97, 25},     {"btn1", 49, 49},
};
constexpr DesignedSize CheckBoxes[] = {
    {"chkAutoFolder", 185, 17},    {"chkP1sc1", 97, 17},        {"chkP1sc2", 153, 17},
    {"chkP1sc3", 97, 17},          {"chkP1p6014", 97, 17},      {"chkP1alliance", 137, 17},
    {"chkP1newalliance", 145, 17}, {"chkP1hierarchy", 129, 17}, {"chkP1Neutral", 97, 17},
    {"chkP2sc1", 97, 17},          {"chkP2sc2", 137, 17},       {"chkP2sc3", 97, 17},
    {"chkP2p6014", 97, 17},        {"chkP2alliance", 137, 17},  {"chkP2newalliance", 137, 17},
    {"chkP2hierarchy", 129, 17},   {"chkP2neutral", 97, 17},
};
constexpr int CheckBoxIndicator = 13 + 4;
constexpr DesignedSize WrapButtons[] = {{"btnSave1", 49, 33}, {"btnSave2", 49, 41}};
// lbl1 and lbl3 end before the fields at 112, lbl2 and lbl5 before the pool
// grid at 168, lbl4 and lbl6 between the two cost fields (57 to 88).
constexpr DesignedSize Labels[] = {
    {"lbl1", 112 - 8 - 4, 17}, {"lbl3", 112 - 8 - 4, 17}, {"lbl2", 168 - 8 - 4, 17},
    {"lbl5", 168 - 8 - 4, 17}, {"lbl4", 88 - 64 - 2, 17}, {"lbl6", 88 - 64 - 2, 17},
};
constexpr DesignedSize GroupBoxes[] = {{"grpPlayer1", 353, 265}, {"grpPlayer2", 353, 265}};

} // namespace

void TestLanguage::captionsFitDesign_data() {
    QTest::addColumn<QString>("code");
    for (const language::Language& each : language::languages())
        QTest::newRow(qPrintable(each.code)) << each.code;
}

void TestLanguage::captionsFitDesign() {
    QFETCH(QString, code);
    if (QFontInfo(QApplication::font()).family() != QLatin1String("Tahoma"))
        QSKIP("Tahoma (fonts-wine) is not installed; the design is measured in Tahoma");
    const QFontMetrics metrics(QApplication::font());
    ProgramFolder folder;
    // The English captions, which the design was made for: where Wine's
    // Tahoma draws one a pixel wider than the design's room, a translation
    // may be as wide as the English caption, no wider.
    QHash<QString, int> english;
    {
        FormUnderTest t(folder);
        for (const DesignedSize& size : CheckBoxes)
            english[QString::fromLatin1(size.name)] =
                metrics.horizontalAdvance(t.c.find<QCheckBox>(size.name)->text());
    }
    const language::InstalledTranslation installed(code);
    QCOMPARE(installed.language(), code);
    FormUnderTest t(folder);
    const auto contentsWidth = [](QAbstractButton* button, const DesignedSize& size,
                                  QStyle::SubElement element) {
        QStyleOptionButton option;
        option.initFrom(button);
        option.rect = QRect(0, 0, size.width, size.height);
        option.text = button->text();
        return button->style()->subElementRect(element, &option, button).width();
    };
    const auto fits = [&](const DesignedSize& size, const QString& caption, int room) {
        const int needed = metrics.horizontalAdvance(caption);
        QVERIFY2(needed <= room,
                 qPrintable(QStringLiteral("%1 (%2): \"%3\" needs %4 px, the design has %5 px")
                                .arg(QString::fromLatin1(size.name), code, caption)
                                .arg(needed)
                                .arg(room)));
    };
    for (const DesignedSize& size : Buttons) {
        auto* button = t.c.find<QPushButton>(size.name);
        fits(size, button->text(), contentsWidth(button, size, QStyle::SE_PushButtonContents));
    }
    // The other caption of btnLoadEng, which it shows after a load.
    fits(Buttons[0], QCoreApplication::translate("TForm1", "Load original ships"),
         contentsWidth(t.c.btnLoadEng, Buttons[0], QStyle::SE_PushButtonContents));
    for (const DesignedSize& size : CheckBoxes) {
        auto* box = t.c.find<QCheckBox>(size.name);
        // The design's check box: a 13-pixel box and 4 pixels to its caption.
        fits(size, box->text(),
             std::max(size.width - CheckBoxIndicator, english.value(QString::fromLatin1(size.name))));
        QVERIFY(metrics.height() <= size.height);
    }
    for (const DesignedSize& size : WrapButtons) {
        auto* button = t.c.find<WrapButton>(size.name);
        button->resize(size.width, size.height);
        const QStringList lines = button->wrappedLines();
        for (const QString& line : lines)
            fits(size, line, size.width - 4);
        QVERIFY2(lines.size() * metrics.height() <= size.height - 4, qPrintable(button->text()));
    }
    for (const DesignedSize& size : Labels)
        fits(size, t.c.find<QLabel>(size.name)->text(), size.width);
    for (const DesignedSize& size : GroupBoxes)
        fits(size, t.c.find<QGroupBox>(size.name)->title(), size.width - 16);
    // The saving folder's label stands in grp1 from 24 to its right edge,
    // whichever sentence it shows; the notice that no game folder was found
    // is short enough for the status bar.
    for (const char* label : {"Can not autodetect. All will be saved in \"teams\" folder.",
                              "Can not autodetect. All will be saved in program folder.",
                              "Can not autodetect. All will be saved in your data folder."})
        fits({"lblSavingFolder", 297 - 24, 17}, savingFolderText(label), 297 - 24);
    const QString notice = translatedText(
        {{velkoran::MessageId::NoGameFolderFound}, {velkoran::MessageId::NoGameFolderAdvice}}, QStringLiteral(" "));
    fits({"statusBar", 628, 20}, notice, 628 - 16);
    // So are the notices of the match code's menu items.
    for (const char* matchNotice :
         {"Match code copied: the other player enters it in Teams > Enter match code...",
          "The teams, the rules and the match code were copied as text.",
          "Match code entered: both teams are on screen. Each player saves their own team."})
        fits({"statusBar", 628, 20}, QCoreApplication::translate("TForm1", matchNotice), 628 - 16);
    // The client area keeps its designed size.
    QCOMPARE(t.form.findChild<QWidget*>(QStringLiteral("clientArea"))->size(), QSize(628, 614));
}

QTEST_MAIN(TestLanguage)
#include "tst_language.moc"
