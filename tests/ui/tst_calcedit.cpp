/*
 * Tests a number field, CalcEdit, and the calculator that drops down from it. Text becomes a value
 * in two steps: it is read by the rules for the group separator, where unreadable text counts as
 * 0, and the result is then held within the field's limits. The calculator starts from the field's
 * content and changes it only when its result is accepted, so Escape or an error leaves the field
 * alone. What the field reads and shows depends on the system locale, so expected texts are built
 * from that locale, and one test starts this program again under other locales.
 */
#include "ui/calcedit.h"
#include "ui/calculatorpopup.h"

#include <QLineEdit>
#include <QLocale>
#include <QProcess>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QToolButton>

namespace {

// Asks the system locale, so texts built with it suit the machine the test runs on.
QString groupSeparator() {
    return QLocale::system().groupSeparator();
}

// The decimal point that the field reads in the system locale.
QString decimalPoint() {
    // Only a locale that groups with a dot gets the comma. Any other gets the dot, including one
    // that groups with a space.
    return groupSeparator() == QStringLiteral(".") ? QStringLiteral(",") : QStringLiteral(".");
}

} // namespace

// Qt Test runs the private slots in the order declared here. A slot ending in _data is no test
// itself; it fills the table of rows for the slot whose name it extends.
class TestCalcEdit : public QObject {
    Q_OBJECT
private slots:
    void startsAtZero();
    void readingRules_data();
    void readingRules();
    void readingInSystemLocale();
    void systemLocaleIsAsAsked();
    void otherLocales_data();
    void otherLocales();
    void limitsWhenRead_data();
    void limitsWhenRead();
    void setValueReadsBack_data();
    void setValueReadsBack();
    void calculatorByMouse();
    void calculatorByKeyboard();
    void calculatorShowsFieldsDecimalPoint();
    void calculatorEscapeLeavesField();
    void calculatorErrorLeavesField();
    void calculatorDropsBelowField();
    void calculatorButtonTogglesPopup();
};

void TestCalcEdit::startsAtZero() {
    CalcEdit edit;
    QCOMPARE(edit.value(), 0.0);
    // The button must not take the keyboard focus, or a click on it would pull the focus out of
    // the text field.
    QCOMPARE(edit.calculatorButton()->focusPolicy(), Qt::NoFocus);
    // There is no popup before the first opening, so popup() gives null here. Once opened it stays
    // available while hidden, which later tests rely on.
    QVERIFY(!edit.popup());
}

void TestCalcEdit::readingRules_data() {
    // The separator is a column of its own, handed straight to readCalcText, so both conventions
    // are tested whatever the system locale is.
    QTest::addColumn<QString>("group");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    struct Common {
        const char* what;
        const char* text;
        double value;
    };
    // These texts hold neither a comma nor a dot, so they must read the same under both
    // conventions. Reading is all or nothing: "12abc" gives 0, not 12, and a number too large for
    // a double gives 0 as well, not infinity.
    const Common common[] = {
        {"whole number", "200", 200.0},
        {"empty reads 0", "", 0.0},
        {"blank reads 0", "   ", 0.0},
        {"letters read 0", "abc", 0.0},
        {"number with letters reads 0", "12abc", 0.0},
        {"negative", "-35", -35.0},
        {"plus sign", "+35", 35.0},
        {"surrounding spaces", " 7 ", 7.0},
        {"exponent", "1e3", 1000.0},
        {"infinity reads 0", "inf", 0.0},
        {"not a number reads 0", "nan", 0.0},
        {"beyond double reads 0", "1e999", 0.0},
        {"lone sign reads 0", "-", 0.0},
    };
    for (const char* group : {",", "."}) {
        // The prefix keeps row names distinct, since each common case is added twice.
        const char* name = group[0] == ',' ? "comma groups" : "dot groups";
        for (const Common& c : common)
            QTest::addRow("%s: %s", name, c.what) << QString::fromLatin1(group) << QString::fromLatin1(c.text) << c.value;
    }
    // The group separator is dropped; the other of "." and "," is the
    // decimal point.
    QTest::newRow("comma groups: thousands") << "," << "1,000" << 1000.0;
    QTest::newRow("comma groups: dot is decimal") << "," << "100.5" << 100.5;
    QTest::newRow("comma groups: both") << "," << "1,000.25" << 1000.25;
    // Separators are removed wherever they stand, without a check for groups of three: "1,0,0"
    // becomes "100".
    QTest::newRow("comma groups: misplaced groups ignored") << "," << "1,0,0" << 100.0;
    QTest::newRow("comma groups: two decimal points read 0") << "," << "1.2.3" << 0.0;
    QTest::newRow("dot groups: thousands") << "." << "1.000" << 1000.0;
    QTest::newRow("dot groups: comma is decimal") << "." << "100,5" << 100.5;
    QTest::newRow("dot groups: both") << "." << "1.000,25" << 1000.25;
    // With dot groups both commas are decimal points, which makes the text unreadable; with comma
    // groups the same text would be 123.
    QTest::newRow("dot groups: two decimal commas read 0") << "." << "1,2,3" << 0.0;
    QTest::newRow("space groups: either mark is decimal") << "\u00a0" << "1\u00a0000,5" << 1000.5;
    QTest::newRow("space groups: dot decimal") << "\u00a0" << "99.99" << 99.99;
}

