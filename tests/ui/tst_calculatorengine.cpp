/*
 * Tests the calculator engine by typing key strings into it and checking what it shows and what
 * number it holds. press() turns the characters into engine calls, so a data row such as "2+3*4="
 * reads as a user would type it. QTest runs a _data method first and then the test of the same
 * name once per row, which starts a new engine and fetches the columns by name and type. In keys()
 * the display and the value are checked apart, because the display is a rounded text while the
 * value keeps the full double.
 */
#include "ui/calculatorengine.h"

#include <QTest>

// Key strokes as a string: digits, ".", "+", "-", "*", "/", "=", "C" clear,
// "E" clear entry, "S" sign, "<" backspace.
static void press(CalculatorEngine& engine, const QString& keys) {
    using Op = CalculatorEngine::Operation;
    // The keys go in strictly from left to right, since the engine keeps its state between them.
    // QFAIL returns from this helper only: the rest of the string is dropped and the calling test
    // runs on, already marked as failed.
    for (const QChar key : keys) {
        if (key.isDigit())
            engine.inputDigit(key.digitValue());
        else if (key == u'.')
            engine.inputDecimalPoint();
        else if (key == u'+')
            engine.setOperation(Op::Add);
        else if (key == u'-')
            engine.setOperation(Op::Subtract);
        else if (key == u'*')
            engine.setOperation(Op::Multiply);
        else if (key == u'/')
            engine.setOperation(Op::Divide);
        else if (key == u'=')
            engine.equals();
        else if (key == u'C')
            engine.clear();
        else if (key == u'E')
            engine.clearEntry();
        else if (key == u'S')
            engine.toggleSign();
        else if (key == u'<')
            engine.backspace();
        else
            QFAIL(qPrintable(QStringLiteral("unknown key %1").arg(key)));
    }
}

class TestCalculatorEngine : public QObject {
    Q_OBJECT
private slots:
    void keys_data();
    void keys();
    void startsFromValue_data();
    void startsFromValue();
    void errorsClearOnNextEntry();
    void entryLengthIsCapped();
    void format_data();
    void format();
};

void TestCalculatorEngine::keys_data() {
    QTest::addColumn<QString>("keys");
    QTest::addColumn<QString>("display");
    QTest::addColumn<double>("value");

    QTest::newRow("fresh engine shows 0") << "" << "0" << 0.0;
    QTest::newRow("digits build a number") << "120" << "120" << 120.0;
    QTest::newRow("leading zeros are dropped") << "007" << "7" << 7.0;
    QTest::newRow("addition") << "12+30=" << "42" << 42.0;
    QTest::newRow("subtraction below zero") << "5-8=" << "-3" << -3.0;
    QTest::newRow("multiplication") << "25*4=" << "100" << 100.0;
    QTest::newRow("division with a fraction") << "7/2=" << "3.5" << 3.5;
    // There is no operator precedence: (2+3)*4 gives 20, where precedence would give 14.
    QTest::newRow("immediate execution, left to right") << "2+3*4=" << "20" << 20.0;
    // The second operation first carries out the pending 2+3, so 5 shows before another operand is
    // typed.
    QTest::newRow("operation shows the running result") << "2+3*" << "5" << 5.0;
    QTest::newRow("second operation replaces the first") << "5+*3=" << "15" << 15.0;
    // The shown 5 serves as the right operand too, so this is 5+5.
    QTest::newRow("equals without operand reuses the shown number") << "5+=" << "10" << 10.0;
    QTest::newRow("equals without operation keeps the entry") << "9=" << "9" << 9.0;
    QTest::newRow("decimal point once only") << "1..5" << "1.5" << 1.5;
    QTest::newRow("decimal point first gives 0.") << ".5" << "0.5" << 0.5;
    // The sum in binary is slightly above 0.3. The text hides that by rounding, the value keeps
    // it.
    QTest::newRow("fractions add") << "0.1+0.2=" << "0.3" << 0.30000000000000004;
    QTest::newRow("sign of the entry") << "12S" << "-12" << -12.0;
    QTest::newRow("sign twice") << "12SS" << "12" << 12.0;
    // After "5+" the shown 5 is still a result. The sign key turns it into the operand -5, so the
    // sum is 5 + -5 = 0.
    QTest::newRow("sign of a result makes it the operand") << "5+S=" << "0" << 0.0;
    QTest::newRow("typing after a negated result starts a new number") << "2*3=S4" << "4" << 4.0;
    // The negated 6 must stay usable as a left operand: -6 + 10 = 4.
    QTest::newRow("negated result used in the next sum") << "2*3=S+10=" << "4" << 4.0;
    QTest::newRow("clear forgets everything") << "5+3C2=" << "2" << 2.0;
    QTest::newRow("clear entry keeps the operation") << "5+3E4=" << "9" << 9.0;
    QTest::newRow("backspace removes a digit") << "123<" << "12" << 12.0;
    QTest::newRow("backspace to nothing shows 0") << "7<<" << "0" << 0.0;
    // Taking the only digit from -7 must not leave a lone minus sign on the display.
    QTest::newRow("backspace of a negative digit") << "7S<" << "0" << 0.0;
    QTest::newRow("backspace leaves a result alone") << "6*7=<" << "42" << 42.0;
    QTest::newRow("division by zero is an error") << "5/0=" << "Error" << 0.0;
    QTest::newRow("operations are ignored on an error") << "5/0=+*" << "Error" << 0.0;
    // The plus is ignored because the error still stands, so 3 is a plain entry and equals has
    // nothing to add it to.
    QTest::newRow("a digit after an error starts afresh") << "5/0=+3=" << "3" << 3.0;
    QTest::newRow("large products switch to an exponent")
        << "999999999999999*999999999999999=*999999999999999=" << "9.99999999999997e+44" << 9.99999999999997e+44;
    QTest::newRow("digit after a result starts a new number") << "2+2=7" << "7" << 7.0;
}

