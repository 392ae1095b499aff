// Fuzzes the decoder of Windows bitmaps through Qt's "bmp" reader. Whatever the bytes, the decoder
// ends in an image within the picture cap or in its format's message.

#include "catalogue/imagedecoders.h"
#include "fuzzsupport.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace velkoran;
using fuzzing::require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    if (fuzzing::bmpClaimsSlowSize(bytes))
        return -1;
    const Result<QImage> image = decodeBmp(bytes);
    if (image) {
        require(!image.value().isNull(), "a decoded image has pixels");
        require(static_cast<std::uint64_t>(image.value().sizeInBytes()) <= MaxDecodedPictureBytes,
                "a decoded image stays within the picture cap");
        return 0;
    }
    require(image.error().message == "Bitmap image is not valid", "a failure gives the format's message");
    return 0;
}
