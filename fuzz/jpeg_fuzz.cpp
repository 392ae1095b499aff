// Fuzzes the decoder of JPEG images through libjpeg. Whatever the bytes, the decoder ends in an
// image within the picture cap or in its format's message.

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
    if (fuzzing::jpegClaimsSlowSize(bytes))
        return -1;
    const Result<QImage> image = decodeJpeg(bytes);
    if (image) {
        require(!image.value().isNull(), "a decoded image has pixels");
        require(static_cast<std::uint64_t>(image.value().sizeInBytes()) <= MaxDecodedPictureBytes,
                "a decoded image stays within the picture cap");
        return 0;
    }
    const std::string& message = image.error().message;
    const std::string prefix = "JPEG error #";
    require(message.starts_with(prefix) && message.size() > prefix.size() &&
                message.find_first_not_of("0123456789", prefix.size()) == std::string::npos,
            "a failure reads \"JPEG error #<code>\"");
    return 0;
}
