// Fuzzes the decoder of Windows icons through Qt's "ico" reader. Whatever the bytes, the decoder
// ends in an image within the picture cap or in its format's message.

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
    if (fuzzing::icoClaimsSlowSize(bytes))
        return -1;
    return fuzzing::checkDecoded(decodeIco(bytes), [](const std::string& message) { return message == "Icon image is not valid"; });
}