void TestCalcEdit::readingRules() {
    QFETCH(QString, group);
    QFETCH(QString, text);
    QFETCH(double, value);
    QCOMPARE(readCalcText(text, group), value);
}

void TestCalcEdit::readingInSystemLocale() {
    CalcEdit edit;
    // With comma groups this is "1,234.5", with dot groups "1.234,5".
    edit.setText(QStringLiteral("1") + groupSeparator() + QStringLiteral("234") + decimalPoint() + QStringLiteral("5"));
    QCOMPARE(edit.value(), 1234.5);
    edit.setText(QStringLiteral("0") + decimalPoint() + QStringLiteral("5"));
    QCOMPARE(edit.value(), 0.5);
}

void TestCalcEdit::systemLocaleIsAsAsked() {
    // Set by otherLocales() for the copy of this test it starts.
    const QByteArray expected = qgetenv("VELKORAN_EXPECT_GROUP");
    // In an ordinary run the variable is unset, and there is no particular separator to expect.
    if (expected.isEmpty())
        QSKIP("runs only inside otherLocales()");
    QCOMPARE(groupSeparator(), QString::fromUtf8(expected));
}

void TestCalcEdit::otherLocales_data() {
    QTest::addColumn<QByteArray>("locale");
    QTest::addColumn<QByteArray>("group");
    QTest::newRow("dot as group separator (German)") << QByteArray("de_DE.UTF-8") << QByteArray(".");
    QTest::newRow("comma as group separator (US English)") << QByteArray("en_US.UTF-8") << QByteArray(",");
}

