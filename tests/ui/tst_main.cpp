// The window program's arguments: the information options, which answer
// before any window and without a display, Qt's own options, and anything
// else, which is refused before the window opens.

#include "common/version.h"

#include <QCoreApplication>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Runs the program with `arguments` in `environment` until it ends.
struct Run {
    int exitCode = -1;
    QByteArray out, err;
};

Run runProgram(const QStringList& arguments, const QProcessEnvironment& environment) {
    QProcess program;
    program.setProcessEnvironment(environment);
    program.start(QStringLiteral(VELKORAN_PROGRAM), arguments);
    Run run;
    if (!program.waitForFinished(60000)) {
        program.kill();
        program.waitForFinished();
        return run;
    }
    if (program.exitStatus() == QProcess::NormalExit)
        run.exitCode = program.exitCode();
    run.out = program.readAllStandardOutput();
    run.err = program.readAllStandardError();
#ifdef _WIN32
    // Text written in text mode ends its lines the Windows way.
    run.out.replace("\r\n", "\n");
    run.err.replace("\r\n", "\n");
#endif
    return run;
}

} // namespace

class TestMain : public QObject {
    Q_OBJECT

private slots:
    void informationOptions_data();
    void informationOptions();
    void otherArgumentsAreRefused_data();
    void otherArgumentsAreRefused();
    void qtOptionsAreTaken();
};

void TestMain::informationOptions_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("output");
    const QByteArray version = QByteArray("velkoran ") + velkoran::ProgramVersion + "\n";
    const QByteArray usage = "Usage: velkoran [--help | --version]\n";
    QTest::newRow("--version") << QStringList{"--version"} << version;
    QTest::newRow("--help") << QStringList{"--help"} << usage;
    QTest::newRow("-h") << QStringList{"-h"} << usage;
    QTest::newRow("an unknown option after -h") << QStringList{"-h", "--bogus"} << usage;
    QTest::newRow("--version answers whatever else is given") << QStringList{"extra", "--version"} << version;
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

void TestMain::otherArgumentsAreRefused_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("an unknown long option")
        << QStringList{"--bogus"}
        << QByteArray("velkoran: unknown option \"--bogus\" (see velkoran --help)\n");
    QTest::newRow("an unknown short option")
        << QStringList{"-x"} << QByteArray("velkoran: unknown option \"-x\" (see velkoran --help)\n");
    QTest::newRow("the tool's option")
        << QStringList{"--seed", "5"}
        << QByteArray("velkoran: unknown option \"--seed\" (see velkoran --help)\n");
    QTest::newRow("a file name")
        << QStringList{"ships.csv"}
        << QByteArray("velkoran: unexpected argument \"ships.csv\" (see velkoran --help)\n");
    QTest::newRow("after a Qt option, the first one left")
        << QStringList{"-style", "fusion", "--nope", "--neither"}
        << QByteArray("velkoran: unknown option \"--nope\" (see velkoran --help)\n");
    QTest::newRow("UTF-8 stays whole")
        << QStringList{QString::fromUtf8("Fl\xC3\xB6tte")}
        << QByteArray("velkoran: unexpected argument \"Fl\xC3\xB6tte\" (see velkoran --help)\n");
}

void TestMain::otherArgumentsAreRefused() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, line);
    // Without the benchmark's variable a window that opened would keep the
    // program running until the wait gives up: the status shows it never
    // did.
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("VELKORAN_QUIT_WHEN_READY"));
    // A runtime folder of its own, so that Qt has nothing to say about it.
    QTemporaryDir runtime;
    QVERIFY(runtime.isValid());
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Nor about the platform: under Wine the Windows platform warns that it
    // could not set the DPI awareness, which is not the program's line.
    environment.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.qpa.*=false"));
    const Run run = runProgram(arguments, environment);
    QCOMPARE(run.exitCode, 2);
    QCOMPARE(run.out, QByteArray());
    QCOMPARE(run.err, line);
}

void TestMain::qtOptionsAreTaken() {
    // Qt's own options start the window as before; the window ends by itself
    // once its first load is painted. Its settings and folders go to a
    // scratch home.
    QTemporaryDir home;
    QVERIFY(home.isValid());
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("VELKORAN_QUIT_WHEN_READY"), QStringLiteral("1"));
    environment.insert(QStringLiteral("HOME"), home.path());
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath(QStringLiteral("config")));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), home.filePath(QStringLiteral("data")));
    environment.insert(QStringLiteral("APPDATA"), home.filePath(QStringLiteral("appdata")));
    environment.remove(QStringLiteral("UQM_CONFIG_DIR"));
    // The platform comes from the command line alone.
    const QString platform = qEnvironmentVariable("QT_QPA_PLATFORM", QStringLiteral("offscreen"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    const Run run = runProgram({QStringLiteral("-platform"), platform, QStringLiteral("-style"),
                                QStringLiteral("fusion"), QStringLiteral("-reverse")},
                               environment);
    QVERIFY2(run.exitCode == 0, run.err.constData());
    QVERIFY2(!run.err.contains("velkoran:"), run.err.constData());
}

QTEST_GUILESS_MAIN(TestMain)
#include "tst_main.moc"
