// Fuzzes the decoder of JPEG images through libjpeg. Whatever the bytes, the decoder ends in an
// image within the picture cap or in its format's message.

#include "picturefuzz.h"
#include "pictures/imagedecoders.h"

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

using namespace velkoran;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzzing::startGuiApplication();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::span<const unsigned char> bytes(data, size);
    if (fuzzing::jpegClaimsSlowSize(bytes))
        return -1;
    return fuzzing::checkDecoded(decodeJpeg(bytes), [](const std::string& message) {
        // "JPEG error #" and libjpeg's message code in decimal.
        const std::string prefix = "JPEG error #";
        return message.starts_with(prefix) && message.size() > prefix.size() &&
               message.find_first_not_of("0123456789", prefix.size()) == std::string::npos;
    });
}
