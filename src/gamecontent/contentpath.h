#pragma once

// Paths inside the game's content. The game names its files by paths
// relative to the content folder, with "/" between the parts, the same
// inside archives and for loose files. A path that could reach outside the
// content (a ".." part, a leading "/", a drive or a "\") is refused before
// anything is looked up, so no index file or animation can make the program
// read a file of the player's elsewhere.

#include <optional>
#include <string>
#include <string_view>

namespace velkoran {

// The path as the content's files are found by: "." parts and doubled "/"
// dropped. Nothing when it is empty or could reach outside the content.
std::optional<std::string> contentPath(std::string_view path);

// A file named in a file of the content, relative to that file's folder
// (as an animation names its pictures), as a content path; nothing when the
// result could reach outside the content.
std::optional<std::string> contentPathBeside(std::string_view namingFile, std::string_view name);

} // namespace velkoran
