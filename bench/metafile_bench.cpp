// Reading and drawing a typical small ship picture stored as a metafile: an
// EMF and a WMF of some forty records each (polygons, ellipses, a path of
// Bézier curves, a label and a 16 x 16 bitmap), drawn into a 34 x 34 grid
// cell as the pool and team grids do.

#include "pictures/metafile.h"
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

using Bytes = std::vector<unsigned char>;

struct Out {
    Bytes data;
    Out& u16(std::uint32_t v) {
        data.push_back(static_cast<unsigned char>(v));
        data.push_back(static_cast<unsigned char>(v >> 8));
        return *this;
    }
    Out& u32(std::uint32_t v) { return u16(v & 0xFFFF).u16(v >> 16); }
    Out& i32(std::int32_t v) { return u32(static_cast<std::uint32_t>(v)); }
    Out& i16(std::int32_t v) { return u16(static_cast<std::uint16_t>(v)); }
    Out& bytes(const Bytes& more) {
        data.insert(data.end(), more.begin(), more.end());
        return *this;
    }
};

// A 16 x 16 24-bit DIB: the BITMAPINFOHEADER, then the rows.
Bytes dibInfo() {
    Out info;
    info.u32(40).i32(16).i32(16).u16(1).u16(24).u32(0).u32(16 * 48).i32(2835).i32(2835).u32(0).u32(0);
    return info.data;
}

Bytes dibBits() {
    Bytes bits;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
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
    const double cx = 200 + (k % 4) * 200, cy = 200 + (k / 4) * 200;
    for (int i = 0; i < 12; ++i) {
        const double radius = i % 2 == 0 ? 90 : 40;
        const double angle = i * 3.14159265 / 6;
        points.emplace_back(static_cast<int>(cx + radius * std::cos(angle)),
                            static_cast<int>(cy + radius * std::sin(angle)));
    }
    return points;
}

class Emf {
public:
    Emf& record(std::uint32_t type, const Out& fields) {
        Out r;
        r.u32(type).u32(static_cast<std::uint32_t>(8 + fields.data.size())).bytes(fields.data);
        m_records.push_back(r.data);
        return *this;
    }
    Bytes bytes() {
        record(14, Out().u32(0).u32(16).u32(20));
        Out file;
        file.u32(1).u32(88).i32(0).i32(0).i32(999).i32(999).i32(0).i32(0).i32(100000).i32(100000);
        file.u32(0x464D4520).u32(0x10000).u32(0).u32(static_cast<std::uint32_t>(m_records.size() + 1));
        file.u16(8).u16(0).u32(0).u32(0).u32(0).i32(1000).i32(1000).i32(1000).i32(1000);
        for (const Bytes& r : m_records)
            file.bytes(r);
        const auto total = static_cast<std::uint32_t>(file.data.size());
        for (int i = 0; i < 4; ++i)
            file.data[48 + static_cast<std::size_t>(i)] = static_cast<unsigned char>(total >> (8 * i));
        return file.data;
    }

private:
    std::vector<Bytes> m_records;
};

class Wmf {
public:
    Wmf& record(std::uint16_t function, const Out& parameters) {
        Out r;
        r.u32(static_cast<std::uint32_t>(3 + parameters.data.size() / 2)).u16(function).bytes(parameters.data);
        m_records.push_back(r.data);
        return *this;
    }
    Bytes bytes() {
        record(0, Out());
        std::size_t total = 18;
        for (const Bytes& r : m_records)
            total += r.size();
        Out file;
        Out placeable;
        placeable.u32(0x9AC6CDD7).u16(0).i16(0).i16(0).i16(1000).i16(1000).u16(1440).u32(0);
        std::uint16_t checksum = 0;
        for (std::size_t i = 0; i < placeable.data.size(); i += 2)
            checksum ^= static_cast<std::uint16_t>(placeable.data[i] | (placeable.data[i + 1] << 8));
        file.bytes(placeable.data).u16(checksum);
        file.u16(1).u16(9).u16(0x300).u32(static_cast<std::uint32_t>(total / 2)).u16(8).u32(1000).u16(0);
        for (const Bytes& r : m_records)
            file.bytes(r);
        return file.data;
    }

private:
    std::vector<Bytes> m_records;
};