void TestCalcEdit::otherLocales() {
    // Qt reads the system locale once, from the environment, so the
    // field's own reading and writing are checked in a copy of this test
    // started under another locale.
#ifdef _WIN32
    QSKIP("Windows takes the system locale from the user's settings, not from the environment");
#endif
    // Keeps a copy from starting further copies if this test is run with the variable already set.
    if (!qgetenv("VELKORAN_EXPECT_GROUP").isEmpty())
        QSKIP("already inside a copy");
    QFETCH(QByteArray, locale);
    QFETCH(QByteArray, group);
    QProcess copy;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // LC_ALL takes precedence over LANG and the single LC_ variables, so it settles the locale
    // whatever else the environment holds.
    environment.insert(QStringLiteral("LC_ALL"), QString::fromLatin1(locale));
    environment.insert(QStringLiteral("VELKORAN_EXPECT_GROUP"), QString::fromUtf8(group));
    // The copy opens windows too; the offscreen platform lets it do so without a display.
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    // Environment and channel mode have to be set before start(), since a running process no
    // longer picks them up.
    copy.setProcessEnvironment(environment);
    copy.setProcessChannelMode(QProcess::MergedChannels);
    // Starts this same executable. Qt Test takes the names as the tests to run, so the copy is
    // limited to those that depend on the locale.
    copy.start(QCoreApplication::applicationFilePath(),
               {QStringLiteral("systemLocaleIsAsAsked"), QStringLiteral("readingInSystemLocale"),
                QStringLiteral("limitsWhenRead"), QStringLiteral("setValueReadsBack"),
                QStringLiteral("calculatorByKeyboard"), QStringLiteral("calculatorShowsFieldsDecimalPoint")});
    // False after 60 seconds without an end, so a copy that hangs fails the test instead of
    // blocking it for good.
    QVERIFY(copy.waitForFinished(60000));
    const QByteArray output = copy.readAll();
    QVERIFY2(copy.exitStatus() == QProcess::NormalExit && copy.exitCode() == 0, output.constData());
    // Exit code 0 is not enough, because skipped tests give it too. Only the PASS line proves that
    // the copy saw the expected separator.
    QVERIFY2(output.contains("PASS   : TestCalcEdit::systemLocaleIsAsAsked()"), output.constData());
    QVERIFY2(output.contains("PASS   : TestCalcEdit::calculatorShowsFieldsDecimalPoint()"),
             output.constData());
}

void TestCalcEdit::limitsWhenRead_data() {
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");

    QTest::newRow("budget inside") << 0.0 << 1e16 << "200" << 200.0;
    QTest::newRow("budget below 0 reads 0") << 0.0 << 1e16 << "-5" << 0.0;
    QTest::newRow("budget above 1e16 reads 1e16") << 0.0 << 1e16 << "2e16" << 1e16;
    QTest::newRow("budget unreadable reads 0") << 0.0 << 1e16 << "x" << 0.0;
    // With both limits at 0 there is no limiting at all, so -5 stays -5; in the budget rows the
    // same minimum of 0 turns it into 0 because a maximum is set.
    QTest::newRow("duplicates unlimited, negative") << 0.0 << 0.0 << "-5" << -5.0;
    QTest::newRow("duplicates unlimited, fraction") << 0.0 << 0.0 << "0" + decimalPoint() + "5" << 0.5;
    QTest::newRow("duplicates unlimited, large") << 0.0 << 0.0 << "3e20" << 3e20;
    // A minimum other than 0 holds even when the maximum is 0: -3 is raised to 10.
    QTest::newRow("lower limit only") << 10.0 << 0.0 << "-3" << 10.0;
    // The text first reads as 0, and the minimum then raises that to 10.
    QTest::newRow("unreadable text is limited too") << 10.0 << 20.0 << "?" << 10.0;
}

void TestCalcEdit::limitsWhenRead() {
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(QString, text);
    QFETCH(double, value);
    CalcEdit edit;
    edit.setMinValue(minValue);
    edit.setMaxValue(maxValue);
    edit.setText(text);
    QCOMPARE(edit.value(), value);
    // Reading changes nothing on the screen.
    QCOMPARE(edit.text(), text);
}

void TestCalcEdit::setValueReadsBack_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("budget default") << 200.0 << "200";
    QTest::newRow("duplicate default") << 1.0 << "1";
    QTest::newRow("fraction") << 100.5 << "100" + decimalPoint() + "5";
    QTest::newRow("negative") << -2.0 << "-2";
    // Large values are written with an exponent, so reading has to accept the form "1e+16", plus
    // sign included.
    QTest::newRow("upper budget limit") << 1e16 << "1e+16";
}

void TestCalcEdit::setValueReadsBack() {
    QFETCH(double, value);
    QFETCH(QString, text);
    CalcEdit edit;
    edit.setValue(value);
    // The text shows that the right decimal point was written, the value that the field can read
    // its own writing.
    QCOMPARE(edit.text(), text);
    QCOMPARE(edit.value(), value);
}

