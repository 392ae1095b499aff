/*
 * Runs the command-line program as a process of its own and turns its one line of JSON into plain
 * structs that tests can compare. A run goes from draw, drawSaying or reroll through runCli to
 * parseDraw or parseReroll, which share the helpers for the seed, the code, the teams and the
 * rules. Missing or unexpected members are recorded as non-fatal failures, so a parser may return
 * a partly filled struct and the test goes on. Each parser completes its list of expected members
 * before checking it, because optional members extend that list. Costs are summed from the table
 * here, independently of the totals the program prints.
 */
#include "clidraw.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>
#include <QJsonValue>
#include <QStringList>

#include <filesystem>
#include <regex>

namespace velkoran::clitest {

// A ship's number is its place in this table counted from 1, so the order matters: the Chmmr
// Avatar is 4, the Shofixti Scout 14, the Ur-Quan Dreadnought 21. Accented letters are written as
// UTF-8 bytes, and a literal is split where the next letter is itself a hexadecimal digit, because
// "\xA4" followed directly by "c" would be read as one longer escape.
const std::array<DefaultShip, 25> DefaultShips{{
    {"Androsynth Guardian",
     "Androsynth-W\xC3\xA4"
     "chter",
     15, "androsynth.bmp", "sc1", 0, 1, 0, 0},
    {"Arilou Skiff", "Arilou-Skiff", 16, "arilou.jpg", "sc1", 1, 0, 1, 0},
    {"Chenjesu Broodhome", "Chenjesu-Brutst\xC3\xA4tte", 28, "chenjesu.bmp", "sc1", 1, 0, 0, 0},
    {"Chmmr Avatar", "Chmmr-Avatar", 30, "chmmr.jpg", "sc2", 0, 0, 0, 1},
    {"Druuge Mauler", "Druuge-Zermalmer", 17, "druuge.bmp", "sc2", 0, 0, 1, 0},
    {"Earthling Cruiser", "Erdlings-Kreuzer", 11, "earthling.jpg", "sc1", 1, 0, 0, 1},
    {"Ilwrath Avenger",
     "Ilwrath-R\xC3\xA4"
     "cher",
     10, "ilwrath.bmp", "sc1", 0, 1, 0, 0},
    {"Kohr-Ah Marauder", "Kohr-Ah-Pl\xC3\xBCnderer", 30, "kohrah.jpg", "sc2", 0, 1, 0, 0},
    {"Melnorme Trader", "Melnorme-H\xC3\xA4ndler", 18, "melnorme.bmp", "sc2", 0, 0, 1, 0},
    {"Mmrnmhrm X-Form", "Mmrnmhrm-X-Form", 19, "mmrnmhrm.jpg", "sc1", 1, 0, 0, 0},
    {"Mycon Podship", "Mycon-Sporenschiff", 21, "mycon.bmp", "sc1", 0, 1, 0, 0},
    {"Orz Nemesis", "Orz-Nemesis", 23, "orz.jpg", "sc2", 0, 0, 1, 1},
    {"Pkunk Fury", "Pkunk-Furie", 20, "pkunk.bmp", "sc2", 0, 0, 0, 1},
    {"Shofixti Scout", "Shofixti-Sp\xC3\xA4her", 5, "shofixti.jpg", "sc1", 1, 0, 0, 1},
    {"Slylandro Probe", "Slylandro-Sonde", 17, "slylandro.bmp", "sc2", 0, 0, 1, 0},
    {"Spathi Eluder",
     "Spathi-Ausrei\xC3\x9F"
     "er",
     18, "spathi.jpg", "sc1", 0, 1, 0, 1},
    {"Supox Blade", "Supox-Klinge", 16, "supox.bmp", "sc2", 0, 0, 0, 1},
    {"Syreen Penetrator", "Syreen-Durchbrecher", 13, "syreen.jpg", "sc1", 1, 0, 0, 1},
    {"Thraddash Torch", "Thraddash-Fackel", 10, "thraddash.bmp", "sc2", 0, 1, 0, 1},
    {"Umgah Drone", "Umgah-Drohne", 7, "umgah.jpg", "sc1", 0, 1, 0, 0},
    {"Ur-Quan Dreadnought", "Ur-Quan-Schlachtschiff", 30, "urquan.bmp", "sc1", 0, 1, 0, 0},
    {"Utwig Jugger", "Utwig-Gaukler", 22, "utwig.jpg", "sc2", 0, 0, 0, 1},
    {"VUX Intruder", "VUX-Eindringling", 12, "vux.bmp", "sc1", 0, 1, 0, 0},
    {"Yehat Terminator", "Yehat-Vernichter", 23, "yehat.jpg", "sc1", 1, 0, 0, 1},
    {"Zoq-Fot-Pik Stinger", "Zoq-Fot-Pik-Stachel", 6, "zoqfotpik.bmp", "sc2", 0, 0, 0, 1},
}};

// The folder comes from the path of the program under test, so that a data file beside it, such as
// ships/uqm-lang.csv, can be named from it.
std::string programFolder() {
    return std::filesystem::path(VELKORAN_CLI).parent_path().string();
}

namespace {

// One line of JSON holding an object, or an empty object after a failure.
QJsonObject parseLine(const std::string& text) {
    // The first newline must be the last character, which rejects both a missing newline and a
    // second line. Empty text needs its own test: size() - 1 would wrap to npos, the very value
    // find returns, and the comparison would let it pass.
    if (text.empty() || text.find('\n') != text.size() - 1) {
        ADD_FAILURE() << "not one line: " << text;
        return {};
    }
    QJsonParseError error;
    const QJsonDocument document = QJsonDocument::fromJson(QByteArray::fromStdString(text), &error);
    // An array is valid JSON too and parses without an error, so the kind of document is tested as
    // well.
    if (error.error != QJsonParseError::NoError || !document.isObject()) {
        ADD_FAILURE() << "not a JSON object (" << error.errorString().toStdString() << "): " << text;
        return {};
    }
    return document.object();
}

// The members must be exactly these, so that nothing is left out or added
// by mistake.
bool hasMembers(const QJsonObject& object, QStringList names) {
    // QJsonObject gives its keys in sorted order, so the expected names are sorted to match. The
    // list is taken by value for this, and callers may write the names in any order.
    names.sort();
    if (object.keys() == names)
        return true;
    ADD_FAILURE() << "members " << object.keys().join(',').toStdString() << " instead of "
                  << names.join(',').toStdString();
    return false;
}

// The seed as printed: a reader that holds numbers as doubles would round it.
unsigned long long printedSeed(const std::string& text) {
    static const std::regex seed(R"re(^\{"seed":(\d+)[,}])re");
    std::smatch match;
    // The pattern is anchored to the start and allows no spaces, so the seed must be the first
    // member of compact JSON. The closing comma or brace makes sure that the whole number was
    // taken: {"seed":12.5} does not match.
    if (!std::regex_search(text, match, seed)) {
        ADD_FAILURE() << "no seed first: " << text;
        return 0;
    }
    // The digits are converted directly to 64 bits. As a double, 9007199254740993 (2^53 + 1) would
    // become 9007199254740992.
    return std::stoull(match[1]);
}

// The seed as a string, which comes after the number for a seed above 2^53
// and only then.
std::optional<std::string> seedTextOf(const QJsonObject& object, unsigned long long seed,
                                      QStringList& members) {
    // 2^53 itself still fits a double exactly, so the limit belongs to the seeds without a text:
    // 9007199254740992 has none, 9007199254740993 must have one.
    if (!object.contains("seedText")) {
        EXPECT_LE(seed, 1ull << 53) << "no seedText";
        return std::nullopt;
    }
    // The caller's list grows here, so this has to run before the caller's hasMembers; otherwise a
    // large seed's text would be reported as an unexpected member.
    members << "seedText";
    EXPECT_GT(seed, 1ull << 53) << "a seedText for a seed that needs none";
    const std::string text = object["seedText"].toString().toStdString();
    EXPECT_EQ(text, std::to_string(seed));
    return text;
}

// The "code" member: a string, or null when there are no teams to share.
std::optional<std::string> codeOf(const QJsonObject& object) {
    const QJsonValue code = object["code"];
    // A missing member is undefined in Qt, not null, so it does not pass for "no code" here but
    // fails the string check below.
    if (code.isNull())
        return std::nullopt;
    EXPECT_TRUE(code.isString());
    return code.toString().toStdString();
}

DrawnTeam parseTeam(const QJsonValue& value) {
    DrawnTeam team;
    const QJsonObject object = value.toObject();
    // A value that is no object becomes an empty one, fails this check and leaves the team at its
    // defaults.
    if (!hasMembers(object, {"player", "slots", "ships", "total", "banned"}))
        return team;
    team.player = object["player"].toInt();
    // An empty slot is 0, so a value that is not a whole number is read as -1 and cannot be
    // mistaken for one.
    for (const QJsonValue slot : object["slots"].toArray())
        team.slots.push_back(slot.toInt(-1));
    for (const QJsonValue ship : object["ships"].toArray()) {
        if (ship.isString())
            team.ships.push_back(ship.toString().toStdString());
        else if (ship.isNull())
            team.ships.push_back(std::nullopt);
        else
            ADD_FAILURE() << "a ship that is neither a name nor null";
    }
    EXPECT_EQ(team.ships.size(), team.slots.size());
    // Slots and ships describe the same places: a slot of 0 goes with a null name and any other
    // number with a name, as in slots 3,0 with "Chenjesu Broodhome",null. Both sizes bound the
    // loop because the size check above does not stop the function.
    for (std::size_t i = 0; i < team.ships.size() && i < team.slots.size(); ++i)
        EXPECT_EQ(team.ships[i].has_value(), team.slots[i] != 0) << "slot " << i + 1;
    team.total = object["total"].toInteger();
    for (const QJsonValue number : object["banned"].toArray())
        team.banned.push_back(number.toInt());
    return team;
}

// Each player's budget and the house rules in force.
void parseRules(const QJsonObject& object, std::array<double, 2>& budgets, DrawnRules& rules) {
    const QJsonArray budgetList = object["budgets"].toArray();
    EXPECT_EQ(budgetList.size(), 2);
    // A list of the wrong length has been reported but not stopped, so the loop stays within both
    // the list and the array. A budget that is not a number becomes -1.
    for (qsizetype p = 0; p < 2 && p < budgetList.size(); ++p)
        budgets[static_cast<std::size_t>(p)] = budgetList[p].toDouble(-1);
    const QJsonObject rulesObject = object["rules"].toObject();
    if (!hasMembers(rulesObject, {"handicap", "cap", "maxShips", "margin", "mirror"}))
        return;
    // Reads a rule that is either null, meaning not in force, or an object with exactly two
    // numbers. The order of the names fixes the order in the array, so a handicap of 50 points
    // less for player 2 comes out as {2, -50}.
    const auto pair = [](const QJsonValue& value, const char* first,
                         const char* second) -> std::optional<std::array<long long, 2>> {
        if (value.isNull())
            return std::nullopt;
        const QJsonObject pairObject = value.toObject();
        if (!hasMembers(pairObject, {first, second}))
            return std::nullopt;
        return std::array<long long, 2>{pairObject[first].toInteger(), pairObject[second].toInteger()};
    };
    rules.handicap = pair(rulesObject["handicap"], "player", "points");
    rules.cap = pair(rulesObject["cap"], "cost", "count");
    // A null limit leaves the optional empty, so a test can tell "no limit" from a limit of 0.
    if (!rulesObject["maxShips"].isNull())
        rules.maxShips = rulesObject["maxShips"].toInt();
    if (!rulesObject["margin"].isNull())
        rules.margin = rulesObject["margin"].toInteger();
    EXPECT_TRUE(rulesObject["mirror"].isBool());
    rules.mirror = rulesObject["mirror"].toBool();
}

} // namespace

Drawn parseDraw(const std::string& json) {
    Drawn drawn;
    const QJsonObject object = parseLine(json);
    const bool saved = object.contains("saved");
    QStringList members = {"seed", "code", "teams", "goals", "budgets", "rules"};
    if (saved)
        members << "saved";
    if (object.contains("message"))
        members << "message";
    // The seed is taken from the raw text, not from the parsed object, and before the member
    // check, since seedTextOf needs it to decide whether a text is due.
    drawn.seed = printedSeed(json);
    drawn.seedText = seedTextOf(object, drawn.seed, members);
    if (!hasMembers(object, members))
        return drawn;
    drawn.code = codeOf(object);

    // This is the seed as a reader with doubles sees it, kept beside the exact one so that the two
    // can be compared.
    drawn.seedAsRead = object["seed"].toDouble();
    const QJsonArray teams = object["teams"].toArray();
    EXPECT_EQ(teams.size(), 2);
    for (qsizetype player = 0; player < 2 && player < teams.size(); ++player) {
        drawn.teams[static_cast<std::size_t>(player)] = parseTeam(teams[player]);
        // Teams are stored from 0 but the JSON numbers players from 1, so the first entry must say
        // player 1.
        EXPECT_EQ(drawn.teams[static_cast<std::size_t>(player)].player, player + 1);
    }

    const QJsonObject goals = object["goals"].toObject();
    if (hasMembers(goals, {"exact", "equal", "exactReached", "equalReached", "marginReached"})) {
        drawn.goals.exact = goals["exact"].toBool();
        drawn.goals.equal = goals["equal"].toBool();
        // Null means that the goal was not reported on, which stays distinct from false, a goal
        // that was missed.
        if (!goals["exactReached"].isNull()) {
            const QJsonArray reached = goals["exactReached"].toArray();
            EXPECT_EQ(reached.size(), 2);
            drawn.goals.exactReached = {reached[0].toBool(), reached[1].toBool()};
        }
        if (!goals["equalReached"].isNull())
            drawn.goals.equalReached = goals["equalReached"].toBool();
        if (!goals["marginReached"].isNull())
            drawn.marginReached = goals["marginReached"].toBool();
    }
    parseRules(object, drawn.budgets, drawn.rules);

    // The flag tells a missing "saved" member from an empty list; the joined text below is empty
    // in both cases.
    drawn.hasSaved = saved;
    // The paths are joined again as quoted items with commas, such as "a.mle","b.mle", so that a
    // test can compare them as one string.
    for (const QJsonValue path : object["saved"].toArray())
        drawn.saved += (drawn.saved.empty() ? "\"" : ",\"") + path.toString().toStdString() + "\"";
    drawn.message = object["message"].toString().toStdString();
    return drawn;
}

Rerolled parseReroll(const std::string& json) {
    Rerolled rerolled;
    const QJsonObject object = parseLine(json);
    // The second team is optional, so its name joins the list only when it is present; the rest
    // must be there in every answer.
    QStringList members = {"seed", "code", "slot", "replaced", "team", "budgets", "rules"};
    if (object.contains("otherTeam"))
        members << "otherTeam";
    rerolled.seed = printedSeed(json);
    rerolled.seedText = seedTextOf(object, rerolled.seed, members);
    if (!hasMembers(object, members))
        return rerolled;
    rerolled.code = codeOf(object);
    rerolled.slot = object["slot"].toInt();
    // A replaced ship that is not a number reads as -1, apart from 0, the number of an empty slot.
    rerolled.replaced = object["replaced"].toInt(-1);
    rerolled.team = parseTeam(object["team"]);
    if (object.contains("otherTeam"))
        rerolled.otherTeam = parseTeam(object["otherTeam"]);
    parseRules(object, rerolled.budgets, rerolled.rules);
    return rerolled;
}

Matched parseMatch(const std::string& json) {
    Matched matched;
    const QJsonObject object = parseLine(json);
    // There is no seed in this answer, so neither printedSeed nor seedTextOf takes part.
    QStringList members = {"code", "teams", "goals", "maxDupes", "budgets", "rules"};
    if (object.contains("saved"))
        members << "saved";
    if (object.contains("message"))
        members << "message";
    if (!hasMembers(object, members))
        return matched;
    matched.code = codeOf(object);
    const QJsonArray teams = object["teams"].toArray();
    EXPECT_EQ(teams.size(), 2);
    for (qsizetype player = 0; player < 2 && player < teams.size(); ++player)
        matched.teams[static_cast<std::size_t>(player)] = parseTeam(teams[player]);
    const QJsonObject goals = object["goals"].toObject();
    if (hasMembers(goals, {"exact", "equal"})) {
        matched.exact = goals["exact"].toBool();
        matched.equal = goals["equal"].toBool();
    }
    matched.maxDupes = object["maxDupes"].toDouble(-1);
    parseRules(object, matched.budgets, matched.rules);
    // Unlike in parseDraw, the paths stay separate entries, so they are compared as a list.
    for (const QJsonValue path : object["saved"].toArray())
        matched.saved.push_back(path.toString().toStdString());
    return matched;
}

Drawn draw(const std::vector<std::string>& options, const Environment& environment,
           const std::string& program) {
    // The command has to come first; the caller's options follow "--json" and so may hold anything
    // that draw accepts.
    std::vector<std::string> arguments = {"draw", "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const RunResult run = runCli(arguments, environment, program);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Success also means silence on stderr. A draw that is expected to say something there goes
    // through drawSaying instead.
    EXPECT_EQ(run.err, "");
    return parseDraw(run.out);
}

Drawn drawSaying(const std::vector<std::string>& options, const std::string& err) {
    std::vector<std::string> arguments = {"draw", "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const RunResult run = runCli(arguments);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, err);
    return parseDraw(run.out);
}

void rerollRefused(const std::vector<std::string>& options, const std::string& err) {
    std::vector<std::string> arguments = {"reroll"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const RunResult run = runCli(arguments);
    // A refusal is exit code 1 with nothing on stdout; wrong usage, which other tests check, ends
    // with 2.
    EXPECT_EQ(run.exitCode, 1);
    EXPECT_EQ(run.out, "");
    EXPECT_EQ(run.err, err);
}

Rerolled reroll(const std::vector<std::string>& options, const Environment& environment) {
    std::vector<std::string> arguments = {"reroll", "--json"};
    arguments.insert(arguments.end(), options.begin(), options.end());
    const RunResult run = runCli(arguments, environment);
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    return parseReroll(run.out);
}

int costOf(int number) {
    // The number must be from 1 to 25. An empty slot's 0 would wrap to a huge index, so callers
    // drop zeros first, as shipsIn does.
    return DefaultShips[static_cast<std::size_t>(number - 1)].cost;
}

std::vector<int> shipsIn(const DrawnTeam& team) {
    std::vector<int> ships;
    // Order and duplicates are kept and only the gaps go: slots 3,12,0,5 give 3,12,5.
    for (int number : team.slots) {
        if (number != 0)
            ships.push_back(number);
    }
    return ships;
}

// Works from the table above, so it can check a printed total: slots 3,12,0,5 give 28 + 23 + 17 =
// 68.
long long costSum(const DrawnTeam& team) {
    long long sum = 0;
    for (const int number : shipsIn(team))
        sum += costOf(number);
    return sum;
}

// The hint names the command, so this fits errors found within a command, not those about an
// unknown command.
std::string usageError(const std::string& command, const std::string& message) {
    return "velkoran-cli: " + message + "\nTry 'velkoran-cli " + command + " --help' for more information.\n";
}

// Brackets keep an empty argument or one with spaces visible in a failure trace: "--seed" and "1"
// become [--seed][1].
std::string shown(const std::vector<std::string>& arguments) {
    std::string text;
    for (const std::string& argument : arguments)
        text += "[" + argument + "]";
    return text;
}

} // namespace velkoran::clitest
