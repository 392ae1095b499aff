#include "teamfiles/savingfolder.h"

#include "common/programfolder.h"

namespace velkoran {

namespace {

const char* const TeamsLabel = "Can not autodetect. All will be saved in \"teams\" folder.";
const char* const ProgramLabel = "Can not autodetect. All will be saved in program folder.";
const char* const OwnDataLabel = "Can not autodetect. All will be saved in your data folder.";

// One game's folder, in the order detection tests them.
struct GameFolder {
    std::string folder; // empty when it cannot be known here
    const char* label;  // the saving-folder label when it is chosen
    const char* helpName;
    bool needsP6014;
};

// The games' folders as the platform's rules place them. Both detection and
// the help window's lines come from here.
std::array<GameFolder, 3> gameFolders(const SavingEnvironment& environment) {
    const Platform platform = environment.platform;
    std::string uqm, uqmhd, uqmmod;
    if (platform == Platform::Windows) {
        // An empty APPDATA leaves the names as they stand, at the root of the
        // current drive, as the original program looked for them.
        uqm = joinPath(environment.appDataDir, "uqm", platform);
        uqmhd = joinPath(environment.appDataDir, "uqmhd", platform);
        uqmmod = joinPath(environment.appDataDir, "uqmmod", platform);
    } else {
        // Without a home folder the dot-folders would be looked for at the
        // root of the file system; they are not looked for at all.
        const std::string& home = environment.home;
        if (!environment.uqmConfigDir.empty())
            uqm = environment.uqmConfigDir;
        else if (!home.empty())
            uqm = joinPath(home, ".uqm", platform);
        if (!home.empty()) {
            uqmhd = joinPath(home, ".uqmhd", platform);
            uqmmod = joinPath(home, ".uqmmod", platform);
        }
    }
    return {{
        {uqm, "Ur-Quan Masters", "Ur-Quan Masters", false},
        {uqmhd, "Ur-Quan Masters HD", "Ur-Quan Masters HD", false},
        {uqmmod, "Project 6014", "Project 6014 (v0.2.1)", true},
    }};
}

// The program's own teams folder under the user's data folder, or empty
// when neither XDG_DATA_HOME nor the home folder is known. The XDG rules
// ignore a relative XDG_DATA_HOME.
std::string ownTeamsFolder(const SavingEnvironment& environment) {
    std::string dataHome = environment.dataHome;
    if (dataHome.empty() || dataHome.front() != '/') {
        if (environment.home.empty())
            return {};
        dataHome = joinPath(environment.home, ".local/share", environment.platform);
    }
    return joinPath(dataHome, "velkoran/teams", environment.platform);
}

} // namespace

SavingEnvironment currentSavingEnvironment() {
    SavingEnvironment environment;
    environment.platform = RunningPlatform;
    if (RunningPlatform == Platform::Windows) {
        environment.appDataDir = environmentVariable("APPDATA");
    } else {
        environment.uqmConfigDir = environmentVariable("UQM_CONFIG_DIR");
        environment.home = homeFolder();
        environment.dataHome = environmentVariable("XDG_DATA_HOME");
    }
    return environment;
}

SavingFolderChoice AutoDetectSavingFolder(const std::string& programFolder,
                                          const SavingEnvironment& environment, bool hasSc3, bool hasP6014,
                                          const FolderTest& isFolder, const FolderTest& isWritable) {
    const Platform platform = environment.platform;
    // Without a program folder "teams" would be looked for at the root of
    // the file system; the folder stays empty instead, and a save then
    // refuses rather than writing there.
    const std::string teamsBesideProgram =
        programFolder.empty() ? std::string() : joinPath(programFolder, "teams", platform);
    SavingFolderChoice choice{teamsBesideProgram, TeamsLabel, FolderCreation::Never};
    if (teamsBesideProgram.empty() || !isFolder(teamsBesideProgram))
        choice = {programFolder, ProgramLabel, FolderCreation::Never};

    if (platform == Platform::Posix && !choice.folder.empty() && !isWritable(choice.folder)) {
        if (std::string own = ownTeamsFolder(environment); !own.empty())
            choice = {std::move(own), OwnDataLabel, FolderCreation::WithParents};
    }

    // Fleet files go beside the program: Star Control 3 keeps no folder
    // under the user's data.
    if (hasSc3)
        return choice;

    // Every step runs, so the last match wins: Project 6014 over the HD
    // edition over The Ur-Quan Masters.
    for (const GameFolder& game : gameFolders(environment)) {
        if (game.folder.empty() || (game.needsP6014 && !hasP6014) || !isFolder(game.folder))
            continue;
        choice = {joinPath(game.folder, "teams", platform) + pathSeparator(platform), game.label,
                  FolderCreation::LastPart};
    }
    return choice;
}

SavingFolderHelp savingFolderHelp(const SavingEnvironment& environment) {
    // The folders are shown as the user knows them: "%APPDATA%" on Windows,
    // "~" for the home folder elsewhere.
    SavingEnvironment shown = environment;
    SavingFolderHelp help;
    if (environment.platform == Platform::Windows) {
        shown.appDataDir = "%APPDATA%";
        help.advice =
            "If program cannot save in default folder, run program as administrator, disable UAC and "
            "remove non-english characters from %APPDATA%.";
    } else {
        const std::string& home = environment.home;
        shown.home = "~";
        if (!home.empty() && home != "/" && shown.uqmConfigDir.starts_with(home + "/"))
            shown.uqmConfigDir = "~" + shown.uqmConfigDir.substr(home.size());
        help.advice =
            "If program cannot save in default folder, start the game once so that it makes its folder, "
            "and check that you may write in it.";
    }
    const std::array<GameFolder, 3> games = gameFolders(shown);
    for (std::size_t i = 0; i < games.size(); ++i)
        help.folderLines[i] =
            "\"" + joinPath(games[i].folder, "teams", environment.platform) + "\" for " + games[i].helpName;
    return help;
}

} // namespace velkoran
