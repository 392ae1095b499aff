// velkoran-cli: checks ship catalogues, draws (and saves) both teams, draws
// one slot of a team again and reads a match code, without a window, on the
// same core as the window program.

#include "cli/commands.h"
#include "cli/options.h"
#include "common/system.h"
#include "settings/presetstore.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QtGlobal>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Qt's own diagnostics (platform plugin notes, runtime-folder warnings) would
// mix with the tool's output, and stderr must hold only the tool's own
// messages.
void dropQtMessage(QtMsgType, const QMessageLogContext&, const QString&) {}

// A rule preset that the player saved in the window, by name.
std::optional<velkoran::Result<velkoran::RuleSet>> savedPreset(std::string_view name) {
    std::optional<velkoran::presetstore::SavedPreset> found = velkoran::presetstore::findSavedPreset(name);
    if (!found)
        return std::nullopt;
    return std::move(found->values);
}

// The exit status once standard output is flushed: a help, a listing or a
// team that never reached its reader is no success, even when the command
// itself went well (a full disk behind a redirection).
int written(int status) {
    std::cout.flush();
    if (std::cout)
        return status;
    std::cerr << "velkoran-cli: cannot write to standard output\n";
    return status == velkoran::cli::ExitSuccess ? velkoran::cli::ExitFailure : status;
}

} // namespace

int main(int argc, char** argv) {
    using namespace velkoran::cli;

    // The arguments are read before Qt sees them: QGuiApplication would take
    // out options of its own, such as "-platform", that may well be a team
    // name here.
    velkoran::useUtf8Console();
    qInstallMessageHandler(dropQtMessage);
    // The window's names, under which the settings store keeps the presets
    // the player saved there (settings/presetstore.h); --rules reads them.
    QCoreApplication::setOrganizationName(QStringLiteral("Velkoran"));
    QCoreApplication::setApplicationName(QStringLiteral("Velkoran"));
    const std::vector<std::string> arguments = velkoran::programArguments(argc, argv);
    const auto parsed = parseArguments(arguments, savedPreset);
    if (!parsed) {
        std::cerr << usageErrorText(parsed.error());
        return ExitUsage;
    }
    const Invocation& invocation = parsed.value();
    if (invocation.command == Command::Help || invocation.command == Command::Version) {
        std::cout << (invocation.command == Command::Help ? helpText(invocation.helpTopic) : versionText());
        return written(ExitSuccess);
    }

    // The picture readers need a Qt Gui application, but never a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int qtArgc = 1;
    char* qtArgv[] = {argv[0], nullptr};
    QGuiApplication application(qtArgc, qtArgv);

    int status = ExitSuccess;
    switch (invocation.command) {
    case Command::Check:
        status = runCheck(invocation.check, std::cout, std::cerr);
        break;
    case Command::Draw:
        status = runDraw(invocation.draw, std::cout, std::cerr);
        break;
    case Command::Reroll:
        status = runReroll(invocation.reroll, std::cout, std::cerr);
        break;
    case Command::Match:
        status = runMatch(invocation.match, std::cin, std::cout, std::cerr);
        break;
    case Command::Help:
    case Command::Version:
        break;
    }
    return written(status);
}
