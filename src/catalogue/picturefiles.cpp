#include "catalogue/picturefiles.h"

#include "catalogue/catalogueparse.h"
#include "catalogue/fileread.h"
#include "common/programfolder.h"
#include "common/system.h"
#include "common/utf8path.h"
#include "pictures/picturereaders.h"

#include <algorithm>
#include <filesystem>
#include <iterator>

namespace velkoran {

namespace {

std::string pictureIn(const std::string& folder, std::string_view name) {
    std::string relative(name);
    std::replace(relative.begin(), relative.end(), '\\', '/');
    return joinPath(folder, relative);
}

// "The picture "<name>" was looked for in "<folder>", "<folder>" and
// "<folder>"." The one to three folders that pictureFolders gives have a
// message each; a longer list is written out in English.
void addSearched(Error& error, const std::vector<std::string>& folders, std::string_view name) {
    constexpr MessageId Searched[] = {MessageId::PictureSearchedOne, MessageId::PictureSearchedTwo,
                                      MessageId::PictureSearchedThree};
    if (!folders.empty() && folders.size() <= std::size(Searched)) {
        Message words{Searched[folders.size() - 1], {std::string(name)}};
        words.args.insert(words.args.end(), folders.begin(), folders.end());
        addDetail(error, std::move(words));
        return;
    }
    std::string text = "The picture \"" + std::string(name) + "\" was looked for in ";
    for (std::size_t i = 0; i < folders.size(); ++i) {
        if (i > 0)
            text += i + 1 == folders.size() ? " and " : ", ";
        text += "\"" + folders[i] + "\"";
    }
    addDetailText(error, text + ".");
}

} // namespace

std::string picturePath(const std::string& programFolder, std::string_view name) {
    return pictureIn(joinPath(programFolder, "pics"), name);
}

std::vector<std::string> pictureFolders(const std::string& programFolder, const std::string& cataloguePath) {
    namespace fs = std::filesystem;
    std::vector<std::string> folders{joinPath(programFolder, "pics")};
    // The catalogue's folder as the user sees it: a relative path counts
    // from the current folder, and "." or ".." are taken apart by name, not
    // by following links.
    std::error_code error;
    const fs::path catalogue = fs::absolute(utf8Path(cataloguePath), error).lexically_normal();
    if (error || !catalogue.has_parent_path())
        return folders;
    const fs::path catalogueFolder = catalogue.parent_path();
    for (const fs::path& folder : {catalogueFolder.parent_path() / "pics", catalogueFolder}) {
        const std::string text = utf8String(folder);
        if (std::find(folders.begin(), folders.end(), text) == folders.end())
            folders.push_back(text);
    }
    return folders;
}

Result<PicturePtr> loadPicture(const std::vector<std::string>& folders, std::string_view name) {
    // The extension decides before the file is opened, so a name with an
    // unknown extension fails the same way whether or not the file exists.
    const std::string_view extension = pictureExtension(name);
    const PictureReader reader = pictureReaderFor(extension);
    if (!reader)
        return errorOf({MessageId::PictureUnknownExtension, {std::string(extension)}});
    std::string path;
    for (const std::string& folder : folders) {
        if (std::string candidate = pictureIn(folder, name); pathExists(candidate)) {
            path = std::move(candidate);
            break;
        }
    }
    if (path.empty()) {
        Result<std::vector<unsigned char>> missing = readInputFile(pictureIn(folders.front(), name));
        if (missing)
            return reader(missing.value()); // it has appeared since
        Error error = missing.error();
        addSearched(error, folders, name);
        return error;
    }
    auto bytes = readInputFile(path);
    if (!bytes)
        return bytes.error();
    return reader(bytes.value());
}

} // namespace velkoran
