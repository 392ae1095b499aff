#pragma once

// A sentence of the core that reaches the window, as an id and its
// arguments, so that the window can show it in the player's language. The
// English sentence is built here and nowhere else (messageText): the
// command-line tool and the core's own results read exactly this text, and
// the window's table of translatable texts (ui/messagetext.h) mirrors the
// English templates below, which a test holds in step.
//
// A template holds %1 to %9 for its arguments. Where an argument counts
// points or ships, the template has two forms, one for the count 1 and one
// for every other count, and countArgument names the argument that picks
// the form; the window's translations pick their language's plural form by
// it too, also where English writes both forms alike. A count argument need
// not appear in the text (a refusal's "ships" counts the ships it names).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

enum class MessageId {
    // Why no ship may take a slot (the re-roll's stop).
    RerollNoSuchSlot,
    RerollNoOtherShip,
    RerollTeamSize, // %1 ships
    RerollBudget,
    RerollDuplicateLimit,
    RerollCapNone, // %1 points
    RerollCapOne,  // %1 points
    RerollCapMany, // %1 ships, %2 points
    RerollWholeBudget,
    RerollEqualTotals,
    RerollMargin, // %1 points
    // The rules in words, one sentence each.
    RulesPlayerBudget, // %1 player number, %2 points
    RulesEachPlayer,   // %1 points
    RulesCapNone,      // %1 points
    RulesCapOne,       // %1 points
    RulesCapMany,      // %1 ships, %2 points
    RulesMaxShipsOne,
    RulesMaxShips, // %1 ships
    RulesEqualTotals,
    RulesMargin, // %1 points
    RulesMirror,
    RulesMirrorLowerBudget,
    DupesNone, // the duplicate limit below 1
    DupesNoDuplicates,
    DupesAtMost, // %1
    DupesUnlimited,
    RulesArenaBanned,
    // The draw's notices, one line each.
    NoticeMirrorShort,      // %1 short by, %2 total, %3 target
    NoticeMirrorShortLower, // the same, against the lower budget
    NoticeMirrorNotNumber,
    NoticeTeamShort,         // %1 team number, %2 short by, %3 total, %4 target
    NoticeTeamShortHandicap, // the same, against its budget under the handicap
    NoticeTeamNotNumber,     // %1 team number
    NoticeNoEqualTotals,     // %1, %2 the two totals
    NoticeNoMargin,          // %1 margin in points, %2, %3 the two totals
    // The arena's ban refused by the loaded catalogue.
    ArenaBanNotApplied,
    // The saves' outcomes.
    TeamSaved, // %1 team number
    BothTeamsSaved,
    InvalidFilename,  // %1 the quoted file name
    InvalidFilenames, // %1, %2 the quoted file names
    SameTeamFile,     // %1 the quoted file name
    TeamOneSavedAs,   // %1 the path
    // Why a draw left a team empty, and a save of an empty team.
    EmptyDupes,    // %1 the duplicate limit's whole part
    EmptyTeamSize, // %1 the team size
    EmptyNoShips,
    EmptyPool,              // %1 player number
    EmptyBudgetNotNumber,   // %1 player number
    EmptyNoShipFits,        // %1 player number, %2 the budget's whole part
    EmptyBudgetNotPositive, // %1 player number, %2 the budget's whole part
    EmptyCap,               // %1 the cap's cost, %2 player number
    SavedEmptyBoth,
    SavedEmptyTeam, // %1 team number
    // Failures: the first line of an error, and the error box's line that
    // names the place in a file.
    ErrorFileNotFound,
    ErrorInvalidFilename,
    ErrorTooManyOpenFiles,
    ErrorAccessDenied,
    ErrorIo,               // %1 the system's error number
    ErrorListIndex,        // %1 the column
    ErrorCatalogueNoLines, // %1 the path
    ErrorCatalogueTooLong, // %1 the path, %2 the number of ship lines
    ErrorLine,             // %1 the line number, %2 the file
    // A name refused for a player's rule preset.
    PresetNeedsName,
    PresetNameIsNone,    // %1 the quoted name
    PresetNameIsBuiltIn, // %1 the quoted name
    // Why a match code cannot be read, and what its field says while the
    // code is still being typed.
    CodeTooLong,
    CodeBadCharacter, // %1 the character, %2 its position
    CodeUnprintable,  // %1 the position
    CodeEmpty,
    CodeNoPrefix,
    CodeTooShort,
    CodeCheckFails,
    CodeNewer,
    CodeOtherShipCount, // %1 the code's ships, %2 the catalogue's
    CodeOtherCatalogue, // %1 the catalogue's ships
    CodeNoMatch,
    CodeIncomplete,
    CodeUnfinished,
    // A match's settings in words, beside the rules in words above.
    MatchMaxDupes, // %1
    MatchSpendWhole,
    MatchBannedBoth,   // %1 the ships' names
    MatchBannedPlayer, // %1 player number, %2 the ships' names
    MatchNoBans,
    MatchTeamTotal, // %1 team number, %2 points
    // The settings that a match code would change: each setting's name ...
    SettingMaxPoints,
    SettingMaxDupes,
    SettingSpendWhole,
    SettingEqualTotals,
    SettingHandicap,
    SettingCap,
    SettingTeamSize,
    SettingMargin,
    SettingMirror,
    SettingBans,
    // ... and its values.
    ValueNumber, // %1 a number, shown as it stands
    ValueOn,
    ValueOff,
    ValueNone,
    ValueHandicapMore, // %1 player number, %2 points added
    ValueHandicapLess, // %1 player number, %2 points (0 or below, with its sign)
    ValueCapNone,      // %1 points
    ValueCapOne,       // %1 points
    ValueCapMany,      // %1 ships, %2 points
    ValueSizeOne,
    ValueSizeMany, // %1 ships
    ValueNoLimit,
    ValuePoints, // %1 points
    ValueNoMargin,
    BansBannedBoth,    // %1 the ships' names
    BansBannedPlayer,  // %1 the ships' names, %2 player number
    BansAllowedBoth,   // %1 the ships' names
    BansAllowedPlayer, // %1 the ships' names, %2 player number
    // The lines below a save's failure: what is wrong with the saving
    // folder's path, the step that failed with the system's reason, and the
    // team names that no file may have.
    DetailIsFile,             // %1 the path
    DetailNotFolder,          // %1 the path
    DetailFolderMissing,      // %1 the path
    DetailCouldNotWrite,      // %1 the path, %2 the system's reason
    DetailCouldNotMakeFolder, // %1 the path, %2 the system's reason
    DetailNoSavingFolder,
    DetailNameSeparator,
    DetailNameZeroByte,
    // A file that cannot be read, and what is wrong in a catalogue's line.
    CannotOpenFile,            // %1 the full path, %2 the system's reason
    CannotOpenNotRegularFile,  // %1 the full path
    CannotOpenLargerMegabytes, // %1 the full path, %2 the limit in megabytes
    CannotOpenLargerBytes,     // %1 the full path, %2 the limit in bytes
    NotAnInteger,              // %1 the text
    // A ship's picture that cannot be shown, and where it was looked for.
    PictureUnknownExtension, // %1 the extension without its dot
    PictureSearchedOne,      // %1 the picture's name, %2 the folder
    PictureSearchedTwo,      // %1 the picture's name, %2, %3 the folders
    PictureSearchedThree,    // %1 the picture's name, %2, %3, %4 the folders
    BitmapNotValid,
    IconNotValid,
    MetafileNotValid,
    JpegError, // %1 the decoder's error number
    // The saves' refusals of names that the game would not list and of ships
    // that the file or the game cannot hold. A refusal of ships that the
    // game cannot load is written in parts, one message after another with
    // nothing between them: each team that holds such ships (the second
    // begins " and team"), what the game does with them, and the advice.
    UnlistedName,      // %1 the quoted file name
    UnlistedNames,     // %1, %2 the quoted file names
    FleetShipNumber,   // %1 team number, %2 the ship number
    HoldsP6014Ships,   // %1 team number, %2 the ships' names, %3 how many
    HoldsShipsAbove25, // %1 team number, %2 the ships' names, %3 how many
    AlsoP6014Ships,    // the same, for the second team
    AlsoShipsAbove25,  // the same, for the second team
    CannotLoadShips,   // %1 the game, %2 how many slots would be empty
    AdviceStartP6014,
    AdviceChooseFolder,
    // The help window's line for each game's saving folder.
    FolderForGame, // %1 the folder, %2 the game
    // A single save under the other team's name, which would replace that
    // team's file.
    SameFileAsOtherTeam, // %1 team number, %2 the quoted file name, %3 the other team's number
    // A team name that no file of the game may hold: the character named,
    // or nothing but blanks.
    NameHoldsLineBreak, // %1 team number
    NameHoldsTab,       // %1 team number
    NameHoldsEscape,    // %1 team number
    NameHoldsControl,   // %1 team number, %2 the character's code ("U+0007")
    NameOnlyBlanks,     // %1 team number
    // A preset's name longer than the limit.
    PresetNameTooLong, // %1 the most characters a name may have
    // Why a catalogue that loaded holds no ships.
    NoShipsNulInFirstLine, // %1 the full path
    NoShipsHeaderOnly,     // %1 the full path
    // No game's folder was found: the teams go where no game lists them.
    // The first sentence is the window's and the tool's; the advice follows
    // each, and the tool names the folder.
    NoGameFolderFound,
    NoGameFolderAdvice,
    TeamsSavedUnlisted, // %1 the folder
    NoGameFolderAdviceTool,
    // The tool's advice where the window's says to untick autodetect.
    AdviceStartP6014Tool,
    AdviceChooseFolderTool,
};

