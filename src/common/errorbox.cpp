#include "common/errorbox.h"

namespace velkoran {

std::string errorBoxText(std::string_view message) {
    std::string text(message);
    // Characters compare as unsigned bytes, so a message that ends in a
    // non-ASCII byte also gets its period.
    if (!text.empty() && static_cast<unsigned char>(text.back()) > static_cast<unsigned char>('.'))
        text += '.';
    return text;
}

} // namespace velkoran
