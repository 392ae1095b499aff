#pragma once

// What can be wrong with the game's content, as one sentence each that names
// the file and what was wrong. Every sentence of this module is written in
// contentproblem.cpp and nowhere else; the window shows them in its status
// bar and the command-line tool prints them.

#include <string>
#include <vector>

namespace velkoran {

enum class ContentProblemKind {
    NotFound,          // %1 the places looked in, joined by ", "
    ChosenNotContent,  // %1 the folder the player chose
    FolderUnreadable,  // %1 the folder, %2 the system's reason
    FileUnreadable,    // %1 the file's own sentence (it names the file)
    ArchiveUnreadable, // %1 the archive, %2 the library's reason
    EntryUnreadable,   // %1 the file (describeEntry), %2 the library's reason
    EntryTooLarge,     // %1 the file (describeEntry), %2 the limit in bytes
    IndexLineNoEquals, // %1 the index file (describeEntry), %2 the line number
    IndexLineNoType,   // %1 the index file (describeEntry), %2 the line number
    NoPictureKey,      // %1 the key
    NotInContent,      // %1 the file that names it (describeEntry), %2 the path named
    PathOutside,       // %1 the file that names it (describeEntry), %2 the path named
    AnimationNoFrame,  // %1 the animation file (describeEntry)
    AnimationBadFrame, // %1 the animation file (describeEntry), %2 the line number
    NotPng,            // %1 the picture (describeEntry)
    PictureTooLarge,   // %1 the picture (describeEntry), %2 width, %3 height
    PictureBroken,     // %1 the picture (describeEntry), %2 the decoder's reason
};

struct ContentProblem {
    ContentProblemKind kind;
    std::vector<std::string> args{};

    bool operator==(const ContentProblem&) const = default;
};

// The English sentence, with its final period.
std::string contentProblemText(const ContentProblem& problem);

// Where a file of the content lies, as the sentences name it, in quotes:
// the path inside the archive followed by " in " and the archive's path, or
// for a loose file the content folder joined with the path.
std::string describeEntry(const std::string& entry, const std::string& container, bool inArchive);

} // namespace velkoran
