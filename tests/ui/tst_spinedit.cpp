/*
 * Checks a spin field's text and number against what a user or the program does to it. The text is
 * the state: value() reads it without applying limits, while setValue(), a changed limit, a step
 * and leaving the field write it back within them. The changed signal follows the text, so writing
 * the same text again reports nothing. Tests that type or click use a SpinWindow, which must be
 * ready before input is sent; the others use a bare SpinEdit. Where a text must stay as given, the
 * limits are set before it.
 */
#include "ui/spinedit.h"

#include <QApplication>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

// A shown window holding a spin field and a second field to move the focus
// to, as in the filter box.
struct SpinWindow {
    // The layout makes both fields children of this window, which deletes them when it is
    // destroyed. That is why they are made with new and not deleted here.
    QWidget window;
    SpinEdit* spin;
    QLineEdit* other;

    SpinWindow() : spin(new SpinEdit), other(new QLineEdit) {
        auto* layout = new QVBoxLayout(&window);
        layout->addWidget(spin);
        layout->addWidget(other);
        spin->setFixedSize(49, 21);
        window.show();
        window.activateWindow();
    }

    // Activation is only requested in the constructor and comes later; this waits for it and gives
    // false on a timeout. In an inactive window setFocus brings no focus events, so leave() would
    // correct nothing.
    bool ready() { return QTest::qWaitForWindowActive(&window); }

    // Clicks into the field and selects its text, as a user replacing it.
    void enter() {
        // The click clears any selection, so the text is selected after it. The next key then
        // replaces the old text instead of adding to it.
        QTest::mouseClick(spin->lineEdit(), Qt::LeftButton);
        spin->lineEdit()->setFocus(Qt::MouseFocusReason);
        spin->lineEdit()->selectAll();
    }

    // The tab reason counts as leaving the field, unlike an opening menu or a switch of window, so
    // the text is corrected here.
    void leave() { other->setFocus(Qt::TabFocusReason); }
};

class TestSpinEdit : public QObject {
    Q_OBJECT
private slots:
    void startsAtZero();
    void reading_data();
    void reading();
    void setValueLimits_data();
    void setValueLimits();
    void typing_data();
    void typing();
    void typedSequenceReportsEachKey();
    void typedAboveLimitIsCorrectedOnLeaving();
    void emptiedFieldReadsLowerLimit();
    void leavingNormalisesText();
    void withoutLimitsTypedValuesStay();
    void focusLossThatIsNoLeaving_data();
    void focusLossThatIsNoLeaving();
    void stepping_data();
    void stepping();
    void upButtonAtUpperLimitDoesNothing();
    void changingLimitSetsValueAgain();
    void headerOnlyCatalogueLimits();
    void sameTextReportsNothing();
};

void TestSpinEdit::startsAtZero() {
    SpinEdit spin;
    QCOMPARE(spin.text(), QStringLiteral("0"));
    QCOMPARE(spin.value(), 0);
    QCOMPARE(spin.minValue(), 0.0);
    QCOMPARE(spin.maxValue(), 0.0);
    QVERIFY(spin.upButton() && spin.downButton());
    QCOMPARE(spin.upButton()->focusPolicy(), Qt::NoFocus);
}