void TestCalcEdit::calculatorByMouse() {
    CalcEdit edit;
    edit.setValue(200);
    edit.show();
    // The window must be on the screen before mouse and key events are sent to it.
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    QTest::mouseClick(edit.calculatorButton(), Qt::LeftButton);
    CalculatorPopup* popup = edit.popup();
    QVERIFY(popup);
    QVERIFY(popup->isVisible());
    QCOMPARE(popup->displayText(), QStringLiteral("200"));

    // The captions are the multiplication sign and the true minus sign, not the letter x and the
    // hyphen. The keys continue from the 200 taken from the field: 200 × 3 - 10.
    for (const QString& key : {QStringLiteral("\u00d7"), QStringLiteral("3"), QStringLiteral("\u2212"),
                              QStringLiteral("1"), QStringLiteral("0")}) {
        QPushButton* button = popup->button(key);
        QVERIFY2(button, qPrintable(key));
        QTest::mouseClick(button, Qt::LeftButton);
    }
    // The display shows the number being entered, not the running result of 600.
    QCOMPARE(popup->displayText(), QStringLiteral("10"));
    QCOMPARE(edit.text(), QStringLiteral("200")); // nothing taken yet
    // OK completes the pending subtraction before the result goes into the field: 600 - 10 = 590.
    QTest::mouseClick(popup->button(QStringLiteral("OK")), Qt::LeftButton);
    QVERIFY(!popup->isVisible());
    QCOMPARE(edit.value(), 590.0);
}

void TestCalcEdit::calculatorByKeyboard() {
    CalcEdit edit;
    edit.setValue(200);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.lineEdit()->setFocus();
    // Alt+Down opens the calculator from the text field, without the button.
    QTest::keyClick(edit.lineEdit(), Qt::Key_Down, Qt::AltModifier);
    CalculatorPopup* popup = edit.popup();
    QVERIFY(popup && popup->isVisible());
    // The first key is an operator, so the field's 200 is the left operand: 200 / 8 = 25.
    QTest::keyClicks(popup, QStringLiteral("/8"));
    QTest::keyClick(popup, Qt::Key_Return);
    QVERIFY(!popup->isVisible());
    QCOMPARE(edit.value(), 25.0);

    // A fraction goes into the field with the decimal point it reads.
    edit.showCalculator();
    // The pointer from the first opening is used again: reopening shows the same popup, now
    // starting from 25.
    QTest::keyClicks(popup, QStringLiteral("/3"));
    QTest::keyClick(popup, Qt::Key_Enter);
    // QCOMPARE allows doubles a small relative difference, so a quotient that loses its last
    // digits as text still matches.
    QCOMPARE(edit.value(), 25.0 / 3);
}

void TestCalcEdit::calculatorShowsFieldsDecimalPoint() {
    // The calculator reads like the field it drops down from: "250,5" in
    // both under a German locale, "250.5" in both under an English one.
    CalcEdit edit;
    edit.setValue(250.5);
    QCOMPARE(edit.text(), "250" + decimalPoint() + "5");
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.showCalculator();
    CalculatorPopup* popup = edit.popup();
    QCOMPARE(popup->displayText(), edit.text());
    QPushButton* point = popup->button(decimalPoint());
    QVERIFY(point != nullptr);
    // The calculator has a key for one decimal mark only; asking for the other gives null.
    QVERIFY(popup->button(decimalPoint() == "." ? QStringLiteral(",") : QStringLiteral(".")) == nullptr);

    // Its key and either key on the keyboard enter the same decimal point.
    QTest::keyClicks(popup, QStringLiteral("+1"));
    QTest::mouseClick(point, Qt::LeftButton);
    QTest::keyClicks(popup, QStringLiteral("25"));
    QCOMPARE(popup->displayText(), "1" + decimalPoint() + "25");
    // Both marks are typed on purpose, and each must act as the decimal point. The sum is 250.5 +
    // 1.25 + 0.25 + 0.5 = 252.5.
    QTest::keyClicks(popup, QStringLiteral("+0,25+0.5"));
    QCOMPARE(popup->displayText(), "0" + decimalPoint() + "5");
    QTest::keyClick(popup, Qt::Key_Return);
    QCOMPARE(edit.value(), 252.5);
    QCOMPARE(edit.text(), "252" + decimalPoint() + "5");
}

