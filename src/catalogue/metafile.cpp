#include "catalogue/metafile.h"

namespace velkoran {

// FIXME: metafiles are not read yet; every one is refused.
Result<PicturePtr> readMetafile(std::span<const unsigned char>) {
    return Error{"Metafile is not valid"};
}

} // namespace velkoran