// value() takes an optional sign and digits that fit 32 bits; for other text it gives the lower
// limit rounded to a whole number. A readable number is not limited: 1 stays 1 under a lower limit
// of 5, because typing 15 passes through it.
void TestSpinEdit::reading_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("minValue");
    QTest::addColumn<int>("value");

    QTest::newRow("plain number") << "15" << 5.0 << 15;
    QTest::newRow("below the lower limit is not limited") << "1" << 5.0 << 1;
    QTest::newRow("above the upper limit is not limited") << "99" << 5.0 << 99;
    QTest::newRow("leading zeros") << "007" << 0.0 << 7;
    QTest::newRow("plus sign") << "+12" << 0.0 << 12;
    QTest::newRow("minus sign") << "-12" << 0.0 << -12;
    QTest::newRow("largest 32-bit") << "2147483647" << 5.0 << 2147483647;
    QTest::newRow("smallest 32-bit") << "-2147483648" << 5.0 << int(-2147483647 - 1);
    QTest::newRow("beyond 32 bits reads min") << "2147483648" << 5.0 << 5;
    QTest::newRow("below 32 bits reads min") << "-2147483649" << 5.0 << 5;
    QTest::newRow("empty reads min") << "" << 7.0 << 7;
    QTest::newRow("lone plus reads min") << "+" << 7.0 << 7;
    QTest::newRow("lone minus reads min") << "-" << 7.0 << 7;
    QTest::newRow("sign after digit reads min") << "1-" << 7.0 << 7;
    QTest::newRow("two signs read min") << "--1" << 7.0 << 7;
    QTest::newRow("space reads min") << " 1" << 7.0 << 7;
    QTest::newRow("decimal reads min") << "1.5" << 7.0 << 7;
    // Halves go to the even neighbour: 2.5 gives 2 and 3.5 gives 4, where rounding halves up would
    // give 3 and 4.
    QTest::newRow("min rounds half to even, down") << "" << 2.5 << 2;
    QTest::newRow("min rounds half to even, up") << "" << 3.5 << 4;
    QTest::newRow("min rounds to nearest") << "" << 2.6 << 3;
    QTest::newRow("negative min rounds") << "x" << -2.5 << -2;
}

void TestSpinEdit::reading() {
    QFETCH(QString, text);
    QFETCH(double, minValue);
    QFETCH(int, value);
    SpinEdit spin;
    // The limit has to go first. Set afterwards, it would read the text and write it back limited:
    // with the upper limit still 0, 15 would turn into 0.
    spin.setMinValue(minValue);
    // Text put in directly, as a paste would, so no limit acts on it.
    spin.lineEdit()->setText(text);
    QCOMPARE(spin.value(), value);
}

// The rows fit one order of checks. With both limits 0 nothing is limited; otherwise a number
// above the upper limit becomes that limit, and only one that is not above it is compared with the
// lower. With the limits crossed at 30 and 5, 10 is above 5 and gives 5, while 5 is not above 5
// but below 30 and gives 30.
void TestSpinEdit::setValueLimits_data() {
    QTest::addColumn<double>("minValue");
    QTest::addColumn<double>("maxValue");
    QTest::addColumn<qint64>("requested");
    QTest::addColumn<QString>("text");

    QTest::newRow("no limits, negative") << 0.0 << 0.0 << qint64(-40) << "-40";
    QTest::newRow("no limits, large") << 0.0 << 0.0 << qint64(5000000000) << "5000000000";
    QTest::newRow("inside") << 5.0 << 30.0 << qint64(17) << "17";
    QTest::newRow("at lower limit") << 5.0 << 30.0 << qint64(5) << "5";
    QTest::newRow("at upper limit") << 5.0 << 30.0 << qint64(30) << "30";
    QTest::newRow("below lower") << 5.0 << 30.0 << qint64(3) << "5";
    QTest::newRow("above upper") << 5.0 << 30.0 << qint64(99) << "30";
    QTest::newRow("crossed, above upper") << 30.0 << 5.0 << qint64(40) << "5";
    QTest::newRow("crossed, between") << 30.0 << 5.0 << qint64(10) << "5";
    QTest::newRow("crossed, at upper") << 30.0 << 5.0 << qint64(5) << "30";
    QTest::newRow("crossed, below both") << 30.0 << 5.0 << qint64(2) << "30";
    // An upper limit left at 0 is a real limit once the lower one is set: 7 is above 0 and gives
    // 0, while -3 is below 5 and gives 5.
    QTest::newRow("only lower set, above it") << 5.0 << 0.0 << qint64(7) << "0";
    QTest::newRow("only lower set, below it") << 5.0 << 0.0 << qint64(-3) << "5";
    QTest::newRow("only lower set, between 0 and it") << 5.0 << 0.0 << qint64(3) << "0";
    QTest::newRow("only upper set, negative") << 0.0 << 30.0 << qint64(-3) << "0";
    QTest::newRow("negative limits") << -10.0 << -2.0 << qint64(0) << "-2";
}

