// velkoran-cli: checks ship catalogues and draws (and saves) both teams
// without a window, on the same core as the window program.

#include "cli/commands.h"
#include "cli/options.h"

#include <QGuiApplication>
#include <QtGlobal>

#include <iostream>
#include <string>
#include <variant>
#include <vector>

namespace {

// Qt's own diagnostics (platform plugin notes, runtime-folder warnings) would
// mix with the tool's output, and stderr must hold only the error box's text.
void dropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

int main(int argc, char** argv) {
    using namespace velkoran::cli;

    // The arguments are read before Qt sees them: QGuiApplication would take
    // out options of its own, such as "-platform", that may well be a team
    // name here.
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    const auto parsed = parseArguments(arguments);
    if (const auto* usage = std::get_if<UsageError>(&parsed)) {
        std::cerr << "velkoran-cli: " << usage->message << "\n" << usageText();
        return ExitUsage;
    }
    const Invocation& invocation = std::get<Invocation>(parsed);
    if (invocation.command == Command::Help) {
        std::cout << usageText() << std::flush;
        return std::cout ? ExitSuccess : ExitFailure;
    }

    // The picture readers need a Qt Gui application, but never a display.
    qInstallMessageHandler(dropQtMessage);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    const int status = invocation.command == Command::Check ? runCheck(invocation.check, std::cout, std::cerr)
                                                            : runDraw(invocation.draw, std::cout, std::cerr);
    // A listing or a team that never reached its reader is no success, even
    // when the command itself went well (a full disk behind a redirection).
    std::cout.flush();
    if (!std::cout) {
        std::cerr << "velkoran-cli: cannot write to standard output\n";
        return status == ExitSuccess ? ExitFailure : status;
    }
    return status;
}
