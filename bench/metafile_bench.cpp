// Reading and drawing a typical small ship picture stored as a metafile: an
// EMF and a WMF of some forty records each (polygons, ellipses, a path of
// Bézier curves, a label and a 16 x 16 bitmap), drawn into a 34 x 34 grid
// cell as the pool and team grids do. The pictures are built with the
// metafile tests' builders (tests/pictures/metafile_fixture.h).

#include "pictures/metafile.h"
#include "pictures/metafile_fixture.h"
#include "pictures/metafile_player.h"

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <vector>

namespace {

using namespace velkoran::testing::metafile;

// A 16 x 16 24-bit DIB: the BITMAPINFOHEADER, then the rows.
Bytes dibInfo() {
    Fields info;
    // Rows of a DIB are padded to four bytes, but 16 pixels of three bytes make 48, so no padding
    // is needed and the size is 16 * 48 = 768.
    info.u32(40).i32(16).i32(16).u16(1).u16(24).u32(0).u32(16 * 48).i32(2835).i32(2835).u32(0).u32(0);
    return info.data();
}

Bytes dibBits() {
    Bytes bits;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            // The bytes go blue, green, red. The largest value is 15 * 16 = 240, which fits a
            // byte. The loops must give the 768 bytes that dibInfo() declares.
            bits.push_back(static_cast<unsigned char>(x * 16));
            bits.push_back(static_cast<unsigned char>(y * 16));
            bits.push_back(128);
        }
    }
    return bits;
}

// The outline points of the k-th hull polygon: a star of 12 points.
std::vector<std::pair<int, int>> hull(int k) {
    std::vector<std::pair<int, int>> points;
    // Centres lie on a four by four grid, 200 units apart: k = 5 gives (400, 400). Tips reach 90
    // units, so for k from 0 to 15 the stars neither touch nor leave the frame.
    const double cx = 200 + (k % 4) * 200, cy = 200 + (k / 4) * 200;
    for (int i = 0; i < 12; ++i) {
        const double radius = i % 2 == 0 ? 90 : 40;
        const double angle = i * 3.14159265 / 6;
        points.emplace_back(static_cast<int>(cx + radius * std::cos(angle)),
                            static_cast<int>(cy + radius * std::sin(angle)));
    }
    return points;
}

// The pictures' frame: 1000 x 1000 logical units, with room for 8 objects.
Emf pictureEmf() {
    return Emf(1000, 1000, 8);
}

Wmf pictureWmf() {
    Wmf wmf(true, 1000, 1000, 8);
    wmf.inch = 1440;
    return wmf;
}

Bytes typicalEmf() {
    Emf emf = pictureEmf();
    // EMF records name their own handles: 1 is the pen, 2 the brush and, further down, 3 the font.
    // Handle 0 stands for the metafile itself. An object must be created before it is selected.
    emf.record(38, Fields().u32(1).u32(0).i32(6).i32(0).u32(0x00202020)).record(37, Fields().u32(1));
    emf.record(39, Fields().u32(2).u32(0).u32(0x00C08040).u32(0)).record(37, Fields().u32(2));
    emf.record(19, Fields().u32(2));
    for (int k = 0; k < 16; ++k) {
        Fields polygon;
        // Empty bounds, then the point count, which must match the 12 points of hull().
        polygon.i32(0).i32(0).i32(0).i32(0).u32(12);
        for (auto [x, y] : hull(k))
            polygon.i16(x).i16(y);
        emf.record(86, polygon);  // EMR_POLYGON16
        // The ellipse shares its star's centre: k = 5 gives the box from 350 to 450 both ways,
        // around (400, 400).
        emf.record(42, Fields().i32(150 + (k % 4) * 200).i32(150 + (k / 4) * 200).i32(250 + (k % 4) * 200)
                           .i32(250 + (k / 4) * 200));
    }
    // The six points are two cubic curves that continue from the current position, (100, 900), so
    // the move must come first. The figure is closed before the path ends, and only then stroked
    // and filled.
    emf.record(59, Fields());
    emf.record(27, Fields().i32(100).i32(900));
    emf.record(5, Fields().i32(0).i32(0).i32(0).i32(0).u32(6).i32(300).i32(700).i32(700).i32(1100).i32(900).i32(900)
                      .i32(900).i32(700).i32(700).i32(600).i32(500).i32(800));
    emf.record(61, Fields()).record(60, Fields()).record(63, Fields().i32(0).i32(0).i32(0).i32(0));
    Fields font;
    font.u32(3).i32(-80).i32(0).i32(0).i32(0).i32(700).u32(0).u32(0);
    font.utf16(QStringLiteral("Arial"));
    // Pads the face name to its fixed 64 bytes: 4 for the handle, 28 for the other font fields and
    // 64 make 96.
    while (font.size() < 96)
        font.u16(0);
    emf.record(82, font).record(37, Fields().u32(3)).record(18, Fields().u32(1));
    // The text offset counts from the record's start: 8 bytes of type and size plus 68 bytes of
    // fields before the string make 76.
    emf.record(84, Fields().i32(0).i32(0).i32(-1).i32(-1).u32(1).u32(0).u32(0).i32(20).i32(20).u32(4).u32(76).u32(0)
                       .i32(0).i32(0).i32(0).i32(0).u32(0).u16('S').u16('H').u16('I').u16('P'));
    const Bytes info = dibInfo();
    const Bytes bits = dibBits();
    // The fixed part takes 80 bytes, so the bitmap header starts there and the pixels at 80 + 40 =
    // 120. Both offsets depend on this field order.
    emf.record(81, Fields().i32(0).i32(0).i32(-1).i32(-1).i32(800).i32(800).i32(0).i32(0).i32(16).i32(16).u32(80)
                       .u32(static_cast<std::uint32_t>(info.size())).u32(static_cast<std::uint32_t>(80 + info.size()))
                       .u32(static_cast<std::uint32_t>(bits.size())).u32(0).u32(0x00CC0020).i32(160).i32(160)
                       .bytes(info).bytes(bits));
    return emf.bytes();
}