// How many ids there are; the ids run from 0 to this, less one.
inline constexpr std::size_t MessageIdCount =
    static_cast<std::size_t>(MessageId::AdviceChooseFolderTool) + 1;

struct Message {
    MessageId id;
    std::vector<std::string> args{};

    bool operator==(const Message&) const = default;
};

struct MessageTemplate {
    // The text for the count 1, and for every other count (or the only
    // text, when no argument counts).
    std::string_view one;
    std::string_view other;
    // The argument, counted from 0, that picks the form, or -1.
    int countArgument;
};

// The English template of an id.
const MessageTemplate& messageTemplate(MessageId id);

// The number an argument's text holds, as the core writes numbers ("25",
// "2.5"), or nothing where it holds something else.
std::optional<double> argumentNumber(std::string_view text);

// Whether a count argument's text is the count 1 ("1", "1.0"), which takes
// the template's form for one.
bool isCountOne(std::string_view count);

// `text` with %1 .. %9 replaced by the arguments in one pass, so that an
// argument's own "%2" (a team name may hold one) stays as it is; a missing
// argument leaves nothing. Serves every language's template.
std::string fillArguments(std::string_view text, const std::vector<std::string>& args);

// The English sentence: the template's form for the count, with its
// arguments filled in.
std::string messageText(const Message& message);

// Sentences in a row, each built by messageText, joined by `separator`.
std::string messageText(const std::vector<Message>& messages, std::string_view separator);

} // namespace velkoran