void TestCalculatorEngine::keys() {
    QFETCH(QString, keys);
    QFETCH(QString, display);
    QFETCH(double, value);
    CalculatorEngine engine;
    press(engine, keys);
    QCOMPARE(QString::fromStdString(engine.display()), display);
    // QCOMPARE allows doubles a small relative difference, but an expected 0.0 still matches
    // nothing except zero.
    QCOMPARE(engine.value(), value);
}

void TestCalculatorEngine::startsFromValue_data() {
    QTest::addColumn<double>("start");
    QTest::addColumn<QString>("keys");
    QTest::addColumn<double>("value");

    QTest::newRow("shows the start value") << 200.0 << "" << 200.0;
    QTest::newRow("operation applies to the start value") << 200.0 << "*3=" << 600.0;
    QTest::newRow("typing replaces the start value") << 200.0 << "15" << 15.0;
    QTest::newRow("fraction start") << 2.5 << "+1=" << 3.5;
    QTest::newRow("negative start") << -4.0 << "S" << 4.0;
    QTest::newRow("large budget") << 1e16 << "/2=" << 5e15;
}

void TestCalculatorEngine::startsFromValue() {
    QFETCH(double, start);
    QFETCH(QString, keys);
    QFETCH(double, value);
    CalculatorEngine engine;
    // Leaves an addition pending with 5 on its left. setValue() must drop both, otherwise the row
    // 200 with "*3=" would not give 600.
    press(engine, "5+");
    engine.setValue(start);
    QCOMPARE(engine.pendingOperation(), CalculatorEngine::Operation::None);
    press(engine, keys);
    QCOMPARE(engine.value(), value);
}

void TestCalculatorEngine::errorsClearOnNextEntry() {
    CalculatorEngine engine;
    press(engine, "1/0=");
    QVERIFY(engine.hasError());
    press(engine, "8");
    QVERIFY(!engine.hasError());
    QCOMPARE(engine.display(), std::string("8"));

    // Here the 8 from the step before is the dividend, so the error comes from 8/0.
    press(engine, "/0=");
    QVERIFY(engine.hasError());
    press(engine, "E");
    QVERIFY(!engine.hasError());
    QCOMPARE(engine.value(), 0.0);

    // Multiplying up to infinity is an error as well, never "inf".
    engine.setValue(1e300);
    // Ten nines are nearly 1e10, so the product is about 1e310, beyond the largest double of about
    // 1.8e308.
    press(engine, "*");
    for (int i = 0; i < 10; ++i)
        engine.inputDigit(9);
    press(engine, "=");
    QVERIFY(engine.hasError());
    QCOMPARE(engine.value(), 0.0);
}

void TestCalculatorEngine::entryLengthIsCapped() {
    CalculatorEngine engine;
    // Twenty presses must be more than MaxDigits, or the cap would never be reached.
    for (int i = 0; i < 20; ++i)
        engine.inputDigit(9);
    QCOMPARE(engine.display(), std::string(CalculatorEngine::MaxDigits, '9'));
    // The point is still accepted on a full entry and takes no digit's place, but the 5 after it
    // is dropped.
    engine.inputDecimalPoint();
    engine.inputDigit(5);
    QCOMPARE(engine.display(), std::string(CalculatorEngine::MaxDigits, '9') + ".");
}

void TestCalculatorEngine::format_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("zero") << 0.0 << "0";
    // Negative zero equals zero yet carries a sign bit, which plain number formatting would print
    // as "-0".
    QTest::newRow("negative zero") << -0.0 << "0";
    QTest::newRow("whole number") << 200.0 << "200";
    QTest::newRow("negative whole number") << -35.0 << "-35";
    QTest::newRow("fraction") << 0.25 << "0.25";
    QTest::newRow("fifteen digits, no exponent") << 999999999999999.0 << "999999999999999";
    // This needs seventeen digits written out, more than the fifteen that are shown, so it takes
    // an exponent.
    QTest::newRow("1e16 upper budget limit") << 1e16 << "1e+16";
    QTest::newRow("rounded to fifteen digits") << 0.1 + 0.2 << "0.3";
    QTest::newRow("tiny fraction") << 0.00001 << "1e-05";
}

void TestCalculatorEngine::format() {
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(QString::fromStdString(CalculatorEngine::format(value)), text);
}

QTEST_MAIN(TestCalculatorEngine)
#include "tst_calculatorengine.moc"
