#include "teamfiles/savingfolder.h"

#include "common/programfolder.h"
#include "common/utf8path.h"

#include <filesystem>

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
    DetectedGame game;
    bool refused = false; // the game refuses its folder's name and does not start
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
    const bool refused = platform == Platform::Posix && environment.uqmConfigDirRefused;
    return {{
        {uqm, "Ur-Quan Masters", "Ur-Quan Masters", false, DetectedGame::UrQuanMasters, refused},
        {uqmhd, "Ur-Quan Masters HD", "Ur-Quan Masters HD", false, DetectedGame::UrQuanMastersHd},
        {uqmmod, "Project 6014", "Project 6014 (v0.2.1)", true, DetectedGame::Project6014},
    }};
}

bool isNameCharacter(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

// Step 1 of expandUqmConfigDir: the variables.
std::optional<std::string> expandVariables(std::string_view value, const VariableLookup& variable) {
    std::string text;
    std::size_t i = 0;
    while (i < value.size()) {
        if (value[i] != '$') {
            text += value[i++];
            continue;
        }
        ++i;
        std::string name;
        if (i < value.size() && value[i] == '{') {
            const std::size_t close = value.find('}', i + 1);
            if (close == std::string_view::npos)
                return std::nullopt;
            name = value.substr(i + 1, close - i - 1);
            i = close + 1;
        } else {
            const std::size_t start = i;
            while (i < value.size() && isNameCharacter(value[i]))
                ++i;
            name = value.substr(start, i - start);
        }
        // A "$" without a name looks up the variable of the empty name,
        // which no environment holds: it vanishes.
        if (!name.empty())
            text += variable(name);
    }
    return text;
}

// `path` taken from `currentFolder` when it is relative.
std::optional<std::string> absolutePath(const std::string& path, const std::string& currentFolder) {
    if (path.starts_with('/'))
        return path;
    if (currentFolder.empty())
        return std::nullopt;
    return currentFolder + (currentFolder.ends_with('/') ? "" : "/") + path;
}

// Step 4 of expandUqmConfigDir on an absolute path: "." parts are dropped
// and ".." takes the part before it away, one part after the other as the
// game does it, keeping a "/" at the end; ".." above the root refuses the
// path. Then repeated "/" become one.
std::optional<std::string> resolveDots(const std::string& path) {
    const std::string_view rest = std::string_view(path).substr(1);
    std::string resolved;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = rest.find('/', start);
        const bool slashAfter = end != std::string_view::npos;
        if (!slashAfter)
            end = rest.size();
        const std::string_view part = rest.substr(start, end - start);
        if (part == "..") {
            // Back to the "/" before the last part written.
            const std::size_t slash =
                resolved.size() >= 2 ? resolved.rfind('/', resolved.size() - 2) : std::string::npos;
            if (slash != std::string::npos) {
                resolved.resize(slash);
                if (slashAfter)
                    resolved += '/';
            } else if (!resolved.empty()) {
                resolved.clear();
            } else {
                return std::nullopt;
            }
        } else if (part != ".") {
            resolved += part;
            if (slashAfter)
                resolved += '/';
        }
        if (!slashAfter)
            break;
        start = end + 1;
    }
    std::string single = "/";
    for (const char c : resolved) {
        if (c != '/' || single.back() != '/')
            single += c;
    }
    return single;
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
        environment.home = homeFolder();
        environment.dataHome = environmentVariable("XDG_DATA_HOME");
        // The game itself takes an empty value as a folder name; it counts
        // as unset here, which sends the teams to ~/.uqm where a player who
        // cleared the variable expects them.
        if (const std::string configDir = environmentVariable("UQM_CONFIG_DIR"); !configDir.empty()) {
            std::error_code failed;
            const std::filesystem::path current = std::filesystem::current_path(failed);
            const std::optional<std::string> expanded = expandUqmConfigDir(
                configDir, [](const std::string& name) { return environmentVariable(name.c_str()); },
                environment.home, failed ? std::string() : utf8String(current));
            environment.uqmConfigDir = expanded.value_or(configDir);
            environment.uqmConfigDirRefused = !expanded;
        }
    }
    return environment;
}

std::optional<std::string> expandUqmConfigDir(std::string_view value, const VariableLookup& variable,
                                              const std::string& home, const std::string& currentFolder) {
    const std::optional<std::string> text = expandVariables(value, variable);
    if (!text)
        return std::nullopt;
    std::optional<std::string> path;
    if (text->starts_with('~')) {
        // Only "~/" stands for the home folder; the game knows no "~user".
        if (text->size() < 2 || (*text)[1] != '/' || home.empty())
            return std::nullopt;
        const std::optional<std::string> absoluteHome = absolutePath(home, currentFolder);
        if (!absoluteHome)
            return std::nullopt;
        path = *absoluteHome + text->substr(1);
    } else {
        path = absolutePath(*text, currentFolder);
    }
    if (!path)
        return std::nullopt;
    return resolveDots(*path);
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
        if (game.folder.empty() || game.refused || (game.needsP6014 && !hasP6014) || !isFolder(game.folder))
            continue;
        choice = {joinPath(game.folder, "teams", platform) + pathSeparator(platform), game.label,
                  FolderCreation::LastPart, game.game};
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
        help.folderWords[i] = {MessageId::FolderForGame,
                               {joinPath(games[i].folder, "teams", environment.platform), games[i].helpName}};
    return help;
}

} // namespace velkoran
