#pragma once

// Where a catalogue's pictures are found and how one is loaded: the reader
// that the picture name's extension chooses, over the bytes of the file.

#include "common/picture.h"
#include "common/result.h"

#include <string>
#include <string_view>
#include <vector>

namespace velkoran {

// The path of a picture that the catalogue names: the program folder, "pics"
// and column 3 as written, where a "\" counts as a folder separator so that
// catalogues written on Windows work unchanged.
std::string picturePath(const std::string& programFolder, std::string_view name);

// The folders where the pictures of the catalogue at `cataloguePath` are
// looked for, in order: "pics" in the program folder, the place that the
// catalogue format describes; then, since a catalogue made for Star Control 3
// or Project 6014 comes as a folder with "ships" and "pics" side by side,
// "pics" beside the catalogue's folder (<folder>/ships/x.csv finds
// <folder>/pics); then the catalogue's own folder.
std::vector<std::string> pictureFolders(const std::string& programFolder, const std::string& cataloguePath);

// Loads the picture named in column 3: picks the reader by the name's
// extension (failing with "Unknown picture file extension (.<ext>)" as
// written), reads the file and decodes it. The file is read from the first
// of `folders` in which something of that name stands; when none holds it,
// the failure names it in the first folder, the described place, and its
// detail line names every folder that was searched.
Result<PicturePtr> loadPicture(const std::vector<std::string>& folders, std::string_view name);

} // namespace velkoran
