/*
 * Turns a ContentProblem into the sentence shown for it: the kind picks a template, and the
 * problem's arguments fill its numbered places. describeEntry makes the file names that go into
 * such arguments.
 */
#include "gamecontent/contentproblem.h"

#include "common/message.h"
#include "common/programfolder.h"

#include <string_view>

namespace velkoran {

namespace {

// The numbers fix the order of a problem's arguments, so code that creates one must follow its
// template: "Line %2 of %1" takes the file first, then the line.
std::string_view templateOf(ContentProblemKind kind) {
    switch (kind) {
    case ContentProblemKind::NotFound:
        return "The game's content was not found: no folder with a file named \"version\" in %1.";
    case ContentProblemKind::ChosenNotContent:
        return "The folder \"%1\" holds no game content (no file named \"version\").";
    case ContentProblemKind::FolderUnreadable:
        return "Cannot read the folder \"%1\": %2.";
    case ContentProblemKind::FileUnreadable:
        // The argument is a whole message already, such as the one a failed file read gives, so
        // only the period is added.
        return "%1.";
    case ContentProblemKind::ArchiveUnreadable:
        return "Cannot read the archive \"%1\": %2.";
    case ContentProblemKind::EntryUnreadable:
        return "Cannot read %1: %2.";
    case ContentProblemKind::EntryTooLarge:
        return "%1 is larger than %2 bytes.";
    case ContentProblemKind::IndexLineNoEquals:
        return "Line %2 of %1 has no \"=\" between a key and its value.";
    case ContentProblemKind::IndexLineNoType:
        return "Line %2 of %1 has no type before its path (TYPE:path).";
    case ContentProblemKind::NoPictureKey:
        return "The game's content has no key \"%1\".";
    case ContentProblemKind::NotInContent:
        return "%1 names \"%2\", which is not in the game's content.";
    case ContentProblemKind::PathOutside:
        return "%1 names \"%2\", which is not a path inside the game's content.";
    case ContentProblemKind::AnimationNoFrame:
        return "%1 lists no frame.";
    case ContentProblemKind::AnimationBadFrame:
        return "Line %2 of %1 is not a frame (file, transparent colour, colour map, hotspot x and y).";
    case ContentProblemKind::NotPng:
        return "%1 is not a PNG picture.";
    case ContentProblemKind::PictureTooLarge:
        return "%1 is %2 x %3 pixels, larger than 4096 x 4096.";
    case ContentProblemKind::PictureBroken:
        return "%1 cannot be decoded: %2.";
    }
    // Reached only by a value outside the enumeration's cases; the first argument is then shown as
    // it is.
    return "%1";
}

} // namespace

std::string contentProblemText(const ContentProblem& problem) {
    // With the reason "Access denied." the template's own period makes two, and one is dropped
    // below. A reason ending in "..." gets a fourth and keeps its three.
    std::string text = fillArguments(templateOf(problem.kind), problem.args);
    // A reason that ends a sentence of its own keeps one period.
    if (text.size() >= 2 && text.ends_with(".."))
        text.pop_back();
    return text;
}

// The quotes are part of the result, which is why the templates that take a described file leave
// %1 bare. An entry in an archive is named apart from its container, while a loose file is one
// path that can be opened as it stands.
std::string describeEntry(const std::string& entry, const std::string& container, bool inArchive) {
    if (inArchive)
        return "\"" + entry + "\" in \"" + container + "\"";
    return "\"" + joinPath(container, entry) + "\"";
}

} // namespace velkoran
