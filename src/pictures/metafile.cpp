#include "pictures/metafile.h"

#include "pictures/emf_reader.h"
#include "pictures/wmf_reader.h"

namespace velkoran {

Result<PicturePtr> readMetafile(std::span<const unsigned char> bytes) {
    // The content decides the format, whatever the file's extension says.
    std::shared_ptr<metafile::MetafilePicture> picture;
    if (metafile::looksLikeEmf(bytes))
        picture = metafile::readEmf(bytes);
    else if (metafile::looksLikeWmf(bytes))
        picture = metafile::readWmf(bytes);
    if (!picture)
        return errorOf({MessageId::MetafileNotValid});
    return PicturePtr(std::move(picture));
}

} // namespace velkoran
