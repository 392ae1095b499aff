// libFuzzer target for the metafile reader: any input must end in a picture
// or in "Metafile is not valid", and a picture must draw without fault, both
// into a grid cell and into a larger, offset rectangle.

#include "pictures/metafile.h"

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

// Fontconfig keeps the patterns of the font families it has matched for the
// whole run, and LeakSanitizer reports them as leaks once a file names a new
// family. They belong to the system library, not to the reader.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
    // Text drawing needs the font database of a GUI application.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    static QGuiApplication application(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const velkoran::Result<velkoran::PicturePtr> result =
        velkoran::readMetafile(std::span<const unsigned char>(data, size));
    if (!result.ok()) {
        if (result.error().message != "Metafile is not valid")
            std::abort();
        return 0;
    }
    QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    result.value()->draw(painter, QRect(0, 0, 34, 34));
    painter.setRenderHint(QPainter::Antialiasing);
    result.value()->draw(painter, QRect(30, 5, 45, 50));
    return 0;
}
