// The manual page and the bash and zsh completions, held to the tool's table
// of options: each command's options as the page lists them, as its usage
// line names them and as both shells offer them are the table's, each value
// is named as the table names it, and each shell offers what the table says
// an option's value is (files, folders, a choice or a list). The shells run
// their completions for real, on a scratch folder of catalogues.

#include "cli/optiontable.h"
#include "clirun.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace velkoran::cli {
namespace {

namespace fs = std::filesystem;
using clitest::readFile;
using clitest::runCli;
using clitest::RunResult;
using clitest::ScratchFolder;
using clitest::writeFile;

const std::string SourceDir = VELKORAN_SOURCE_DIR;

constexpr Command Commands[] = {Command::Check, Command::Draw, Command::Reroll, Command::Match};

std::string nameOf(Command command) {
    switch (command) {
    case Command::Check:
        return "check";
    case Command::Draw:
        return "draw";
    case Command::Reroll:
        return "reroll";
    case Command::Match:
        return "match";
    default:
        return "";
    }
}

std::set<std::string> setOf(const std::vector<std::string_view>& words) {
    return {words.begin(), words.end()};
}

// --- The manual page ---------------------------------------------------------

// A roff line without its font changes and escapes: "\-" is "-", "\~" a
// space.
std::string plainRoff(std::string line) {
    line = std::regex_replace(line, std::regex(R"(\\f[BIRP])"), "");
    line = std::regex_replace(line, std::regex(R"(\\-)"), "-");
    line = std::regex_replace(line, std::regex(R"(\\~)"), " ");
    line = std::regex_replace(line, std::regex(R"(\\&)"), "");
    return line;
}

// The words of a request line such as `.BI \-\-cost " MIN" .. MAX`, with
// the quotes taken off: ".BI", "--cost", " MIN", "..", "MAX".
std::vector<std::string> requestWords(const std::string& line) {
    std::vector<std::string> words;
    std::string word;
    bool quoted = false, inWord = false;
    for (const char c : plainRoff(line)) {
        if (c == '"') {
            quoted = !quoted;
            inWord = true;
        } else if (c == ' ' && !quoted) {
            if (inWord)
                words.push_back(word);
            word.clear();
            inWord = false;
        } else {
            word += c;
            inWord = true;
        }
    }
    if (inWord)
        words.push_back(word);
    return words;
}

struct ManPage {
    // The options each section lists in its entries (.TP or .TQ, then a
    // line naming the option), with the value each names.
    std::map<std::string, std::map<std::string, std::string>> sections;
    // The options each command's synopsis names.
    std::map<std::string, std::set<std::string>> synopses;
};

ManPage readManPage() {
    ManPage page;
    std::istringstream text(readFile(SourceDir + "/data/man/velkoran-cli.6"));
    std::string line, section, synopsis;
    bool entry = false, inSynopsis = false;
    while (std::getline(text, line)) {
        if (line.rfind(".SH", 0) == 0 || line.rfind(".SS", 0) == 0) {
            section = line.size() > 4 ? plainRoff(line.substr(4)) : "";
            section.erase(std::remove(section.begin(), section.end(), '"'), section.end());
            entry = false;
            continue;
        }
        if (line == ".SY velkoran\\-cli") {
            inSynopsis = true;
            synopsis.clear();
            continue;
        }
        if (inSynopsis) {
            if (line == ".YS") {
                inSynopsis = false;
                continue;
            }
            const std::string plain = plainRoff(line);
            if (synopsis.empty()) {
                synopsis = plain.substr(plain.find(' ') + 1);
                continue;
            }
            static const std::regex option(
                R"((?:^|[\s\[\]|])(--?[A-Za-z0-9][-A-Za-z0-9]*|--)(?=[\s\[\]|]|$))");
            for (auto it = std::sregex_iterator(plain.begin(), plain.end(), option);
                 it != std::sregex_iterator(); ++it)
                page.synopses[synopsis].insert((*it)[1]);
            continue;
        }
        if (line == ".TP" || line == ".TQ") {
            entry = true;
            continue;
        }
        if (entry && line.rfind(".B", 0) == 0) {
            const std::vector<std::string> words = requestWords(line);
            if (words.size() >= 2 && words[1].rfind("-", 0) == 0) {
                std::string value;
                for (std::size_t i = 2; i < words.size(); ++i)
                    value += words[i];
                value.erase(std::remove(value.begin(), value.end(), ' '), value.end());
                page.sections[section][words[1]] = value;
            }
        }
        entry = false;
    }
    return page;
}

TEST(CliDocs, TheManualPageListsEachCommandsOptionsAsTheTableHasThem) {
    const ManPage page = readManPage();
    // The help options of the "General" section go for every command; the
    // page writes each with its short form ("--help, -h").
    const std::map<std::string, std::string>& general = page.sections.at("General");
    std::set<std::string> tool;
    for (const auto& [name, value] : general) {
        tool.insert(name);
        ASSERT_EQ(value.rfind(",", 0), 0u) << name << " " << value;
        tool.insert(value.substr(1));
    }
    EXPECT_EQ(tool, setOf(knownToolOptions()));

    for (const Command command : Commands) {
        const std::string name = nameOf(command);
        SCOPED_TRACE(name);
        std::set<std::string> listed = {"--help", "-h"};
        for (const auto& [section, options] : page.sections) {
            const bool forDraw = section == "Options of draw and reroll" &&
                                 (command == Command::Draw || command == Command::Reroll);
            if (section != "Options of " + name && !forDraw)
                continue;
            for (const auto& [option, value] : options) {
                listed.insert(option);
                std::size_t player = 0;
                const OptionEntry* entry = findOption(command, option, player);
                ASSERT_NE(entry, nullptr) << option << " in \"" << section << "\"";
                EXPECT_EQ(value, entry->value) << option << " names its value";
            }
        }
        EXPECT_EQ(listed, setOf(knownOptions(command)));

        std::set<std::string> synopsis = setOf(knownOptions(command));
        synopsis.erase("--help");
        synopsis.erase("-h");
        EXPECT_EQ(page.synopses.at(name), synopsis);
    }
}

// --- The completions ----------------------------------------------------------

// A command line to complete and what the completion must offer: exactly
// `offers`, or with `atLeast` at least those.
struct Completion {
    std::string line;
    std::set<std::string> offers;
    bool atLeast = false;
};

std::set<std::string> prefixed(const std::string& prefix, const std::vector<std::string_view>& words) {
    std::set<std::string> all;
    for (const std::string_view word : words)
        all.insert(prefix + std::string(word));
    return all;
}

// The command lines that the table asks the completions about, completed in
// a folder that holds two catalogues, a text file and two folders.
std::vector<Completion> completionsOfTheTable() {
    const std::set<std::string> catalogues = {"OLD.CSV", "ships.csv", "games", "teams"};
    const std::set<std::string> folders = {"games", "teams"};
    std::vector<Completion> cases;
    std::set<std::string> top = setOf(knownCommands());
    top.merge(setOf(knownToolOptions()));
    cases.push_back({"velkoran-cli ", top});
    cases.push_back({"velkoran-cli -", setOf(knownToolOptions())});
    cases.push_back({"velkoran-cli help ", {"check", "draw", "reroll", "match"}});

    for (const Command command : Commands) {
        const std::string start = "velkoran-cli " + nameOf(command) + " ";
        cases.push_back({start + "-", setOf(knownOptions(command))});
        for (const OptionEntry& entry : optionTable()) {
            if ((entry.commands & commandBit(command)) == 0)
                continue;
            const auto offered = [&](const std::string& prefix) -> std::set<std::string> {
                switch (entry.completion) {
                case ValueCompletion::None:
                    return {};
                case ValueCompletion::Catalogue:
                    return prefixed(prefix, {catalogues.begin(), catalogues.end()});
                case ValueCompletion::Folder:
                    return prefixed(prefix, {folders.begin(), folders.end()});
                case ValueCompletion::Choice:
                case ValueCompletion::List:
                    return prefixed(prefix, entry.choices);
                }
                return {};
            };
            if (entry.kind == EntryKind::Operand) {
                cases.push_back({start, offered("")});
                continue;
            }
            if (entry.kind == EntryKind::EndOfOptions) {
                // Only operands follow, and none begins with "-".
                cases.push_back({start + "-- -", {}});
                continue;
            }
            for (const std::string& spelling : spellings(entry)) {
                if (entry.value.empty()) {
                    // A flag takes no value: options follow it.
                    if (entry.kind != EntryKind::Help)
                        cases.push_back({start + spelling + " -", {"--help"}, true});
                    continue;
                }
                cases.push_back({start + spelling + " ", offered("")});
                if (entry.completion == ValueCompletion::Choice)
                    cases.push_back({start + spelling + "=", offered(spelling + "=")});
            }
        }
    }
    return cases;
}

// Runs a shell's completion driver over the lines and returns what it
// offered for each line.
std::vector<std::set<std::string>> complete(const std::string& shell, const std::string& driver,
                                            const std::string& completion,
                                            const std::vector<Completion>& cases) {
    ScratchFolder work;
    for (const char* file : {"OLD.CSV", "ships.csv", "notes.txt"})
        writeFile(work / file, "");
    fs::create_directory(work / "games");
    fs::create_directory(work / "teams");
    ScratchFolder input;
    std::string lines;
    for (const Completion& c : cases)
        lines += c.line + "\n";
    writeFile(input / "lines", lines);
    const RunResult run = runCli({driver, completion, work.path()}, {}, shell, {}, input / "lines");
    EXPECT_EQ(run.exitCode, 0) << run.err;
    std::vector<std::set<std::string>> offered(1);
    std::istringstream out(run.out);
    std::string line;
    while (std::getline(out, line)) {
        if (line == "--END--")
            offered.emplace_back();
        else
            offered.back().insert(line);
    }
    offered.pop_back();
    return offered;
}

void expectCompletions(const std::string& shell, const std::string& driver, const std::string& completion) {
    const std::vector<Completion> cases = completionsOfTheTable();
    const std::vector<std::set<std::string>> offered = complete(shell, driver, completion, cases);
    ASSERT_EQ(offered.size(), cases.size());
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].line + "<TAB>");
        if (cases[i].atLeast) {
            for (const std::string& word : cases[i].offers)
                EXPECT_TRUE(offered[i].count(word)) << word;
        } else {
            EXPECT_EQ(offered[i], cases[i].offers);
        }
    }
}

TEST(CliDocs, TheBashCompletionOffersWhatTheTableHolds) {
    expectCompletions("/bin/bash", SourceDir + "/tests/install/bash_complete.sh",
                      SourceDir + "/data/completion/velkoran-cli");
}

TEST(CliDocs, TheZshCompletionOffersWhatTheTableHolds) {
    // scripts/setup.sh test installs zsh.
    std::string zsh;
    for (const char* path : {"/usr/bin/zsh", "/bin/zsh"}) {
        if (fs::exists(path))
            zsh = path;
    }
    ASSERT_FALSE(zsh.empty()) << "zsh is not installed: scripts/setup.sh test installs it";
    expectCompletions(zsh, SourceDir + "/tests/install/zsh_complete.zsh", SourceDir + "/data/completion");
}

} // namespace
} // namespace velkoran::cli
