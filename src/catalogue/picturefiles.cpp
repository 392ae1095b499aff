#include "catalogue/picturefiles.h"

#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "common/programfolder.h"
#include "pictures/picturereaders.h"

#include <algorithm>

namespace velkoran {

std::string picturePath(const std::string& programFolder, std::string_view name) {
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return joinPath(joinPath(programFolder, "pics"), relative);
}

Result<PicturePtr> loadPicture(const std::string& programFolder, std::string_view name) {
    // The extension decides before the file is opened, so a name with an
    // unknown extension fails the same way whether or not the file exists.
    const std::string_view extension = pictureExtension(name);
    const PictureReader reader = pictureReaderFor(extension);
    if (!reader)
        return Error{"Unknown picture file extension (." + std::string(extension) + ")"};
    auto bytes = readInputFile(picturePath(programFolder, name));
    if (!bytes)
        return bytes.error();
    return reader(bytes.value());
}

} // namespace velkoran
