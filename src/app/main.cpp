#include "common/programfolder.h"
#include "common/version.h"
#include "session/session.h"
#include "ui/appstyle.h"
#include "ui/dialogs.h"
#include "ui/form1.h"
#include "ui/form2.h"

#include <QApplication>
#include <QEvent>

#include <cstdio>
#include <optional>
#include <string_view>

namespace {

// What --help prints.
const char* const UsageText = R"(Usage: velkoran [--help | --version]

Draws random, fair Super Melee teams for two players of Star Control and
saves each team as the file the game loads. The window takes no arguments:
it loads ships/uqm.csv beside the program when it starts. Any other
argument is ignored.

  --help     show this text and exit
  --version  show the program's version and exit
)";

// Answers --help and --version, which need no window and no display, before
// Qt starts; returns the exit code when one of them was given. The first of
// the two on the command line wins.
std::optional<int> answerInformationOption(int argc, char* argv[]) {
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--help") {
            std::fputs(UsageText, stdout);
            return 0;
        }
        if (argument == "--version") {
            std::printf("velkoran %s\n", velkoran::ProgramVersion);
            return 0;
        }
    }
    return std::nullopt;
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
    if (const std::optional<int> exitCode = answerInformationOption(argc, argv))
        return *exitCode;

    QApplication app(argc, argv);
    // The name of every message box; no display name, which Qt would append
    // to every window title on Linux. The two names also place the settings
    // that the window remembers (~/.config/Velkoran/Velkoran.conf on Linux).
    QApplication::setApplicationName(QStringLiteral("Velkoran"));
    QApplication::setOrganizationName(QStringLiteral("Velkoran"));
    installVelkoranLook(app);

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