void TestSpinEdit::setValueLimits() {
    QFETCH(double, minValue);
    QFETCH(double, maxValue);
    QFETCH(qint64, requested);
    QFETCH(QString, text);
    SpinEdit spin;
    spin.setMinValue(minValue);
    spin.setMaxValue(maxValue);
    spin.setValue(requested);
    QCOMPARE(spin.text(), text);
}

// Keys are judged one character at a time, not by the text they build. So "+-1" can be typed,
// though value() cannot read it and gives the lower limit.
void TestSpinEdit::typing_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("text");

    QTest::newRow("digits") << "123" << "123";
    QTest::newRow("signs") << "+-1" << "+-1";
    QTest::newRow("letters refused") << "1a2b" << "12";
    QTest::newRow("decimal point refused") << "1.5" << "15";
    QTest::newRow("comma refused") << "1,5" << "15";
    QTest::newRow("space refused") << "1 5" << "15";
    QTest::newRow("other symbols refused") << "$1F*" << "1";
}

void TestSpinEdit::typing() {
    QFETCH(QString, keys);
    QFETCH(QString, text);
    SpinWindow w;
    QVERIFY(w.ready());
    w.enter();
    QTest::keyClicks(w.spin->lineEdit(), keys);
    QCOMPARE(w.spin->text(), text);

    // Backspace is a control key and passes.
    QTest::keyClick(w.spin->lineEdit(), Qt::Key_Backspace);
    QCOMPARE(w.spin->text(), text.chopped(1));
}

void TestSpinEdit::typedSequenceReportsEachKey() {
    SpinWindow w;
    QVERIFY(w.ready());
    w.spin->setMinValue(5);
    w.spin->setMaxValue(30);
    // Set before the signal is connected, so that only keystrokes are reported.
    w.spin->setValue(30);

    QList<int> reported;
    connect(w.spin, &SpinEdit::changed, w.spin, [&] { reported.append(w.spin->value()); });
    w.enter();
    QTest::keyClick(w.spin->lineEdit(), Qt::Key_1);
    QTest::keyClick(w.spin->lineEdit(), Qt::Key_5);
    // 1 is below the limit of 5 and still reported as 1. Corrected at once it would turn into 5,
    // and 15 could not be typed.
    QCOMPARE(reported, (QList<int>{1, 15}));

    w.leave();
    QVERIFY(!w.spin->lineEdit()->hasFocus());
    QCOMPARE(w.spin->text(), QStringLiteral("15"));
    QCOMPARE(reported.size(), 2);
}

void TestSpinEdit::typedAboveLimitIsCorrectedOnLeaving() {
    SpinWindow w;
    QVERIFY(w.ready());
    w.spin->setMinValue(5);
    w.spin->setMaxValue(30);
    w.spin->setValue(30);

    QList<int> reported;
    connect(w.spin, &SpinEdit::changed, w.spin, [&] { reported.append(w.spin->value()); });
    w.enter();
    QTest::keyClicks(w.spin->lineEdit(), QStringLiteral("99"));
    QCOMPARE(reported, (QList<int>{9, 99}));
    w.leave();
    QCOMPARE(w.spin->text(), QStringLiteral("30"));
    // The correction on leaving changes the text from 99 to 30, so it is reported like a
    // keystroke.
    QCOMPARE(reported, (QList<int>{9, 99, 30}));
}

// The text is selected, so one Delete empties it and gives the first report. The field stays empty
// while value() reads 5; leaving writes that 5 as text, which is the second.
void TestSpinEdit::emptiedFieldReadsLowerLimit() {
    SpinWindow w;
    QVERIFY(w.ready());
    w.spin->setMinValue(5);
    w.spin->setMaxValue(30);
    w.spin->setValue(30);
    QSignalSpy changed(w.spin, &SpinEdit::changed);

    w.enter();
    QTest::keyClick(w.spin->lineEdit(), Qt::Key_Delete);
    QCOMPARE(w.spin->text(), QString());
    QCOMPARE(w.spin->value(), 5);
    QCOMPARE(changed.size(), 1);

    w.leave();
    QCOMPARE(w.spin->text(), QStringLiteral("5"));
    QCOMPARE(changed.size(), 2);
}

