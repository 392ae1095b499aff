// The window program's two information options, which answer before any
// window and without a display.

#include "common/version.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTest>

class TestMain : public QObject {
    Q_OBJECT

private slots:
    void informationOptions_data();
    void informationOptions();
};

void TestMain::informationOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    const QByteArray version = QByteArray("velkoran ") + velkoran::ProgramVersion + "\n";
    const QByteArray usage = "Usage: velkoran [--help | --version]\n";
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << usage;
    QTest::newRow("another argument before --version is ignored")
        << QStringList{"extra", "--version"} << version;
    QTest::newRow("the first of the two wins") << QStringList{"--help", "--version"} << usage;
}

void TestMain::informationOptions() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, output);
    QProcess program;
    // No display at all, and the X11 platform, which would stop the program
    // at once if it tried to open a window.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("DISPLAY"));
    environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELKORAN_PROGRAM), arguments);
    QVERIFY(program.waitForFinished(30000));
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
    QCOMPARE(program.readAllStandardError(), QByteArray());
    QByteArray printed = program.readAllStandardOutput();
#ifdef _WIN32
    // Text written in text mode ends its lines the Windows way.
    printed.replace("\r\n", "\n");
#endif
    QVERIFY2(printed.startsWith(output), printed.constData());
    if (output.startsWith("Usage")) {
        QVERIFY(printed.contains("The window takes no arguments"));
        QVERIFY(printed.contains("--version"));
        QVERIFY(printed.endsWith("\n"));
    } else {
        QCOMPARE(printed, output);
    }
}

QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
