#pragma once

// What the save command tests of every system read and compare with: the
// files in a folder, a small team, the two saving layouts, and an outcome as
// one line of text.

#include "common/utf8path.h"
#include "teamfiles/savecommands.h"

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

namespace velkoran::savetests {

using Bytes = std::vector<unsigned char>;

inline Bytes readFile(const std::string& path) {
    std::ifstream in(utf8Path(path), std::ios::binary);
    return Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The names of the entries of `folder`, as UTF-8 text.
inline std::set<std::string> entriesOf(const std::string& folder) {
    std::set<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(utf8Path(folder)))
        names.insert(utf8String(entry.path().filename()));
    return names;
}

// A team of three ships: `first`, then ship 2 twice.
inline Team sampleTeam(std::uint8_t first) {
    Team team{};
    team[0] = first;
    team[1] = 2;
    team[2] = 2;
    return team;
}

// Saving into `folder` in the standard layout (13 slots) and in the Star
// Control 3 layout (24 slots, fleet files).
inline SaveContext standardIn(const std::string& folder) {
    return {folder, false, 13};
}

inline SaveContext sc3In(const std::string& folder) {
    return {folder, true, 24};
}

// "Saved: <message>", "Refused: <message>" or "Failed: <message>", with
// the detail lines below the message, each on a line of its own.
inline std::string describe(const SaveOutcome& outcome) {
    const char* kind = outcome.kind == SaveOutcome::Kind::Saved     ? "Saved"
                       : outcome.kind == SaveOutcome::Kind::Refused ? "Refused"
                                                                    : "Failed";
    std::string text = std::string(kind) + ": " + outcome.message;
    if (!outcome.detail.empty())
        text += "\n" + outcome.detail;
    return text;
}

// The second line of a failed write of `path`: "Could not write "<path>":
// <reason>."
inline std::string couldNotWrite(const std::string& path, const std::string& reason) {
    return "Could not write \"" + path + "\": " + reason + ".";
}

} // namespace velkoran::savetests