void TestCalcEdit::calculatorEscapeLeavesField() {
    CalcEdit edit;
    edit.setValue(1);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.showCalculator();
    QTest::keyClicks(edit.popup(), QStringLiteral("99"));
    QTest::keyClick(edit.popup(), Qt::Key_Escape);
    QVERIFY(!edit.popup()->isVisible());
    QCOMPARE(edit.text(), QStringLiteral("1"));

    // The next opening starts from the field again.
    edit.showCalculator();
    // The 99 typed before Escape must be gone from the display as well.
    QCOMPARE(edit.popup()->displayText(), QStringLiteral("1"));
    edit.popup()->close();
}

void TestCalcEdit::calculatorErrorLeavesField() {
    CalcEdit edit;
    edit.setValue(7);
    edit.show();
    QVERIFY(QTest::qWaitForWindowExposed(&edit));
    edit.showCalculator();
    QTest::keyClicks(edit.popup(), QStringLiteral("/0"));
    QTest::keyClick(edit.popup(), Qt::Key_Return);
    // Return closes the calculator only when there is a result to take. After a division by zero
    // it stays open and shows the error, so the test has to close it itself.
    QVERIFY(edit.popup()->isVisible());
    QCOMPARE(edit.popup()->displayText(), QStringLiteral("Error"));
    QCOMPARE(edit.text(), QStringLiteral("7"));
    edit.popup()->close();
}

void TestCalcEdit::calculatorDropsBelowField() {
    // The offscreen platform gives even popups a small frame, so positions
    // are compared within its width.
    const int slack = 2;
    QWidget window;
    // The window is the parent and deletes the field when it goes out of scope.
    auto* edit = new CalcEdit(&window);
    edit->setGeometry(112, 16, 97, 21);
    window.resize(300, 300);
    window.move(0, 0);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    edit->showCalculator();
    // The point just under the field's lower left corner, in screen coordinates, where the popup's
    // own corner belongs.
    const QPoint below = edit->mapToGlobal(QPoint(0, edit->height()));
    QVERIFY(qAbs(edit->popup()->pos().x() - below.x()) <= slack);
    QVERIFY(qAbs(edit->popup()->pos().y() - below.y()) <= slack);
    edit->popup()->close();

    // Near the bottom of the screen it opens above the field instead.
    const QRect available = window.screen()->availableGeometry();
    // The field ends 16 + 21 = 37 pixels below the window's top, which leaves about 23 pixels of
    // screen beneath it, too few for the calculator.
    window.move(0, available.bottom() - 60);
    // Runs the event loop briefly so that the move has taken effect before the popup works out its
    // place.
    QTest::qWait(10);
    edit->showCalculator();
    const int fieldTop = edit->mapToGlobal(QPoint(0, 0)).y();
    QVERIFY(edit->popup()->frameGeometry().bottom() <= fieldTop + slack);
    // Opening upwards must not push the calculator past the top of the screen.
    QVERIFY(edit->popup()->frameGeometry().top() >= available.top());
    edit->popup()->close();
}

void TestCalcEdit::calculatorButtonTogglesPopup() {
    QWidget window;
    auto* edit = new CalcEdit(&window);
    edit->setGeometry(10, 10, 97, 21);
    window.resize(200, 200);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(edit->calculatorButton(), Qt::LeftButton);
    QVERIFY(edit->popup() && edit->popup()->isVisible());
    // A second click on the button, outside the open calculator, closes it
    // and does not open it again.
    QTest::mouseClick(edit->calculatorButton(), Qt::LeftButton);
    // Closing may take a turn of the event loop, so this checks repeatedly until the popup is
    // hidden or the time runs out.
    QTRY_VERIFY(!edit->popup()->isVisible());
    // The second look after a pause catches a popup that closes on the click and is then opened
    // again by the same click reaching the button.
    QTest::qWait(20);
    QVERIFY(!edit->popup()->isVisible());
}

QTEST_MAIN(TestCalcEdit)
#include "tst_calcedit.moc"