Bytes typicalEmf() {
    Emf emf;
    emf.record(38, Out().u32(1).u32(0).i32(6).i32(0).u32(0x00202020)).record(37, Out().u32(1));
    emf.record(39, Out().u32(2).u32(0).u32(0x00C08040).u32(0)).record(37, Out().u32(2));
    emf.record(19, Out().u32(2));
    for (int k = 0; k < 16; ++k) {
        Out polygon;
        polygon.i32(0).i32(0).i32(0).i32(0).u32(12);
        for (auto [x, y] : hull(k))
            polygon.i16(x).i16(y);
        emf.record(86, polygon);  // EMR_POLYGON16
        emf.record(42, Out().i32(150 + (k % 4) * 200).i32(150 + (k / 4) * 200).i32(250 + (k % 4) * 200)
                           .i32(250 + (k / 4) * 200));
    }
    emf.record(59, Out());
    emf.record(27, Out().i32(100).i32(900));
    emf.record(5, Out().i32(0).i32(0).i32(0).i32(0).u32(6).i32(300).i32(700).i32(700).i32(1100).i32(900).i32(900)
                      .i32(900).i32(700).i32(700).i32(600).i32(500).i32(800));
    emf.record(61, Out()).record(60, Out()).record(63, Out().i32(0).i32(0).i32(0).i32(0));
    Out font;
    font.u32(3).i32(-80).i32(0).i32(0).i32(0).i32(700).u32(0).u32(0);
    for (char c : {'A', 'r', 'i', 'a', 'l'})
        font.u16(static_cast<unsigned char>(c));
    while (font.data.size() < 96)
        font.u16(0);
    emf.record(82, font).record(37, Out().u32(3)).record(18, Out().u32(1));
    emf.record(84, Out().i32(0).i32(0).i32(-1).i32(-1).u32(1).u32(0).u32(0).i32(20).i32(20).u32(4).u32(76).u32(0)
                       .i32(0).i32(0).i32(0).i32(0).u32(0).u16('S').u16('H').u16('I').u16('P'));
    const Bytes info = dibInfo();
    const Bytes bits = dibBits();
    emf.record(81, Out().i32(0).i32(0).i32(-1).i32(-1).i32(800).i32(800).i32(0).i32(0).i32(16).i32(16).u32(80)
                       .u32(static_cast<std::uint32_t>(info.size())).u32(static_cast<std::uint32_t>(80 + info.size()))
                       .u32(static_cast<std::uint32_t>(bits.size())).u32(0).u32(0x00CC0020).i32(160).i32(160)
                       .bytes(info).bytes(bits));
    return emf.bytes();
}

Bytes typicalWmf() {
    Wmf wmf;
    wmf.record(0x020B, Out().i16(0).i16(0)).record(0x020C, Out().i16(1000).i16(1000));
    wmf.record(0x02FA, Out().u16(0).i16(6).i16(0).u32(0x00202020));
    wmf.record(0x02FC, Out().u16(0).u32(0x00C08040).u16(0));
    wmf.record(0x012D, Out().u16(0)).record(0x012D, Out().u16(1)).record(0x0106, Out().u16(2));
    for (int k = 0; k < 16; ++k) {
        Out polygon;
        polygon.u16(12);
        for (auto [x, y] : hull(k))
            polygon.i16(x).i16(y);
        wmf.record(0x0324, polygon);
        wmf.record(0x0418, Out().i16(250 + (k / 4) * 200).i16(250 + (k % 4) * 200).i16(150 + (k / 4) * 200)
                               .i16(150 + (k % 4) * 200));
    }
    Out font;
    font.i16(-80).i16(0).i16(0).i16(0).i16(700).u16(0).u16(0).u16(0).u16(0);
    font.data.insert(font.data.end(), {'A', 'r', 'i', 'a', 'l', 0});
    wmf.record(0x02FB, font).record(0x012D, Out().u16(2)).record(0x0102, Out().u16(1));
    wmf.record(0x0521, Out().u16(4).u16('S' | ('H' << 8)).u16('I' | ('P' << 8)).i16(20).i16(20));
    wmf.record(0x0F43, Out().u32(0x00CC0020).u16(0).i16(16).i16(16).i16(0).i16(0).i16(160).i16(160).i16(800)
                           .i16(800).bytes(dibInfo()).bytes(dibBits()));
    return wmf.bytes();
}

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
        painter.end();
        benchmark::ClobberMemory();
    }
}

// The most a metafile may ask for in records: every record but the header
// and the end draws a rectangle with a two-unit pen. This bounds what one
// hostile picture costs to read and to draw into a cell.
Bytes largestAllowedEmf() {
    Emf emf;
    emf.record(38, Out().u32(1).u32(0).i32(2).i32(0).u32(0x00FF0000)).record(37, Out().u32(1));
    for (std::size_t i = 0; i < velkoran::metafile::MaxRecords - 4; ++i) {
        const auto k = static_cast<std::int32_t>(i % 900);
        emf.record(43, Out().i32(k).i32(k).i32(k + 100).i32(k + 100));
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
