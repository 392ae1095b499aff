#include "teamfiles/savingfolder.h"

namespace velkoran {

SavingFolderChoice AutoDetectSavingFolder(const std::string& programFolder, const std::string& appDataDir,
                                          const std::string& home, bool hasSc3, bool hasP6014,
                                          const FolderTest& isFolder) {
    SavingFolderChoice choice;
    // Without a program folder "teams" would be looked for at the root of
    // the file system; the folder stays empty instead, and a save then
    // refuses rather than writing there.
    const std::string teamsBesideProgram = programFolder.empty() ? std::string() : programFolder + "/teams";
    choice.folder = teamsBesideProgram;
    choice.label = "Can not autodetect. All will be saved in \"teams\" folder.";
    if (teamsBesideProgram.empty() || !isFolder(teamsBesideProgram)) {
        choice.folder = programFolder;
        choice.label = "Can not autodetect. All will be saved in program folder.";
    }

    // Fleet files go beside the program: Star Control 3 keeps no folder
    // under the user's data.
    if (hasSc3)
        return choice;

    // On this system the games keep their data in dot-folders of the home
    // folder; a set APPDATA is used as it stands. With neither known, no
    // game folder is looked for: the bases would lie at the root.
    std::string uqm, uqmhd, uqmmod;
    if (!appDataDir.empty()) {
        uqm = appDataDir + "/uqm";
        uqmhd = appDataDir + "/uqmhd";
        uqmmod = appDataDir + "/uqmmod";
    } else if (!home.empty()) {
        uqm = home + "/.uqm";
        uqmhd = home + "/.uqmhd";
        uqmmod = home + "/.uqmmod";
    } else {
        return choice;
    }

    // Every step runs, so the last match wins: Project 6014 over the HD
    // edition over The Ur-Quan Masters.
    if (isFolder(uqm)) {
        choice.folder = uqm + "/teams/";
        choice.label = "Ur-Quan Masters";
    }
    if (isFolder(uqmhd)) {
        choice.folder = uqmhd + "/teams/";
        choice.label = "Ur-Quan Masters HD";
    }
    if (hasP6014 && isFolder(uqmmod)) {
        choice.folder = uqmmod + "/teams/";
        choice.label = "Project 6014";
    }
    return choice;
}

} // namespace velkoran