Bytes typicalWmf() {
    // Draws the same stars, ellipses, label and bitmap as typicalEmf(), but no curved path, since
    // WMF has no path records.
    Wmf wmf = pictureWmf();
    wmf.record(0x020B, Fields().i16(0).i16(0)).record(0x020C, Fields().i16(1000).i16(1000));
    // WMF objects carry no handle; each takes the lowest free index. Creation order therefore
    // makes the pen 0, the brush 1 and the later font 2, the numbers selected below.
    wmf.record(0x02FA, Fields().u16(0).i16(6).i16(0).u32(0x00202020));
    wmf.record(0x02FC, Fields().u16(0).u32(0x00C08040).u16(0));
    wmf.record(0x012D, Fields().u16(0)).record(0x012D, Fields().u16(1)).record(0x0106, Fields().u16(2));
    for (int k = 0; k < 16; ++k) {
        Fields polygon;
        polygon.u16(12);
        for (auto [x, y] : hull(k))
            polygon.i16(x).i16(y);
        wmf.record(0x0324, polygon);
        // WMF stores the box backwards: bottom, right, top, left. For k = 1 that is 250, 450, 150,
        // 350.
        wmf.record(0x0418, Fields().i16(250 + (k / 4) * 200).i16(250 + (k % 4) * 200).i16(150 + (k / 4) * 200)
                               .i16(150 + (k % 4) * 200));
    }
    Fields font;
    font.i16(-80).i16(0).i16(0).i16(0).i16(700).u16(0).u16(0).u16(0).u16(0);
    font.latin1("Arial").u8(0);
    wmf.record(0x02FB, font).record(0x012D, Fields().u16(2)).record(0x0102, Fields().u16(1));
    // Characters are packed two to a word, the first in the low byte.
    wmf.record(0x0521, Fields().u16(4).u16('S' | ('H' << 8)).u16('I' | ('P' << 8)).i16(20).i16(20));
    // No offsets here: the pixels must directly follow the bitmap header.
    wmf.record(0x0F43, Fields().u32(0x00CC0020).u16(0).i16(16).i16(16).i16(0).i16(0).i16(160).i16(160).i16(800)
                           .i16(800).bytes(dibInfo()).bytes(dibBits()));
    return wmf.bytes();
}

// The caller builds the file before the loop, so the time covers reading it and releasing the
// picture.
void readBench(benchmark::State& state, const Bytes& file) {
    for (auto _ : state) {
        auto picture = velkoran::readMetafile(file);
        if (!picture.ok()) {
            state.SkipWithError("the metafile was refused");
            break;
        }
        benchmark::DoNotOptimize(picture);
    }
}

// The picture is read once, outside the loop. The time covers clearing the cell, setting up the
// painter and drawing.
void drawBench(benchmark::State& state, const Bytes& file) {
    const auto picture = velkoran::readMetafile(file);
    if (!picture.ok()) {
        state.SkipWithError("the metafile was refused");
        return;
    }
    QImage cell(34, 34, QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        cell.fill(Qt::white);
        QPainter painter(&cell);
        picture.value()->draw(painter, QRect(0, 0, 34, 34));
        // Finishes painting before the memory barrier, rather than at the end of the scope after
        // it.
        painter.end();
        benchmark::ClobberMemory();
    }
}

// The most a metafile may ask for in records: every record but the header
// and the end draws a rectangle with a two-unit pen. This bounds what one
// hostile picture costs to read and to draw into a cell.
Bytes largestAllowedEmf() {
    Emf emf = pictureEmf();
    emf.record(38, Fields().u32(1).u32(0).i32(2).i32(0).u32(0x00FF0000)).record(37, Fields().u32(1));
    // The other four records are the header, the pen's creation, its selection and the end, which
    // brings the total to exactly MaxRecords.
    for (std::size_t i = 0; i < velkoran::metafile::MaxRecords - 4; ++i) {
        // Wrapping at 900 keeps the far corner at 999 or less, inside the frame of 1000.
        const auto k = static_cast<std::int32_t>(i % 900);
        emf.record(43, Fields().i32(k).i32(k).i32(k + 100).i32(k + 100));
    }
    return emf.bytes();
}

void BM_ReadLargestAllowedEmf(benchmark::State& state) { readBench(state, largestAllowedEmf()); }
void BM_DrawLargestAllowedEmf(benchmark::State& state) { drawBench(state, largestAllowedEmf()); }
BENCHMARK(BM_ReadLargestAllowedEmf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DrawLargestAllowedEmf)->Unit(benchmark::kMillisecond);

void BM_ReadTypicalEmf(benchmark::State& state) { readBench(state, typicalEmf()); }
void BM_DrawTypicalEmf(benchmark::State& state) { drawBench(state, typicalEmf()); }
void BM_ReadTypicalWmf(benchmark::State& state) { readBench(state, typicalWmf()); }
void BM_DrawTypicalWmf(benchmark::State& state) { drawBench(state, typicalWmf()); }

BENCHMARK(BM_ReadTypicalEmf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTypicalEmf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_ReadTypicalWmf)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DrawTypicalWmf)->Unit(benchmark::kMicrosecond);

} // namespace

// The platform must be set before the application object is constructed, which loads it. The final
// 0 keeps a value already set in the environment.
int main(int argc, char** argv) {
    // Drawing the label needs the font database of a GUI application.
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QGuiApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