// Leaving writes the number back as plain text. That is reported although value() is 7 before and
// after, so a report does not prove that the number changed.
void TestSpinEdit::leavingNormalisesText() {
    SpinWindow w;
    QVERIFY(w.ready());
    w.enter();
    QTest::keyClicks(w.spin->lineEdit(), QStringLiteral("007"));
    QSignalSpy changed(w.spin, &SpinEdit::changed);
    w.leave();
    QCOMPARE(w.spin->text(), QStringLiteral("7"));
    QCOMPARE(changed.size(), 1);
}

void TestSpinEdit::withoutLimitsTypedValuesStay() {
    SpinWindow w;
    QVERIFY(w.ready());
    w.enter();
    QTest::keyClicks(w.spin->lineEdit(), QStringLiteral("-40"));
    w.leave();
    QCOMPARE(w.spin->text(), QStringLiteral("-40"));
    QCOMPARE(w.spin->value(), -40);
}

// The reason of the focus loss decides. With a menu open or another window in front the user may
// still be in the middle of a number, so 99 stays as typed.
void TestSpinEdit::focusLossThatIsNoLeaving_data() {
    QTest::addColumn<int>("reason");
    QTest::addColumn<QString>("text");
    QTest::newRow("tab to the next control corrects") << int(Qt::TabFocusReason) << "30";
    QTest::newRow("click on another control corrects") << int(Qt::MouseFocusReason) << "30";
    QTest::newRow("context menu opening does not") << int(Qt::PopupFocusReason) << "99";
    QTest::newRow("switching to another window does not") << int(Qt::ActiveWindowFocusReason) << "99";
}

void TestSpinEdit::focusLossThatIsNoLeaving() {
    QFETCH(int, reason);
    QFETCH(QString, text);
    SpinEdit spin;
    spin.setMinValue(5);
    spin.setMaxValue(30);
    // Set after the limits, as a limit set later would turn 99 into 30 before the event arrives.
    spin.lineEdit()->setText(QStringLiteral("99"));
    // The focus-out event as the window system sends it for each cause.
    QFocusEvent focusOut(QEvent::FocusOut, Qt::FocusReason(reason));
    QApplication::sendEvent(spin.lineEdit(), &focusOut);
    QCOMPARE(spin.text(), text);
}

// A step reads value(), adds or takes 1 and sets the result within 5 to 30. From 1, up gives 2 and
// so 5; from 99, down gives 98 and so 30; "+" reads as 5, so up gives 6. Where the text ends as it
// began, nothing is reported.
void TestSpinEdit::stepping_data() {
    QTest::addColumn<QString>("start");
    QTest::addColumn<int>("how"); // 0 up button, 1 down button, 2 Up key, 3 Down key
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("reports");

    QTest::newRow("up button") << "10" << 0 << "11" << 1;
    QTest::newRow("down button") << "10" << 1 << "9" << 1;
    QTest::newRow("up key") << "10" << 2 << "11" << 1;
    QTest::newRow("down key") << "10" << 3 << "9" << 1;
    QTest::newRow("up from below the lower limit") << "1" << 0 << "5" << 1;
    QTest::newRow("down from above the upper limit") << "99" << 1 << "30" << 1;
    QTest::newRow("down at the lower limit") << "5" << 3 << "5" << 0;
    QTest::newRow("up at the upper limit by key") << "30" << 2 << "30" << 0;
    QTest::newRow("up from unreadable text reads min") << "+" << 0 << "6" << 1;
}

void TestSpinEdit::stepping() {
    QFETCH(QString, start);
    QFETCH(int, how);
    QFETCH(QString, text);
    QFETCH(int, reports);
    SpinWindow w;
    QVERIFY(w.ready());
    w.spin->setMinValue(5);
    w.spin->setMaxValue(30);
    w.enter();
    w.spin->lineEdit()->setText(start);
    QSignalSpy changed(w.spin, &SpinEdit::changed);
    switch (how) {
    case 0: QTest::mouseClick(w.spin->upButton(), Qt::LeftButton); break;
    case 1: QTest::mouseClick(w.spin->downButton(), Qt::LeftButton); break;
    case 2: QTest::keyClick(w.spin->lineEdit(), Qt::Key_Up); break;
    default: QTest::keyClick(w.spin->lineEdit(), Qt::Key_Down); break;
    }
    QCOMPARE(w.spin->text(), text);
    QCOMPARE(changed.size(), reports);
}

