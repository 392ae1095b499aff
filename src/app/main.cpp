#include "common/programfolder.h"
#include "common/system.h"
#include "common/version.h"
#include "session/session.h"
#include "ui/appstyle.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/form2.h"
#include "ui/language.h"

#include <QApplication>
#include <QEvent>
#include <QMessageBox>
#include <QStringList>

#include <cstdio>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace {

using velkoran::StandardStream;

// What --help prints.
const char* const UsageText = R"(Usage: velkoran [--help | --version]

Draws random, fair Super Melee teams for two players of Star Control and
saves each team as the file the game loads. The window takes no arguments:
it loads ships/uqm.csv beside the program when it starts. Qt's own options
(-platform, -style, -display and the others) work as in any Qt program;
any other argument is refused.

  -h, --help  show this text and exit
  --version   show the program's version and exit
)";

// The exit status of a wrong argument, as the command-line tool has it.
constexpr int ExitUsage = 2;

// The text that -h, --help or --version asks for, if one of them was given;
// the first of them on the command line wins. They need no window and no
// display, so they are answered before Qt starts where a console or a file
// takes the text.
std::optional<std::string> informationText(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "-h" || argument == "--help")
            return UsageText;
        if (argument == "--version")
            return std::string("velkoran ") + velkoran::ProgramVersion + "\n";
    }
    return std::nullopt;
}

// The one line that refuses the first argument that neither the program nor
// Qt took, or nothing when there is none. Runs after QApplication has taken
// its own options out of the arguments.
std::optional<QString> refusalOfLeftOverArgument() {
    const QStringList arguments = QCoreApplication::arguments();
    if (arguments.size() <= 1)
        return std::nullopt;
    const QString& argument = arguments.at(1);
    const QString kind = argument.startsWith(QLatin1Char('-')) && argument.size() > 1
                             ? QStringLiteral("unknown option")
                             : QStringLiteral("unexpected argument");
    return QStringLiteral("velkoran: %1 \"%2\" (see velkoran --help)").arg(kind, argument);
}

// Says `text` on the stream where there is one; a Windows window program
// started from the desktop has none, and shows a message box instead, which
// needs the application object.
void say(const QString& text, StandardStream stream) {
    if (velkoran::hasStandardStream(stream)) {
        const QByteArray bytes = text.toUtf8();
        std::fwrite(bytes.constData(), 1, std::size_t(bytes.size()),
                    stream == StandardStream::Output ? stdout : stderr);
        return;
    }
    QMessageBox box(stream == StandardStream::Output ? QMessageBox::Information : QMessageBox::Critical,
                    QStringLiteral("Velkoran"), text.trimmed());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

// For the start-up benchmark only: with VELKORAN_QUIT_WHEN_READY set in the
// environment, the program ends as soon as its first activation has loaded
// the default catalogue and the window has painted the result, so the time
// from process start to a usable window can be measured from outside.
// Without the variable nothing changes.
class QuitWhenReady : public QObject {
public:
    static constexpr QEvent::Type ReadyEvent = QEvent::User;

    explicit QuitWhenReady(TForm1& form) : m_form(form) { form.installEventFilter(this); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        // A paint once the activation has begun. The activation runs as one
        // queued call, so a call queued now runs after it has returned; the
        // end is then posted behind every paint the load asked for, which Qt
        // posts at low priority.
        if (watched == &m_form && event->type() == QEvent::Paint && m_form.activated() && !m_quitting) {
            m_quitting = true;
            QMetaObject::invokeMethod(
                this,
                [this] { QCoreApplication::postEvent(this, new QEvent(ReadyEvent), Qt::LowEventPriority); },
                Qt::QueuedConnection);
        }
        return false;
    }

    bool event(QEvent* event) override {
        if (event->type() != ReadyEvent)
            return QObject::event(event);
        QCoreApplication::quit();
        return true;
    }

private:
    TForm1& m_form;
    bool m_quitting = false;
};

} // namespace

int main(int argc, char* argv[]) {
    const std::optional<std::string> information = informationText(argc, argv);
    if (information && velkoran::hasStandardStream(StandardStream::Output)) {
        std::fputs(information->c_str(), stdout);
        return 0;
    }

    // Qt takes its own options (-platform, -style, -display, ...) out of the
    // arguments here.
    QApplication app(argc, argv);
    // The name of every message box; no display name, which Qt would append
    // to every window title on Linux. The two names also place the settings
    // that the window remembers (~/.config/Velkoran/Velkoran.conf on Linux).
    QApplication::setApplicationName(QStringLiteral("Velkoran"));
    QApplication::setOrganizationName(QStringLiteral("Velkoran"));
    if (information) {
        say(QString::fromStdString(*information), StandardStream::Output);
        return 0;
    }
    if (const std::optional<QString> refusal = refusalOfLeftOverArgument()) {
        say(*refusal + QLatin1Char('\n'), StandardStream::Error);
        return ExitUsage;
    }
    installVelkoranLook(app);
    // The windows speak the player's language from their first text on.
    const std::unique_ptr<language::InstalledTranslation> translation = language::installStartLanguage();

    velkoran::Session session(velkoran::programFolder());
    SystemDialogs dialogs;
    TForm1 form1(session, dialogs);
    TForm2 form2(&form1);
    form1.setHelpWindow(&form2);
    std::optional<QuitWhenReady> benchmarkExit;
    if (qEnvironmentVariableIsSet("VELKORAN_QUIT_WHEN_READY"))
        benchmarkExit.emplace(form1);
    form1.show();
    return app.exec();
}