void TestSpinEdit::upButtonAtUpperLimitDoesNothing() {
    SpinWindow w;
    QVERIFY(w.ready());
    w.spin->setMinValue(5);
    w.spin->setMaxValue(30);
    w.spin->setValue(30);
    QSignalSpy changed(w.spin, &SpinEdit::changed);
    QTest::mouseClick(w.spin->upButton(), Qt::LeftButton);
    QCOMPARE(w.spin->text(), QStringLiteral("30"));
    QCOMPARE(changed.size(), 0);
    // The button takes no focus away from wherever it was.
    QVERIFY(!w.spin->upButton()->hasFocus());
}

// A new limit is stored first, then the text is read and set again. The order shows with "abc":
// read before the limit was stored, it would give the old lower limit 5, not 2.
void TestSpinEdit::changingLimitSetsValueAgain() {
    SpinEdit spin;
    spin.lineEdit()->setText(QStringLiteral("3"));
    QSignalSpy changed(&spin, &SpinEdit::changed);
    spin.setMaxValue(30); // 3 lies inside 0..30 and stays
    QCOMPARE(spin.text(), QStringLiteral("3"));
    QCOMPARE(changed.size(), 0);
    spin.setMinValue(5); // 3 is below: the field shows 5
    QCOMPARE(spin.text(), QStringLiteral("5"));
    QCOMPARE(changed.size(), 1);

    spin.lineEdit()->setText(QStringLiteral("007"));
    changed.clear();
    spin.setMaxValue(6); // the value read, 7, set again under the new limit
    QCOMPARE(spin.text(), QStringLiteral("6"));
    QCOMPARE(changed.size(), 1);

    spin.lineEdit()->setText(QStringLiteral("abc"));
    spin.setMinValue(2); // unreadable text reads as the new lower limit
    QCOMPARE(spin.text(), QStringLiteral("2"));

    // A limit set to the value it has is no change and sets nothing.
    spin.lineEdit()->setText(QStringLiteral("099"));
    changed.clear();
    spin.setMinValue(2);
    spin.setMaxValue(6);
    // 99 is above the limit of 6, so setting it again would have shown 6; the untouched text
    // proves that nothing was set.
    QCOMPARE(spin.text(), QStringLiteral("099"));
    QCOMPARE(changed.size(), 0);
}

// Crossed limits turn the two results round. setMinValue makes the starting 0 into 10000,
// setMaxValue(0) is no change, and setValue decides: 10000 is above the upper limit 0 and gives 0.
void TestSpinEdit::headerOnlyCatalogueLimits() {
    // A catalogue without ships gives lowest cost 10000 and highest 0; the
    // loader sets the lower limit, the upper limit, then the value.
    SpinEdit lowest;
    lowest.setMinValue(10000);
    lowest.setMaxValue(0);
    lowest.setValue(10000);
    QCOMPARE(lowest.text(), QStringLiteral("0"));

    SpinEdit highest;
    highest.setMinValue(10000);
    highest.setMaxValue(0);
    // 0 is not above the upper limit of 0 but is below 10000, so the lower limit wins.
    highest.setValue(0);
    QCOMPARE(highest.text(), QStringLiteral("10000"));
}

// A new field shows 0 already, and the second 12 changes no text, so only the first 12 is
// reported. A listener that sets the same value again therefore causes no further signal.
void TestSpinEdit::sameTextReportsNothing() {
    SpinEdit spin;
    QSignalSpy changed(&spin, &SpinEdit::changed);
    spin.setValue(0);
    QCOMPARE(changed.size(), 0);
    spin.setValue(12);
    spin.setValue(12);
    QCOMPARE(changed.size(), 1);
}

QTEST_MAIN(TestSpinEdit)
#include "tst_spinedit.moc"
