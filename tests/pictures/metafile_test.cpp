/*
 * Checks the metafile reader and player end to end: a test builds a file in memory, reads it
 * through readMetafile and then either compares single pixels of the rendered picture or looks at
 * the result of the read. Drawing cases come first, as a table with the pixels each picture must
 * show, followed by text, cell mapping and picture bounds. Two further tables hold files that must
 * be accepted and files that must be refused with one fixed message. The last test replays stored
 * files from disk. Unless a test chooses another cell, pictures are 100 by 100 units drawn into
 * 100 by 100 pixels, so record coordinates and probe coordinates agree.
 */
#include "metafile_fixture.h"
#include "pictures/metafile.h"
#include "pictures/metafile_picture.h"
#include "pictures/metafile_player.h"
#include "support/testfont.h"
#include "support/testsupport.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>

#include <fstream>
#include <functional>
#include <iterator>
#include <vector>
#include <string>

namespace velkoran {
namespace {

using namespace testing::metafile;

// Every test of this program draws with a GUI application, which text
// needs for its fonts, and in the tests' own font.
class GuiEnvironment : public ::testing::Environment {
public:
    // The application has to exist before fonts are registered with Qt. A fatal failure here makes
    // GoogleTest skip the tests, so none of them measures text in a substitute font.
    void SetUp() override {
        testing::ensureGuiApplication();
        ASSERT_TRUE(testing::useTestFont()) << "the tests' own font is missing from the program";
    }
};

// The initialiser runs before main, and so before the tests start, which is when environments have
// to be registered. GoogleTest takes ownership of the object; the pointer exists only to make the
// call happen.
[[maybe_unused]] ::testing::Environment* const environment =
    ::testing::AddGlobalTestEnvironment(new GuiEnvironment);

// EMF record types used below.
enum : std::uint32_t {
    // Records that only a few cases need appear there as plain numbers, for example 41 for the
    // angle arc, 82 for the font and 84 for the text output.
    EmrPolyBezier = 2, EmrPolygon = 3, EmrPolyline = 4, EmrPolyBezierTo = 5, EmrPolylineTo = 6,
    EmrPolyPolygon = 8, EmrSetWindowExtEx = 9, EmrSetWindowOrgEx = 10, EmrSetViewportExtEx = 11,
    EmrSetViewportOrgEx = 12, EmrSetMapMode = 17, EmrSetBkMode = 18, EmrSetPolyFillMode = 19,
    EmrSetTextAlign = 22, EmrSetTextColor = 24, EmrSetBkColor = 25, EmrMoveToEx = 27, EmrSaveDc = 33,
    EmrRestoreDc = 34, EmrSetWorldTransform = 35, EmrEllipse = 42, EmrRectangle = 43, EmrRoundRect = 44,
    EmrArc = 45, EmrChord = 46, EmrPie = 47, EmrLineTo = 54, EmrSetArcDirection = 57, EmrBeginPath = 59,
    EmrEndPath = 60, EmrCloseFigure = 61, EmrFillPath = 62, EmrStrokeAndFillPath = 63,
    EmrStrokePath = 64, EmrAbortPath = 68, EmrPolygon16 = 86, EmrPolyline16 = 87,
};

// WMF record functions used below.
enum : std::uint16_t {
    MetaSaveDc = 0x001E, MetaSetBkMode = 0x0102, MetaSetMapMode = 0x0103, MetaSetPolyFillMode = 0x0106,
    MetaRestoreDc = 0x0127, MetaDeleteObject = 0x01F0, MetaSetBkColor = 0x0201, MetaSetTextColor = 0x0209,
    MetaSetWindowOrg = 0x020B, MetaSetWindowExt = 0x020C, MetaLineTo = 0x0213, MetaMoveTo = 0x0214,
    MetaPolygon = 0x0324, MetaPolyline = 0x0325, MetaEllipse = 0x0418, MetaRectangle = 0x041B,
    MetaTextOut = 0x0521, MetaPolyPolygon = 0x0538, MetaRoundRect = 0x061C, MetaPatBlt = 0x061D,
    MetaArc = 0x0817, MetaPie = 0x081A, MetaChord = 0x0830, MetaStretchDib = 0x0F43,
};

// QColor takes red first, while the fixture's Red, Green and Blue are COLORREFs with red in the
// low byte. Records take the fixture's values and pixel comparisons take these.
const QColor RedPixel(255, 0, 0);
const QColor GreenPixel(0, 255, 0);
const QColor BluePixel(0, 0, 255);
const QColor WhitePixel(255, 255, 255);
const QColor BlackPixel(0, 0, 0);

// One pixel of the rendered image and the colour it must have exactly. Probes sit a few pixels
// away from edges where the rounding of a shape could go either way.
struct Probe {
    int x;
    int y;
    QColor color;
};

// Gives the #rrggbb form, so a failed comparison prints two readable colours. Alpha is not part of
// it.
std::string describe(const QColor& color) {
    return color.name().toStdString();
}

// Uses EXPECT rather than ASSERT, so one wrong pixel does not hide the others, and the trace names
// the pixel that failed.
void expectProbes(const QImage& image, const std::vector<Probe>& probes) {
    for (const Probe& probe : probes) {
        SCOPED_TRACE("pixel (" + std::to_string(probe.x) + ", " + std::to_string(probe.y) + ")");
        EXPECT_EQ(describe(image.pixelColor(probe.x, probe.y)), describe(probe.color));
    }
}

// Returns null after recording the failure, because GoogleTest's ASSERT macros cannot be used in a
// function that returns a value. Callers must test the pointer before they draw.
PicturePtr readOk(const Bytes& bytes) {
    Result<PicturePtr> result = readMetafile(bytes);
    if (!result.ok()) {
        ADD_FAILURE() << "refused: " << result.error().message;
        return nullptr;
    }
    return result.value();
}

// Counts the pixels of each colour inside a rectangle of the image.
int countColor(const QImage& image, QRect area, const QColor& color) {
    int count = 0;
    // QRect's bottom() and right() are the last row and column inside the rectangle, hence the <=
    // in both loops: an area of 60 from 20 ends at 79.
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            count += image.pixelColor(x, y) == color ? 1 : 0;
    }
    return count;
}

// --- Golden pictures, one table row per record family ------------------------

struct GoldenCase {
    const char* name;
    // A function rather than finished bytes, so the file is built while the test runs and under
    // the trace that names its case.
    std::function<Bytes()> file;
    std::vector<Probe> probes;
};

// Red fill with a blue outline. A 6-wide pen reaches 3 units to either side of the edge, so a
// probe on the edge is blue. Cases that check the fill near an edge select stock object 8, the
// null pen, afterwards.
Emf redBluePen(std::int32_t width = 6) {
    Emf emf;
    emf.penAndBrush(Blue, width, Red);
    return emf;
}

// The same colours for WMF. Pen and brush occupy slots 0 and 1, so the next object a case creates
// lands in slot 2.
Wmf redBlueWmf(std::int16_t width = 6) {
    Wmf wmf;
    wmf.penAndBrush(Blue, width, Red);
    return wmf;
}

const std::vector<GoldenCase>& goldenCases() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid.
    static const std::vector<GoldenCase> cases = {
        // Shapes: fill with the brush, outline with the pen.
        {"emf rectangle: filled inside, outlined, nothing outside",
         [] { return redBluePen().box(EmrRectangle, 20, 20, 80, 80).bytes(); },
         {{50, 50, RedPixel}, {20, 50, BluePixel}, {80, 50, BluePixel}, {10, 10, Canvas}, {90, 90, Canvas}}},
        {"wmf rectangle",
         [] { return redBlueWmf().box(MetaRectangle, 20, 20, 80, 80).bytes(); },
         {{50, 50, RedPixel}, {20, 50, BluePixel}, {50, 80, BluePixel}, {10, 10, Canvas}, {90, 90, Canvas}}},
        {"emf ellipse leaves the box's corners",
         [] { return redBluePen(1).selectStock(8).box(EmrEllipse, 10, 10, 90, 90).bytes(); },
         {{50, 50, RedPixel}, {50, 12, RedPixel}, {12, 50, RedPixel}, {15, 15, Canvas}, {85, 85, Canvas}}},
        {"wmf ellipse",
         [] { return redBlueWmf(1).box(MetaEllipse, 10, 10, 90, 90).bytes(); },
         {{50, 50, RedPixel}, {50, 14, RedPixel}, {16, 16, Canvas}, {84, 84, Canvas}}},
        {"emf rounded rectangle cuts its corners only",
         [] {
             Emf emf = redBluePen(1);
             // The corner ellipse is 40 by 40, so its radius is 20 around (30, 30). The probe (12,
             // 12) is about 25 away from that centre and must stay canvas, while (50, 11) on the
             // straight edge is filled.
             emf.selectStock(8).record(EmrRoundRect, Fields().i32(10).i32(10).i32(90).i32(90).i32(40).i32(40));
             return emf.bytes();
         },
         {{50, 50, RedPixel}, {50, 11, RedPixel}, {11, 50, RedPixel}, {12, 12, Canvas}, {88, 88, Canvas}}},
        {"wmf rounded rectangle",
         [] {
             Wmf wmf = redBlueWmf(1);
             // Parameters run backwards: corner height and width, then bottom, right, top, left.
             wmf.record(MetaRoundRect, Fields().i16(40).i16(40).i16(90).i16(90).i16(10).i16(10));
             return wmf.bytes();
         },
         {{50, 50, RedPixel}, {50, 12, RedPixel}, {12, 12, Canvas}, {88, 88, Canvas}}},

        // Polygons and polylines, both point sizes.
        {"emf polygon with 32-bit points",
         [] { return redBluePen(1).selectStock(8).points(EmrPolygon, {10, 90, 50, 10, 90, 90}).bytes(); },
         {{50, 80, RedPixel}, {50, 20, RedPixel}, {20, 20, Canvas}, {80, 20, Canvas}}},
        {"emf polygon with 16-bit points",
         [] { return redBluePen(1).selectStock(8).points(EmrPolygon16, {10, 90, 50, 10, 90, 90}, true).bytes(); },
         {{50, 80, RedPixel}, {50, 20, RedPixel}, {20, 20, Canvas}, {80, 20, Canvas}}},
        {"wmf polygon",
         [] { return redBlueWmf(1).points(MetaPolygon, {10, 90, 50, 10, 90, 90}).bytes(); },
         {{50, 80, RedPixel}, {20, 20, Canvas}, {80, 20, Canvas}}},
        {"emf polyline is drawn with the pen and never filled",
         [] { return redBluePen(8).points(EmrPolyline, {10, 10, 10, 90, 90, 90}).bytes(); },
         {{10, 50, BluePixel}, {50, 90, BluePixel}, {50, 50, Canvas}, {60, 40, Canvas}}},
        {"emf polyline with 16-bit points",
         [] { return redBluePen(8).points(EmrPolyline16, {10, 10, 10, 90, 90, 90}, true).bytes(); },
         {{10, 50, BluePixel}, {50, 90, BluePixel}, {50, 50, Canvas}}},
        {"wmf polyline",
         [] { return redBlueWmf(8).points(MetaPolyline, {10, 10, 10, 90, 90, 90}).bytes(); },
         {{10, 50, BluePixel}, {50, 90, BluePixel}, {50, 50, Canvas}}},

        // Poly-polygons under both fill modes: two nested squares drawn the
        // same way round leave a hole under ALTERNATE only.
        {"emf poly-polygon, alternate fill leaves the hole",
         [] {
             Emf emf = redBluePen(1);
             // Mode 1 is ALTERNATE. A ray from (50, 50) crosses both squares, an even number of
             // edges, so the inner square stays empty.
             emf.selectStock(8).value(EmrSetPolyFillMode, 1);
             Fields fields;
             // After the bounds come the number of polygons, the total number of points and then
             // the points in each polygon. The total must equal the sum of the counts, here 8 = 4
             // + 4.
             fields.i32(0).i32(0).i32(0).i32(0).u32(2).u32(8).u32(4).u32(4);
             for (int v : {10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70})
                 fields.i32(v);
             return emf.record(EmrPolyPolygon, fields).bytes();
         },
         {{20, 20, RedPixel}, {50, 50, Canvas}, {5, 5, Canvas}}},
        {"emf poly-polygon, winding fill fills the hole",
         [] {
             Emf emf = redBluePen(1);
             // Mode 2 is WINDING. Both squares turn the same way, so the winding number at (50,
             // 50) is 2, and anything other than zero is filled.
             emf.selectStock(8).value(EmrSetPolyFillMode, 2);
             Fields fields;
             fields.i32(0).i32(0).i32(0).i32(0).u32(2).u32(8).u32(4).u32(4);
             for (int v : {10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70})
                 fields.i32(v);
             return emf.record(EmrPolyPolygon, fields).bytes();
         },
         {{20, 20, RedPixel}, {50, 50, RedPixel}, {5, 5, Canvas}}},
        {"wmf poly-polygon under both fill modes",
         [] {
             Wmf wmf = redBlueWmf(1);
             Fields fields;
             // WMF gives the number of polygons and the points in each as 16-bit words, with
             // neither bounds nor a total.
             fields.u16(2).u16(4).u16(4);
             for (int v : {10, 10, 90, 10, 90, 90, 10, 90, 30, 30, 70, 30, 70, 70, 30, 70})
                 fields.i16(v);
             // The fill mode is state that applies to later records, so it has to precede the
             // polygons. The probe (50, 40) lies in the hole of this shape and above the second
             // one, which starts at y 60.
             wmf.record(MetaSetPolyFillMode, Fields().u16(1)).record(MetaPolyPolygon, fields);
             // The same shape moved right by 100 cannot be seen; instead draw
             // a winding copy over the lower half only.
             Fields winding;
             winding.u16(2).u16(4).u16(4);
             for (int v : {10, 60, 90, 60, 90, 95, 10, 95, 30, 65, 70, 65, 70, 90, 30, 90})
                 winding.i16(v);
             wmf.record(MetaSetPolyFillMode, Fields().u16(2)).record(MetaPolyPolygon, winding);
             return wmf.bytes();
         },
         {{50, 40, Canvas}, {20, 20, RedPixel}, {50, 75, RedPixel}}},

        // Lines from the current position.
        {"emf move-to and line-to draw from the current position",
         [] { return redBluePen(6).point(EmrMoveToEx, 10, 50).point(EmrLineTo, 90, 50).point(EmrLineTo, 90, 10).bytes(); },
         {{50, 50, BluePixel}, {90, 30, BluePixel}, {50, 40, Canvas}, {50, 60, Canvas}, {10, 10, Canvas}}},
        {"wmf move-to and line-to",
         [] { return redBlueWmf(6).yx(MetaMoveTo, 10, 50).yx(MetaLineTo, 90, 50).bytes(); },
         {{50, 50, BluePixel}, {50, 40, Canvas}, {50, 60, Canvas}}},
        {"emf polyline-to continues from the current position and moves it",
         [] {
             // The last line must start where the polyline ended, at (10, 90), and run along y 90.
             // Had the position stayed at (10, 10), the line to (90, 90) would pass through (50,
             // 50), which is probed as canvas.
             return redBluePen(6).point(EmrMoveToEx, 10, 10).points(EmrPolylineTo, {10, 90})
                 .point(EmrLineTo, 90, 90).bytes();
         },
         {{10, 50, BluePixel}, {50, 90, BluePixel}, {50, 50, Canvas}}},

        // Arcs, pies and chords from 3 o'clock to 12 o'clock.
        {"emf pie runs counter-clockwise by default",
         [] { return redBluePen(1).selectStock(8).arc(EmrPie, 10, 10, 90, 90, 90, 50, 50, 10).bytes(); },
         {{65, 35, RedPixel}, {35, 35, Canvas}, {35, 65, Canvas}, {65, 65, Canvas}}},
        {"emf pie runs clockwise after the arc direction changes",
         [] {
             // Direction 2 is clockwise. The same start and end points now enclose the other three
             // quarters, so the probes swap colours compared with the case above.
             return redBluePen(1).selectStock(8).value(EmrSetArcDirection, 2)
                 .arc(EmrPie, 10, 10, 90, 90, 90, 50, 50, 10).bytes();
         },
         {{65, 35, Canvas}, {35, 35, RedPixel}, {35, 65, RedPixel}, {65, 65, RedPixel}}},
        {"emf chord fills between the arc and its chord",
         [] { return redBluePen(1).selectStock(8).arc(EmrChord, 10, 10, 90, 90, 90, 50, 50, 10).bytes(); },
         {{75, 25, RedPixel}, {55, 40, Canvas}, {35, 65, Canvas}}},
        {"emf arc is an outline only",
         [] { return redBluePen(6).arc(EmrArc, 10, 10, 90, 90, 90, 50, 50, 10).bytes(); },
         {{78, 22, BluePixel}, {50, 50, Canvas}, {22, 78, Canvas}}},
        {"wmf pie",
         [] {
             // Parameters run backwards again: end y and x, start y and x, then bottom, right,
             // top, left. That gives a start at (90, 50) and an end at (50, 10), as in the EMF
             // cases.
             return redBlueWmf(1)
                 .record(MetaPie, Fields().i16(10).i16(50).i16(50).i16(90).i16(90).i16(90).i16(10).i16(10))
                 .bytes();
         },
         {{65, 35, RedPixel}, {35, 65, Canvas}, {65, 65, Canvas}}},
        {"wmf chord",
         [] {
             // The chord joins (90, 50) and (50, 10), where x - y is 40. At (75, 25) the
             // difference is 50, on the arc's side; at (55, 40) it is 15, on the centre's side,
             // and stays empty.
             return redBlueWmf(1)
                 .record(MetaChord, Fields().i16(10).i16(50).i16(50).i16(90).i16(90).i16(90).i16(10).i16(10))
                 .bytes();
         },
         {{75, 25, RedPixel}, {55, 40, Canvas}}},
        {"wmf arc",
         [] {
             // The radius is 40, and (78, 22) is about 39.6 from the centre, so it lies under the
             // 6-wide pen.
             return redBlueWmf(6)
                 .record(MetaArc, Fields().i16(10).i16(50).i16(50).i16(90).i16(90).i16(90).i16(10).i16(10))
                 .bytes();
         },
         {{78, 22, BluePixel}, {50, 50, Canvas}}},

        // Bezier curves: (10,90) (10,10) (90,10) (90,90) passes (50,30).
        {"emf bezier curve",
         [] { return redBluePen(6).points(EmrPolyBezier, {10, 90, 10, 10, 90, 10, 90, 90}).bytes(); },
         {{50, 30, BluePixel}, {50, 60, Canvas}, {50, 15, Canvas}}},
        {"emf bezier-to starts at the current position",
         [] {
             // Only three points are given: the current position serves as the first of the
             // curve's four control points.
             return redBluePen(6).point(EmrMoveToEx, 10, 90).points(EmrPolyBezierTo, {10, 10, 90, 10, 90, 90}).bytes();
         },
         {{50, 30, BluePixel}, {50, 60, Canvas}}},

        // Paths.
        {"emf fill path fills without outline",
         [] {
             // A 6-wide outline would cover x 7 to 13. Red at 12 and canvas at 8 therefore show
             // that the pen was not used. The four zeros of the fill record are its bounds.
             return redBluePen(6).record(EmrBeginPath).point(EmrMoveToEx, 10, 10).point(EmrLineTo, 90, 10)
                 .point(EmrLineTo, 90, 90).point(EmrLineTo, 10, 90).record(EmrCloseFigure).record(EmrEndPath)
                 .record(EmrFillPath, Fields().i32(0).i32(0).i32(0).i32(0)).bytes();
         },
         {{50, 50, RedPixel}, {12, 50, RedPixel}, {8, 50, Canvas}}},
        {"emf stroke path outlines without fill",
         [] {
             // Between the begin and end records the rectangle is collected into the path instead
             // of being painted; the stroke record then draws it with the pen alone.
             return redBluePen(6).record(EmrBeginPath).box(EmrRectangle, 10, 10, 90, 90).record(EmrEndPath)
                 .record(EmrStrokePath, Fields().i32(0).i32(0).i32(0).i32(0)).bytes();
         },
         {{10, 50, BluePixel}, {50, 50, Canvas}}},
        {"emf stroke-and-fill path does both",
         [] {
             return redBluePen(6).record(EmrBeginPath).box(EmrEllipse, 10, 10, 90, 90).record(EmrEndPath)
                 .record(EmrStrokeAndFillPath, Fields().i32(0).i32(0).i32(0).i32(0)).bytes();
         },
         {{10, 50, BluePixel}, {50, 50, RedPixel}, {15, 15, Canvas}}},
        {"emf shapes inside a path bracket are not drawn by themselves",
         [] {
             // No fill or stroke record follows the bracket, so the collected rectangle must leave
             // no mark, neither when it is recorded nor when the path ends.
             return redBluePen(6).record(EmrBeginPath).box(EmrRectangle, 10, 10, 90, 90).record(EmrEndPath)
                 .bytes();
         },
         {{10, 50, Canvas}, {50, 50, Canvas}}},
        {"emf aborted path draws nothing",
         [] {
             // The abort discards the finished path, which leaves the fill record after it with
             // nothing to paint.
             return redBluePen(6).record(EmrBeginPath).box(EmrRectangle, 10, 10, 90, 90).record(EmrEndPath)
                 .record(EmrAbortPath).record(EmrFillPath, Fields().i32(0).i32(0).i32(0).i32(0)).bytes();
         },
         {{50, 50, Canvas}}},

        // Pens and brushes.
        {"emf null brush leaves the inside",
         [] { return redBluePen(6).selectStock(5).box(EmrRectangle, 20, 20, 80, 80).bytes(); },
         {{20, 50, BluePixel}, {50, 50, Canvas}}},
        {"emf null pen leaves the outline to the brush",
         [] { return redBluePen(6).selectStock(8).box(EmrRectangle, 20, 20, 80, 80).bytes(); },
         {{21, 50, RedPixel}, {18, 50, Canvas}}},
        {"emf stock brushes and pens",
         [] {
             Emf emf;
             // Stock objects need no creation: 2 is the gray brush, 6 the white pen, 4 the black
             // brush and 8 the null pen. Selecting 4 and 8 between the boxes replaces both objects
             // for the second one.
             emf.selectStock(2).selectStock(6).box(EmrRectangle, 0, 0, 50, 100).selectStock(4).selectStock(8)
                 .box(EmrRectangle, 50, 0, 100, 100);
             return emf.bytes();
         },
         {{25, 50, QColor(0x80, 0x80, 0x80)}, {0, 50, WhitePixel}, {75, 50, BlackPixel}}},
        {"emf default objects: white brush, black pen",
         [] { return Emf().box(EmrRectangle, 20, 20, 80, 80).bytes(); },
         {{50, 50, WhitePixel}, {20, 50, BlackPixel}, {10, 10, Canvas}}},
        {"wmf patblt fills with the brush",
         [] {
             // The raster operation 0x00F00021 copies the brush; height, width, y and x follow.
             // The pen takes no part, so the probe at (21, 50), just inside the edge, is red and
             // not blue.
             return redBlueWmf(6)
                 .record(MetaPatBlt, Fields().u32(0x00F00021).i16(60).i16(60).i16(20).i16(20))
                 .bytes();
         },
         {{50, 50, RedPixel}, {21, 50, RedPixel}, {15, 50, Canvas}}},

        // Mapping.
        {"emf window and viewport extents scale the drawing",
         [] {
             // Mode 8 is anisotropic, where both extents count. The scale is 100 / 1000, so the
             // box from 200 to 800 is drawn from 20 to 80.
             return redBluePen(1).selectStock(8).value(EmrSetMapMode, 8)
                 .record(EmrSetWindowExtEx, Fields().i32(1000).i32(1000))
                 .record(EmrSetViewportExtEx, Fields().i32(100).i32(100))
                 .box(EmrRectangle, 200, 200, 800, 800).bytes();
         },
         {{50, 50, RedPixel}, {22, 22, RedPixel}, {17, 17, Canvas}, {83, 83, Canvas}}},
        {"emf extents are ignored outside the scalable modes",
         [] {
             // No map mode is set, so one unit stays one pixel. If the extents were applied, the
             // box would shrink to 2 to 4 and the probe at (30, 30) would be canvas.
             return redBluePen(1).selectStock(8)
                 .record(EmrSetWindowExtEx, Fields().i32(1000).i32(1000))
                 .record(EmrSetViewportExtEx, Fields().i32(100).i32(100))
                 .box(EmrRectangle, 20, 20, 40, 40).bytes();
         },
         {{30, 30, RedPixel}, {10, 10, Canvas}}},
        {"emf window and viewport origins move the drawing",
         [] {
             // A point maps to itself minus the window origin plus the viewport origin: x 100
             // becomes 100 - 100 + 10 = 10. The box ends up at (10, 0)-(50, 40).
             return redBluePen(1).selectStock(8).point(EmrSetWindowOrgEx, 100, 100)
                 .point(EmrSetViewportOrgEx, 10, 0).box(EmrRectangle, 100, 100, 140, 140).bytes();
         },
         {{30, 20, RedPixel}, {5, 20, Canvas}, {60, 20, Canvas}}},
        {"emf isotropic mode keeps the units square",
         [] {
             // Mode 7 is isotropic. The extents give scales of 1 across and 0.5 down; the smaller
             // one is used for both, so the box becomes 50 by 50 and (75, 25) stays canvas.
             return redBluePen(1).selectStock(8).value(EmrSetMapMode, 7)
                 .record(EmrSetWindowExtEx, Fields().i32(100).i32(200))
                 .record(EmrSetViewportExtEx, Fields().i32(100).i32(100))
                 .box(EmrRectangle, 0, 0, 100, 100).bytes();
         },
         {{25, 25, RedPixel}, {75, 25, Canvas}, {25, 75, Canvas}}},
        {"emf low-metric mode: tenths of a millimetre, y up",
         [] {
             // One pixel per millimetre on the reference device.
             return redBluePen(1).selectStock(8).value(EmrSetMapMode, 2)
                 .box(EmrRectangle, 100, -100, 500, -500).bytes();
         },
         {{30, 30, RedPixel}, {5, 30, Canvas}, {70, 30, Canvas}}},
        {"emf world transform moves the drawing",
         [] {
             // The six floats are the 2 by 2 matrix, here the identity, and then the offsets in x
             // and y. The box from 0 to 40 moves to 50 to 90.
             return redBluePen(1).selectStock(8)
                 .record(EmrSetWorldTransform, Fields().f32(1).f32(0).f32(0).f32(1).f32(50).f32(0))
                 .box(EmrRectangle, 0, 0, 40, 40).bytes();
         },
         {{70, 20, RedPixel}, {20, 20, Canvas}}},
        {"wmf window maps onto the placeable box",
         [] {
             // The window runs from 1000 to 2000 and is stretched onto the 100-unit box, so 1200
             // becomes 20 and 1800 becomes 80.
             return redBlueWmf(1).yx(MetaSetWindowOrg, 1000, 1000).yx(MetaSetWindowExt, 1000, 1000)
                 .box(MetaRectangle, 1200, 1200, 1800, 1800).bytes();
         },
         {{50, 50, RedPixel}, {22, 22, RedPixel}, {15, 15, Canvas}, {85, 85, Canvas}}},
        {"wmf window with negative extent turns y upwards",
         [] {
             // With its origin at y 100 and an extent of -100, the window has 100 at the top and 0
             // at the bottom. The box between y 90 and 60 is therefore drawn between rows 10 and
             // 40.
             return redBlueWmf(1).yx(MetaSetWindowOrg, 0, 100).yx(MetaSetWindowExt, 100, -100)
                 .box(MetaRectangle, 10, 90, 40, 60).bytes();
         },
         {{25, 25, RedPixel}, {25, 75, Canvas}}},

        // The saved states and the handle table.
        {"emf restore brings back the saved brush",
         [] {
             Emf emf = redBluePen(1);
             // A restore argument of -1 means the most recently saved state. The green brush is
             // selected after the save, so the rectangle must be red again.
             emf.record(EmrSaveDc).createBrush(3, 0, Green).select(3).record(EmrRestoreDc, Fields().i32(-1))
                 .box(EmrRectangle, 20, 20, 80, 80);
             return emf.bytes();
         },
         {{50, 50, RedPixel}}},
        {"wmf restore brings back the saved brush",
         [] {
             Wmf wmf = redBlueWmf(1);
             // The green brush becomes object 2 because the pen and the red brush hold slots 0 and
             // 1.
             wmf.record(MetaSaveDc).createBrush(0, Green).select(2).record(MetaRestoreDc, Fields().i16(-1))
                 .box(MetaRectangle, 20, 20, 80, 80);
             return wmf.bytes();
         },
         {{50, 50, RedPixel}}},
        {"emf selecting a deleted handle keeps the current brush",
         [] {
             Emf emf = redBluePen(1);
             // Handle 3 is inside the table but empty by the time it is selected. That is not an
             // error: the red brush stays selected. A handle beyond the table is refused instead,
             // as the table of broken files shows.
             emf.createBrush(3, 0, Green).deleteObject(3).select(3).box(EmrRectangle, 20, 20, 80, 80);
             return emf.bytes();
         },
         {{50, 50, RedPixel}}},
        {"wmf creation takes the lowest free slot",
         [] {
             // Objects 0 (pen) and 1 (red brush); delete 0, create a green
             // brush, which lands in slot 0; select 0.
             Wmf wmf = redBlueWmf(1);
             wmf.record(MetaDeleteObject, Fields().u16(0)).createBrush(0, Green).select(0)
                 .box(MetaRectangle, 20, 20, 80, 80);
             return wmf.bytes();
         },
         {{50, 50, GreenPixel}}},

        // Pattern brushes and extended pens.
        {"emf DIB pattern brush tiles its bitmap",
         [] {
             const Dib dib = dib24({{Red, Green}, {Green, Red}});
             Fields fields;
             // Offsets count from the start of the record: 8 bytes of prefix and six fields put
             // the bitmap header at 32 and the pixels at 72. The leading 3 is the handle that is
             // selected below.
             fields.u32(3).u32(0).u32(32).u32(static_cast<std::uint32_t>(dib.info.size()))
                 .u32(static_cast<std::uint32_t>(32 + dib.info.size())).u32(static_cast<std::uint32_t>(dib.bits.size()))
                 .bytes(dib.info).bytes(dib.bits);
             Emf emf;
             // The tile repeats every two pixels from the origin, so a pixel is red where x and y
             // are both even or both odd, and green otherwise.
             emf.selectStock(8).record(94, fields).select(3).box(EmrRectangle, 0, 0, 100, 100);
             return emf.bytes();
         },
         {{10, 10, RedPixel}, {11, 10, GreenPixel}, {10, 11, GreenPixel}, {11, 11, RedPixel}}},
        {"wmf DIB pattern brush",
         [] {
             const Dib dib = dib24({{Red, Green}, {Green, Red}});
             Wmf wmf;
             // Pen style 5 is the null pen and takes slot 0, so the pattern brush is object 1. Its
             // record holds a style and a colour usage word, then the packed bitmap without
             // offsets.
             wmf.createPen(5, 0, 0).select(0).record(0x0142, Fields().u16(5).u16(0).bytes(packed(dib))).select(1)
                 .box(MetaRectangle, 0, 0, 100, 100);
             return wmf.bytes();
         },
         {{10, 10, RedPixel}, {11, 10, GreenPixel}, {11, 11, RedPixel}}},
        {"emf extended pen with flat caps and a null-brush pen",
         [] {
             // Flat caps end the line at x 20 and 80. Round or square caps on a pen 10 wide would
             // reach 15 and 85 and colour the probes at 17 and 83.
             Emf emf;
             // A geometric (0x10000) flat-capped (0x200) pen 10 wide.
             emf.record(95, Fields().u32(1).u32(0).u32(0).u32(0).u32(0).u32(0x10200).u32(10).u32(0).u32(Blue)
                                .u32(0).u32(0))
                 .select(1).point(EmrMoveToEx, 20, 50).point(EmrLineTo, 80, 50);
             // A pen whose brush is BS_NULL draws nothing.
             emf.record(95, Fields().u32(2).u32(0).u32(0).u32(0).u32(0).u32(0x10000).u32(10).u32(1).u32(Red)
                                .u32(0).u32(0))
                 .select(2).point(EmrMoveToEx, 20, 80).point(EmrLineTo, 80, 80);
             return emf.bytes();
         },
         {{50, 50, BluePixel}, {21, 50, BluePixel}, {17, 50, Canvas}, {83, 50, Canvas}, {50, 80, Canvas}}},
        {"emf angle arc draws a line to its start, then the arc",
         [] {
             // Centre (50, 50), radius 30, start angle 0 and sweep 90. A line first joins (10, 90)
             // to the start (80, 50), passing (45, 70). The arc ends at (50, 20), and the final
             // line down to the centre passes (50, 35), which shows that the position moved there.
             return redBluePen(6).point(EmrMoveToEx, 10, 90)
                 .record(41, Fields().i32(50).i32(50).u32(30).f32(0).f32(90)).point(EmrLineTo, 50, 50).bytes();
         },
         {{45, 70, BluePixel}, {71, 29, BluePixel}, {50, 20, BluePixel}, {50, 35, BluePixel}, {30, 30, Canvas}}},
        {"emf arc-to continues the figure and moves the position to the arc's end",
         [] {
             // Type 55 is arc-to. It adds a line from (90, 90) up to the arc's start at (90, 50)
             // and leaves the position at its end, (50, 10), from where the last line runs left
             // along y 10.
             return redBluePen(6).point(EmrMoveToEx, 90, 90).arc(55, 10, 10, 90, 90, 90, 50, 50, 10)
                 .point(EmrLineTo, 10, 10).bytes();
         },
         {{90, 70, BluePixel}, {78, 22, BluePixel}, {30, 10, BluePixel}, {30, 50, Canvas}}},
        // Bitmaps: a 2 x 2 DIB stretched over the whole picture.
        {"emf stretched DIB, bottom-up rows",
         [] {
             const Dib dib = dib24({{Red, White}, {Blue, Green}});
             return Emf().stretchDib(0, 0, 100, 100, dib.info, dib.bits).bytes();
         },
         {{25, 25, RedPixel}, {75, 25, WhitePixel}, {25, 75, BluePixel}, {75, 75, GreenPixel}}},
        {"emf stretched DIB with a negative width is mirrored",
         [] {
             const Dib dib = dib24({{Red, White}, {Blue, Green}});
             // The destination starts at x 100 and extends 100 to the left, covering the same area
             // with the columns swapped.
             return Emf().stretchDib(100, 0, -100, 100, dib.info, dib.bits).bytes();
         },
         {{25, 25, WhitePixel}, {75, 25, RedPixel}, {25, 75, GreenPixel}, {75, 75, BluePixel}}},
        {"emf stretched DIB source counts rows from the bottom of a bottom-up DIB",
         [] {
             const Dib dib = dib24({{Red, White}, {Blue, Green}});
             Bytes file = Emf().stretchDib(0, 0, 100, 100, dib.info, dib.bits).bytes();
             // The source rectangle (1, 0, 1, 1) of the first record: the
             // right pixel of the bottom row.
             std::size_t source = 88 + 32;
             // Offset 32 in the record follows the prefix of 8, the bounds of 16 and the
             // destination corner of 8. The four values fit in one byte, so the remaining three
             // bytes are set to zero.
             for (std::uint32_t v : {1u, 0u, 1u, 1u}) {
                 for (std::size_t i = 0; i < 4; ++i)
                     file[source + i] = static_cast<unsigned char>(i == 0 ? v : 0);
                 source += 4;
             }
             return file;
         },
         {{25, 25, GreenPixel}, {75, 75, GreenPixel}}},
        {"emf blit without a bitmap fills with the brush",
         [] {
             Fields fields;
             // Bounds, then the destination: 60 by 40 at (20, 30), so it ends at (80, 70) and the
             // probe at y 75 lies below it.
             fields.i32(0).i32(0).i32(0).i32(0).i32(20).i32(30).i32(60).i32(40).u32(0x00F00021).i32(0).i32(0);
             // The identity transform is followed by a background colour, a usage and two offset
             // and size pairs. Those are all zero, which means no bitmap; the brush-copy operation
             // needs none.
             fields.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(0).u32(0).u32(0).u32(0).u32(0);
             Emf emf;
             emf.createBrush(1, 0, Red).select(1).record(76, fields);
             return emf.bytes();
         },
         {{50, 50, RedPixel}, {21, 31, RedPixel}, {50, 75, Canvas}, {15, 50, Canvas}}},
        {"emf stretch blit of a DIB",
         [] {
             const Dib dib = dib24({{Red, White}, {Blue, Green}});
             Fields fields;
             fields.i32(0).i32(0).i32(0).i32(0).i32(0).i32(0).i32(100).i32(100).u32(0x00CC0020).i32(0).i32(0);
             fields.f32(1).f32(0).f32(0).f32(1).f32(0).f32(0).u32(0).u32(0);
             // The bitmap header comes after 108 bytes of prefix and fields, including the source
             // size of 2 by 2 written on the next line but one, so the pixels start at 148.
             fields.u32(108).u32(static_cast<std::uint32_t>(dib.info.size()))
                 .u32(static_cast<std::uint32_t>(108 + dib.info.size())).u32(static_cast<std::uint32_t>(dib.bits.size()));
             fields.i32(2).i32(2).bytes(dib.info).bytes(dib.bits);
             return Emf().record(77, fields).bytes();
         },
         {{25, 25, RedPixel}, {75, 25, WhitePixel}, {25, 75, BluePixel}, {75, 75, GreenPixel}}},
        {"wmf DIB blit",
         [] {
             // The second record takes source (1, 0), the right pixel of the bottom row, which is
             // green, and stretches it over 50 by 50 pixels at (40, 40). The canvas at (11, 11)
             // shows that the first blit stayed one pixel in size.
             const Dib dib = dib24({{Red, White}, {Blue, Green}});
             Wmf wmf;
             // Source (0, 1) of the bottom-up DIB is its top row's left pixel,
             // blitted one to one at (10, 10) and then stretched below it.
             wmf.record(0x0940, Fields().u32(0x00CC0020).i16(1).i16(0).i16(1).i16(1).i16(10).i16(10)
                                    .bytes(packed(dib)))
                 .record(0x0B41, Fields().u32(0x00CC0020).i16(1).i16(1).i16(0).i16(1).i16(50).i16(50).i16(40)
                                     .i16(40).bytes(packed(dib)));
             return wmf.bytes();
         },
         {{10, 10, RedPixel}, {11, 11, Canvas}, {60, 60, GreenPixel}, {30, 30, Canvas}}},
        {"wmf stretch blit without a bitmap fills with the brush",
         [] {
             // Without a bitmap there is one more zero word between the source fields and the
             // destination, so five zeros precede height 40, width 60, y 30 and x 20.
             return redBlueWmf(1)
                 .record(0x0B41, Fields().u32(0x00F00021).i16(0).i16(0).i16(0).i16(0).i16(0).i16(40).i16(60)
                                     .i16(30).i16(20))
                 .bytes();
         },
         {{50, 50, RedPixel}, {21, 31, RedPixel}, {50, 75, Canvas}, {15, 50, Canvas}}},
        {"wmf stretched DIB",
         [] {
             const Dib dib = dib24({{Red, White}, {Blue, Green}});
             Wmf wmf;
             // After the raster operation and the usage word come source height, width, y and x,
             // then the same four for the destination.
             wmf.record(MetaStretchDib, Fields().u32(0x00CC0020).u16(0).i16(2).i16(2).i16(0).i16(0)
                                            .i16(100).i16(100).i16(0).i16(0).bytes(packed(dib)));
             return wmf.bytes();
         },
         {{25, 25, RedPixel}, {75, 25, WhitePixel}, {25, 75, BluePixel}, {75, 75, GreenPixel}}},
    };
    return cases;
}

TEST(MetafileGolden, EachRecordFamilyDrawsItsPixels) {
    for (const GoldenCase& c : goldenCases()) {
        SCOPED_TRACE(c.name);
        const PicturePtr picture = readOk(c.file());
        // A refused file has already been reported by readOk; going on lets the remaining rows
        // run.
        if (!picture)
            continue;
        expectProbes(render(*picture), c.probes);
    }
}

// Hatched brushes: the hatch colour on lines, the gaps showing the canvas
// in transparent mode and the background colour in opaque mode.
TEST(MetafileGolden, HatchedBrushFollowsTheBackgroundMode) {
    struct Case {
        const char* name;
        std::uint32_t bkMode;
        // Tells which colour must fill the gaps between the hatch lines: the background colour if
        // true, the canvas if false.
        bool gapsShowBackground;
    };
    for (const Case& c : {Case{"transparent", 1, false}, Case{"opaque", 2, true}}) {
        SCOPED_TRACE(c.name);
        Emf emf;
        // Brush style 2 is hatched and hatch 4 is the upright cross. Mode and colour of the
        // background are set after the brush is selected and must still affect it.
        emf.selectStock(8).createBrush(1, 2, Red, 4).select(1).value(EmrSetBkMode, c.bkMode)
            .value(EmrSetBkColor, Green).box(EmrRectangle, 0, 0, 100, 100);
        const PicturePtr picture = readOk(emf.bytes());
        ASSERT_TRUE(picture);
        const QImage image = render(*picture);
        const QRect area(20, 20, 60, 60);
        const int red = countColor(image, area, RedPixel);
        const int green = countColor(image, area, GreenPixel);
        const int canvas = countColor(image, area, Canvas);
        // The area has 3600 pixels. The limits of 450 and 1800 show that there are lines and that
        // they are not a solid fill, without fixing the pattern's spacing.
        EXPECT_GT(red, 60 * 60 / 8);
        EXPECT_LT(red, 60 * 60 / 2);
        // Red and the expected gap colour together must account for the whole area, so a blended
        // or otherwise coloured pixel fails the test.
        EXPECT_EQ(red + (c.gapsShowBackground ? green : canvas), 60 * 60);

        Wmf wmf;
        // Pen style 5 is the null pen in slot 0, so the hatched brush is object 1.
        wmf.createPen(5, 0, 0).createBrush(2, Red, 4).select(0).select(1)
            .record(MetaSetBkMode, Fields().u16(static_cast<std::uint16_t>(c.bkMode)))
            .record(MetaSetBkColor, Fields().u32(Green)).box(MetaRectangle, 0, 0, 100, 100);
        const PicturePtr wmfPicture = readOk(wmf.bytes());
        ASSERT_TRUE(wmfPicture);
        const QImage wmfImage = render(*wmfPicture);
        // Both formats must give the same pattern, so the EMF count serves as the expected value
        // here.
        EXPECT_EQ(countColor(wmfImage, area, RedPixel), red);
        EXPECT_EQ(countColor(wmfImage, area, c.gapsShowBackground ? GreenPixel : Canvas), 60 * 60 - red);
    }
}

// A dashed one-pixel pen leaves gaps along its line; wide plain pens draw
// solid, as their Windows counterparts do.
TEST(MetafileGolden, DashedPensLeaveGapsOnlyWhenThin) {
    struct Case {
        const char* name;
        std::int32_t width;
        bool gaps;
    };
    for (const Case& c : {Case{"one pixel", 1, true}, Case{"wide", 5, false}}) {
        SCOPED_TRACE(c.name);
        Emf emf;
        // Style 1 is a dashed pen. Background mode 1 is transparent; in opaque mode the gaps would
        // be filled with the background colour and not show the canvas.
        emf.createPen(1, 1, c.width, Blue).select(1).value(EmrSetBkMode, 1).point(EmrMoveToEx, 0, 50)
            .point(EmrLineTo, 100, 50);
        const PicturePtr picture = readOk(emf.bytes());
        ASSERT_TRUE(picture);
        const QImage image = render(*picture);
        // One row of 90 pixels, starting 5 in from the left, so the ends of the line and their
        // caps are not counted.
        const QRect line(5, 50, 90, 1);
        const int blue = countColor(image, line, BluePixel);
        // Holds for both widths: the thin line has to be partly drawn and may not vanish. The
        // solid case below then requires all 90 pixels.
        EXPECT_GT(blue, 30);
        if (c.gaps)
            EXPECT_GT(countColor(image, line, Canvas), 10);
        else
            EXPECT_EQ(blue, 90);
    }
}

// --- Text ----------------------------------------------------------------------

// The rectangle that holds every pixel of the given colour; empty when none.
QRect extentOf(const QImage& image, const QColor& color) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            // Uniting with a null rectangle returns the other one, so the first match starts the
            // box without a special case. Only exact matches count, which leaves blended glyph
            // edges out.
            if (image.pixelColor(x, y) == color)
                box = box.united(QRect(x, y, 1, 1));
        }
    }
    return box;
}

TEST(MetafileText, TextSitsByItsAlignmentAndHeight) {
    struct Case {
        const char* name;
        // Alignment bits: 2 is right and 6 centre for the horizontal part, 8 is bottom and 24
        // baseline for the vertical part. Zero means left and top.
        std::uint32_t align;
        // The point the text record gives; the alignment decides which part of the text is placed
        // on it.
        QPoint reference;
        QRect expectedWithin;  // the glyphs' pixels lie inside
    };
    // A 40-pixel character height: capital H covers about 29 pixels.
    const Case cases[] = {
        {"top left", 0, QPoint(10, 10), QRect(10, 10, 90, 40)},
        {"bottom right", 2 | 8, QPoint(90, 90), QRect(0, 50, 91, 41)},
        {"baseline centre", 6 | 24, QPoint(50, 60), QRect(15, 25, 70, 36)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Emf emf;
        // The height of -40 asks for the character height, not the cell height, and weight 700
        // gives strokes thick enough to hold pure blue pixels.
        emf.font(1, -40, 700).select(1).value(EmrSetTextColor, Blue).value(EmrSetBkMode, 1)
            .value(EmrSetTextAlign, c.align).textOut(c.reference.x(), c.reference.y(), QStringLiteral("HH"));
        const PicturePtr picture = readOk(emf.bytes());
        ASSERT_TRUE(picture);
        const QRect ink = extentOf(render(*picture), BluePixel);
        ASSERT_FALSE(ink.isEmpty());
        // The allowed rectangles leave room around the glyphs, so the test depends on the side of
        // the reference point the text lies on, not on exact glyph shapes. The bottom-right one is
        // 91 wide and so includes column 90.
        EXPECT_TRUE(c.expectedWithin.contains(ink)) << ink.x() << "," << ink.y() << " " << ink.width() << "x"
                                                    << ink.height();
        EXPECT_GE(ink.height(), 22);  // the height was honoured, not a default size
        EXPECT_LE(ink.height(), 34);
    }
}

TEST(MetafileText, OpaqueBackgroundAndWmfText) {
    // "HHH" at (10, 20), aligned to the top of its character cell: the
    // glyphs stand on the baseline, the font's ascent below the reference,
    // and the default opaque background fills the cell, the ascent and the
    // descent high and the text's advance wide. A negative height asks for
    // the character height: the em is 30 units and the cell is the font's at
    // that em. A positive height asks for the cell: 30 units high.
    struct Case {
        const char* name;
        int height;
    };
    const Case cases[] = {{"character height", -30}, {"cell height", 30}};
    // The expected numbers come from Qt's own metrics for the same font at 30 pixels, so they
    // follow the test font if that is replaced.
    QFont font(testing::testFontFamily());
    font.setPixelSize(30);
    const QFontMetricsF atEm(font);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const double cell = c.height < 0 ? atEm.height() : c.height;
        // Stays 1 for the character height. For the cell height the font shrinks until ascent and
        // descent fit into 30: a font whose cell were 36 at this size would be scaled by 30 / 36.
        const double scale = cell / atEm.height();
        Fields record;
        // Height, width, escapement, orientation and weight are words here, followed by eight
        // single-byte settings and the face name in 8-bit characters with a closing zero.
        record.i16(c.height).i16(0).i16(0).i16(0).i16(400).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0)
            .latin1(qPrintable(testing::testFontFamily())).u8(0);
        Wmf wmf;
        // The font is the only object created, so it is object 0. In the text record a zero byte
        // after "HHH" rounds the string up to whole words, and y comes before x.
        wmf.record(0x02FB, record)
            .select(0)
            .record(MetaSetTextColor, Fields().u32(Red))
            .record(MetaSetBkColor, Fields().u32(Green))
            .record(MetaTextOut, Fields().u16(3).latin1("HHH").u8(0).i16(20).i16(10));
        const PicturePtr picture = readOk(wmf.bytes());
        ASSERT_TRUE(picture);
        const QImage image = render(*picture);
        const QRect ink = extentOf(image, RedPixel);
        const QRect box = extentOf(image, GreenPixel);
        ASSERT_FALSE(ink.isEmpty());
        ASSERT_FALSE(box.isEmpty());
        // The reference point is the top of the cell, not of the letters, so the capitals must
        // begin below it.
        EXPECT_GT(ink.top(), 20);
        // bottom() is the last row with ink; adding one gives the edge below it, which is the
        // baseline. The tolerance is one pixel for rounding.
        EXPECT_NEAR(ink.bottom() + 1, 20 + atEm.ascent() * scale, 1.0);
        EXPECT_EQ(box.topLeft(), QPoint(10, 20));
        EXPECT_NEAR(box.bottom() + 1, 20 + cell, 1.0);
        EXPECT_NEAR(box.right() + 1, 10 + atEm.horizontalAdvance(QStringLiteral("HHH")) * scale, 1.0);
        // The box is filled, around the glyphs, and nothing outside it is.
        EXPECT_EQ(countColor(image, box, GreenPixel) + countColor(image, box, RedPixel),
                  box.width() * box.height());
        EXPECT_EQ(countColor(image, image.rect(), GreenPixel), countColor(image, box, GreenPixel));
    }
}

TEST(MetafileText, EscapementTurnsTheTextCounterClockwise) {
    Emf emf;
    Fields font;
    // The escapement of 900 is in tenths of a degree, a quarter turn, and the orientation is set
    // to match.
    font.u32(1).i32(-20).i32(0).i32(900).i32(900).i32(400).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0).u8(0);
    // The record needs 4 bytes of handle and 92 of font description. Up to here there are 32, and
    // the 64 zeros that follow are the face name.
    while (font.size() < 4 + 92)
        font.u8(0);
    emf.record(82, font).select(1).value(EmrSetTextColor, Blue).value(EmrSetBkMode, 1)
        .textOut(50, 90, QStringLiteral("HHHHHH"));
    const PicturePtr picture = readOk(emf.bytes());
    ASSERT_TRUE(picture);
    const QRect ink = extentOf(render(*picture), BluePixel);
    ASSERT_FALSE(ink.isEmpty());
    // Turned a quarter left, the line runs upwards from the reference
    // point; the glyphs' tops face left, at the reference point, since the
    // alignment is to the top.
    EXPECT_GT(ink.height(), 2 * ink.width());
    EXPECT_LE(ink.bottom(), 90);
    EXPECT_GE(ink.left(), 49);
    EXPECT_LE(ink.right(), 75);
}

// A text output with its advances, all `advance` wide.
Emf& textWithAdvances(Emf& emf, const QString& text, int advance) {
    const auto count = static_cast<std::uint32_t>(text.size());
    // The string begins at 76 and is rounded up to 4 bytes: three characters take 6 bytes, so the
    // advances start at 84. The pad(4) below must add the same filling, which works because 68
    // bytes of fields precede the string.
    const std::uint32_t dxOffset = 76 + (count * 2 + 3) / 4 * 4;
    Fields fields;
    fields.i32(0).i32(0).i32(-1).i32(-1).u32(1).f32(0).f32(0);
    // The reference point is left at (0, 0), since the caller sets the alignment under which the
    // current position is used instead.
    fields.i32(0).i32(0).u32(count).u32(76).u32(0).i32(0).i32(0).i32(0).i32(0).u32(dxOffset);
    fields.utf16(text).pad(4);
    for (std::uint32_t i = 0; i < count; ++i)
        fields.i32(advance);
    return emf.record(84, fields);
}

TEST(MetafileText, AdvancesPlaceTheCharactersAndMoveTheCurrentPosition) {
    // With TA_UPDATECP the texts start at the current position, and each
    // moves it by the sum of its advances: "I" lands at 10, 40, then 70.
    Emf emf;
    // Alignment 1 is the bit that makes text start at the current position and move it. The
    // move-to record supplies the starting point (10, 10).
    emf.font(1, -20, 700).select(1).value(EmrSetTextColor, Blue).value(EmrSetBkMode, 1).value(EmrSetTextAlign, 1)
        .point(EmrMoveToEx, 10, 10);
    textWithAdvances(emf, QStringLiteral("II"), 30);
    textWithAdvances(emf, QStringLiteral("I"), 30);
    const PicturePtr picture = readOk(emf.bytes());
    ASSERT_TRUE(picture);
    const QImage image = render(*picture);
    for (int start : {10, 40, 70}) {
        SCOPED_TRACE(start);
        // A letter is expected in the first 15 of its 30 columns, and the other 15 must be free of
        // blue over the full height, so a character placed by its natural width would be noticed.
        EXPECT_GT(countColor(image, QRect(start, 10, 15, 25), BluePixel), 10);
        EXPECT_EQ(countColor(image, QRect(start + 15, 0, 15, 100), BluePixel), 0);
    }
}

TEST(MetafileText, WmfExtTextOutFillsItsOpaqueRectangle) {
    Wmf wmf;
    // Background mode 1 is transparent, yet the rectangle must be filled: option 2 in the text
    // record asks for that by itself. The character count is zero, so no glyph can hide it.
    wmf.record(MetaSetBkColor, Fields().u32(Green)).record(MetaSetBkMode, Fields().u16(1))
        .record(0x0A32, Fields().i16(60).i16(10).i16(0).u16(2).i16(10).i16(60).i16(90).i16(90));
    const PicturePtr picture = readOk(wmf.bytes());
    ASSERT_TRUE(picture);
    const QImage image = render(*picture);
    expectProbes(image, {{50, 75, GreenPixel}, {12, 62, GreenPixel}, {50, 50, Canvas}, {5, 75, Canvas}});
}

// --- Stretching into the cell ----------------------------------------------------

TEST(MetafileDraw, StretchesThePictureOntoTheCellAndClipsToIt) {
    Emf emf;
    emf.selectStock(8).createBrush(1, 0, Red).select(1).box(EmrRectangle, 0, 0, 50, 50)
        .createBrush(2, 0, Blue).select(2).box(EmrRectangle, -500, 90, 500, 500);
    const PicturePtr picture = readOk(emf.bytes());
    ASSERT_TRUE(picture);
    // The 100 x 100 picture into a 40 x 80 cell at (10, 10): its top-left
    // quarter becomes (10, 10)-(30, 50); its bottom strip, which reaches far
    // outside the picture, stays inside the cell.
    const QImage image = render(*picture, QSize(100, 100), QRect(10, 10, 40, 80));
    // The cell scales by 0.4 across and 0.8 down. The strip starts at 10 + 90 * 0.8 = 82 and the
    // cell ends at 90, so row 87 is blue inside the cell and canvas to its left and right, and row
    // 93 is canvas.
    expectProbes(image, {{15, 15, RedPixel}, {28, 48, RedPixel}, {35, 30, Canvas}, {15, 55, Canvas},
                         {30, 87, BluePixel}, {5, 87, Canvas}, {55, 87, Canvas}, {30, 93, Canvas}});
}

TEST(MetafileDraw, ShapesAreAliasedAndThePaintersHintsSurvive) {
    const PicturePtr picture =
        readOk(Emf().selectStock(8).createBrush(1, 0, Red).select(1).points(EmrPolygon, {5, 95, 50, 5, 95, 95}).bytes());
    ASSERT_TRUE(picture);
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(Canvas);
    QPainter painter(&image);
    // The caller turns antialiasing on. The picture has to draw its shapes without it and hand the
    // painter back with the hint still set.
    painter.setRenderHint(QPainter::Antialiasing);
    picture->draw(painter, image.rect());
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    painter.end();
    const QImage drawn = image.convertToFormat(QImage::Format_RGB32);
    const int red = countColor(drawn, drawn.rect(), RedPixel);
    const int canvas = countColor(drawn, drawn.rect(), Canvas);
    // The triangle is 90 wide and 90 high, about 4050 pixels; the lower limit only makes sure that
    // it was drawn.
    EXPECT_GT(red, 3000);
    EXPECT_EQ(red + canvas, 100 * 100);  // no blended edge pixels
}

TEST(MetafileDraw, EmptyCellsAndEmptyPicturesDrawNothing) {
    const PicturePtr picture = readOk(Emf().box(EmrRectangle, 0, 0, 100, 100).bytes());
    ASSERT_TRUE(picture);
    // This cell has no width but a height of 10, so it is not null and render() passes it on
    // instead of using the whole image.
    const QImage image = render(*picture, QSize(20, 20), QRect(5, 5, 0, 10));
    EXPECT_EQ(countColor(image, image.rect(), Canvas), 400);

    // A metafile without any drawing is a valid, empty picture.
    for (const Bytes& file : {Emf().bytes(), Wmf().bytes(), Wmf(false).bytes()}) {
        const PicturePtr empty = readOk(file);
        ASSERT_TRUE(empty);
        const QImage blank = render(*empty);
        EXPECT_EQ(countColor(blank, blank.rect(), Canvas), 100 * 100);
    }
}

// --- The picture's rectangle -------------------------------------------------------

TEST(MetafileBounds, PictureRectangleComesFromTheHeader) {
    // The picture's rectangle is taken from different header fields depending on what the file
    // offers; the rows cover these choices for both formats.
    struct Case {
        const char* name;
        Bytes file;
        QRectF bounds;
    };
    Emf noFrame(100, 100);
    {
        // A header whose frame is empty falls back on the inclusive bounds.
        Fields header;
        // Inclusive bounds from (5, 6) to (54, 105) are 50 by 100 units. The zero byte and record
        // counts are filled in when bytes() runs.
        header.i32(5).i32(6).i32(54).i32(105).i32(0).i32(0).i32(0).i32(0).u32(0x464D4520).u32(0x10000)
            .u32(0).u32(0).u16(4).u16(0).u32(0).u32(0).u32(0).i32(1000).i32(1000).i32(1000).i32(1000);
        noFrame.header = header;
    }
    Emf twoPerMm(100, 100);
    {
        // Two pixels per millimetre: a 100-pixel frame becomes 200 pixels.
        Fields header;
        // The frame of 10000 by 5000 hundredths is 100 by 50 millimetres. The device has 2000
        // pixels on 1000 millimetres, so the result is 200 by 100.
        header.i32(0).i32(0).i32(199).i32(99).i32(0).i32(0).i32(10000).i32(5000).u32(0x464D4520).u32(0x10000)
            .u32(0).u32(0).u16(4).u16(0).u32(0).u32(0).u32(0).i32(2000).i32(2000).i32(1000).i32(1000);
        twoPerMm.header = header;
    }
    Wmf windowOnly(false);
    // yx() takes x first, so the window starts at (-20, 10) and is 300 wide and 200 high.
    windowOnly.yx(MetaSetWindowOrg, -20, 10).yx(MetaSetWindowExt, 300, 200);
    Wmf drawingOnly(false);
    drawingOnly.box(MetaRectangle, 10, 20, 50, 80);
    const Case cases[] = {
        {"emf frame on the reference device", Emf(120, 60).bytes(), QRectF(0, 0, 120, 60)},
        {"emf frame with two pixels per millimetre", twoPerMm.bytes(), QRectF(0, 0, 200, 100)},
        {"emf without a frame uses its bounds", noFrame.bytes(), QRectF(5, 6, 50, 100)},
        {"placeable wmf box", Wmf(true, 300, 150).bytes(), QRectF(0, 0, 300, 150)},
        {"wmf without placeable header uses its window", windowOnly.bytes(), QRectF(-20, 10, 300, 200)},
        {"wmf with neither uses its drawing", drawingOnly.bytes(), QRectF(10, 20, 40, 60)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const PicturePtr picture = readOk(c.file);
        ASSERT_TRUE(picture);
        // The rectangle is asked of the concrete picture class, so the cast also checks which
        // class the reader returned.
        const auto* metafile = dynamic_cast<const metafile::MetafilePicture*>(picture.get());
        ASSERT_NE(metafile, nullptr);
        const QRectF bounds = metafile->bounds();
        // The margin lets an edge differ by one unit, which is what counting it as inclusive or
        // exclusive changes.
        EXPECT_NEAR(bounds.x(), c.bounds.x(), 1.01);
        EXPECT_NEAR(bounds.y(), c.bounds.y(), 1.01);
        EXPECT_NEAR(bounds.width(), c.bounds.width(), 1.01);
        EXPECT_NEAR(bounds.height(), c.bounds.height(), 1.01);
    }
}

// --- Files that are read, and files that are refused ------------------------------

void putU32At(Bytes& bytes, std::size_t offset, std::uint32_t value) {
    // at() throws on an offset beyond the file, so a wrong offset in a case fails the test and
    // does not write past the buffer.
    for (int i = 0; i < 4; ++i)
        bytes.at(offset + static_cast<std::size_t>(i)) = static_cast<unsigned char>(value >> (8 * i));
}

// Takes the file by value, so the caller's copy stays intact for other rows and calls can be
// nested to change two fields.
Bytes patched(Bytes bytes, std::size_t offset, std::uint32_t value) {
    putU32At(bytes, offset, value);
    return bytes;
}

// Gives 2 * count + 2 records, with the header and the end record. Saving and restoring in pairs
// keeps the number of saved states at one, so only the record limit comes into play.
Bytes manyRecords(std::size_t count) {
    Emf emf;
    for (std::size_t i = 0; i < count; ++i)
        emf.record(EmrSaveDc).record(EmrRestoreDc, Fields().i32(-1));
    return emf.bytes();
}

Bytes manyPoints(std::uint32_t count) {
    Fields fields;
    fields.i32(0).i32(0).i32(0).i32(0).u32(count);
    // The remainders keep coordinates within 0 to 99 and 0 to 96, so they fit in 16 bits whatever
    // the count is.
    for (std::uint32_t i = 0; i < count; ++i)
        fields.i16(static_cast<std::int32_t>(i % 100)).i16(static_cast<std::int32_t>(i % 97));
    return Emf().record(EmrPolyline16, fields).bytes();
}

// Appends bytes without touching the length in the header, so they count as data after the
// metafile unless the caller patches that field too.
Bytes withTrailing(Bytes bytes, std::initializer_list<unsigned char> extra) {
    bytes.insert(bytes.end(), extra);
    return bytes;
}

TEST(MetafileStructure, WellFormedFilesAreRead) {
    const Dib dib = dib24({{Red}});
    Bytes emfWithTail = Emf().box(EmrRectangle, 0, 0, 10, 10).bytes();
    emfWithTail.insert(emfWithTail.end(), {1, 2, 3});  // after the length the header gives
    struct Case {
        const char* name;
        Bytes file;
    };
    // These files only have to be read; what they draw is not looked at. The rows for the limits
    // use the reader's own constants and follow them when they change.
    const Case cases[] = {
        {"emf header and end record", Emf().bytes()},
        {"emf ending with the data instead of an end record", Emf().box(EmrRectangle, 0, 0, 10, 10).bytes(false)},
        {"emf with bytes after the header's length", emfWithTail},
        {"emf with unknown records, skipped", Emf().record(70, Fields().u32(4).u32(0)).record(4000).bytes()},
        {"emf version 1 header of 88 bytes is enough", Emf().bytes()},
        {"wmf with placeable header", Wmf().box(MetaRectangle, 0, 0, 10, 10).bytes()},
        {"wmf with standard header only", Wmf(false).box(MetaRectangle, 0, 0, 10, 10).bytes()},
        {"wmf version 0x0100 memory metafile", [] {
             Wmf wmf(false);
             wmf.version = 0x0100;
             wmf.headerType = 2;
             return wmf.bytes();
         }()},
        {"wmf ending with the data", Wmf().box(MetaRectangle, 0, 0, 10, 10).bytes(false)},
        {"emf selecting a never created handle", Emf().select(5).bytes()},
        {"restore without a saved state changes nothing", Emf().record(EmrRestoreDc, Fields().i32(-1)).bytes()},
        {"as many records as allowed", manyRecords((metafile::MaxRecords - 2) / 2)},
        {"as many points as allowed", manyPoints(static_cast<std::uint32_t>(metafile::MaxPoints))},
        {"as many characters as allowed, over two texts",
         Emf().textOut(0, 0, QString(metafile::MaxTextCharacters / 2, QChar('x')))
             .textOut(0, 0, QString(metafile::MaxTextCharacters / 2, QChar('y'))).bytes()},
        {"emf stretched DIB without a bitmap is skipped",
         Emf().stretchDib(0, 0, 10, 10, dib.info, {}).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<PicturePtr> result = readMetafile(c.file);
        EXPECT_TRUE(result.ok()) << (result.ok() ? "" : result.error().message);
    }
}

TEST(MetafileStructure, BrokenFilesAreRefusedWithTheMessage) {
    const Dib dib = dib24({{Red, Green}, {Blue, White}});
    Dib brokenDib = dib;
    // Byte 14 of the bitmap header is the low byte of the bits per pixel, after the size, width,
    // height and plane count: 4 + 4 + 4 + 2.
    brokenDib.info[14] = 7;  // 7 bits per pixel
    // The base for the patched rows: a header of 88 bytes, a rectangle record of 24 and an end
    // record of 20, together 132. One change to it should be the only reason for refusal.
    const Bytes emf = Emf().box(EmrRectangle, 0, 0, 10, 10).bytes();
    const std::size_t firstRecord = 88;
    Bytes bmpFile = {'B', 'M'};
    bmpFile.resize(60, 0);

    struct Case {
        const char* name;
        Bytes file;
    };
    // File offsets patched below: 0 record type, 4 header size, 40 signature, 48 file length, 52
    // record count, 56 handle count, 60 and 64 length and offset of the description. In a record,
    // offset 4 is its size.
    const Case cases[] = {
        // Neither format.
        {"empty file", {}},
        {"three bytes", {1, 0, 0}},
        {"a bitmap", bmpFile},
        {"plain text", {'h', 'e', 'l', 'l', 'o', ' ', 'w', 'o', 'r', 'l', 'd', '\n'}},
        {"emf signature misspelt", patched(emf, 40, 0x464D4521)},
        {"emf header type 2", patched(emf, 0, 2)},
        // EMF header.
        {"emf cut inside its header", Bytes(emf.begin(), emf.begin() + 60)},
        {"emf header record smaller than a header", patched(emf, 4, 80)},
        {"emf header size not whole", patched(emf, 4, 90)},
        {"emf header larger than the file", patched(emf, 4, 4000)},
        {"emf length beyond the file", patched(emf, 48, static_cast<std::uint32_t>(emf.size() + 4))},
        {"emf length shorter than its header", patched(emf, 48, 40)},
        {"emf without records", patched(emf, 52, 0)},
        {"emf with more records than bytes", patched(emf, 52, 1000000)},
        {"emf without handles", patched(emf, 56, 0)},
        {"emf description outside the header", patched(patched(emf, 60, 10), 64, 80)},
        // EMF records.
        {"emf record of size 0", patched(emf, firstRecord + 4, 0)},
        {"emf record of size 4", patched(emf, firstRecord + 4, 4)},
        {"emf record size not whole", patched(emf, firstRecord + 4, 26)},
        {"emf record beyond the end", patched(emf, firstRecord + 4, 4000)},
        {"emf record cut at the end", Bytes(emf.begin(), emf.end() - 24)},
        {"emf with a partial record prefix",
         [] {
             Bytes file = withTrailing(Emf().bytes(false), {1, 0, 0, 0});
             // Without this the four extra bytes would lie behind the stated length, where they
             // are allowed. Counting them in makes them a record too short for its 8-byte prefix.
             putU32At(file, 48, static_cast<std::uint32_t>(file.size()));
             return file;
         }()},
        {"emf second header", patched(emf, firstRecord, 1)},
        {"emf rectangle too short for its fields", Emf().record(EmrRectangle, Fields().i32(0).i32(0)).bytes()},
        {"emf handle beyond the table", Emf(100, 100, 4).createBrush(4, 0, Red).bytes()},
        {"emf creation into handle 0", Emf().createBrush(0, 0, Red).bytes()},
        {"emf selection beyond the table", Emf(100, 100, 4).select(9).bytes()},
        {"emf deletion beyond the table", Emf(100, 100, 4).deleteObject(4).bytes()},
        {"emf unknown stock object", Emf().selectStock(40).bytes()},
        {"emf polygon counting more points than it holds",
         Emf().record(EmrPolygon, Fields().i32(0).i32(0).i32(0).i32(0).u32(3).i32(1).i32(1)).bytes()},
        {"emf polygon counting four billion points",
         Emf().record(EmrPolygon, Fields().i32(0).i32(0).i32(0).i32(0).u32(0xFFFFFFFF)).bytes()},
        {"emf poly-polygon whose counts do not add up",
         Emf().record(EmrPolyPolygon, Fields().i32(0).i32(0).i32(0).i32(0).u32(2).u32(3).u32(2).u32(2)
                                          .i32(0).i32(0).i32(1).i32(1).i32(2).i32(2)).bytes()},
        {"emf bezier with a point too many", Emf().points(EmrPolyBezier, {0, 0, 1, 1, 2, 2, 3, 3, 4, 4}).bytes()},
        {"emf bezier-to with a point too few", Emf().points(EmrPolyBezierTo, {0, 0, 1, 1}).bytes()},
        {"emf text whose string lies outside the record",
         [] {
             Bytes file = Emf().textOut(0, 0, QStringLiteral("abc")).bytes();
             // Offset 48 of a text record is where its string starts, normally 76; 4000 is far
             // behind the record's end.
             putU32At(file, firstRecord + 48, 4000);
             return file;
         }()},
        {"emf text with more characters than the record holds",
         [] {
             Bytes file = Emf().textOut(0, 0, QStringLiteral("abc")).bytes();
             // Offset 44 is the character count. A thousand characters would need 2000 bytes, and
             // the whole record has 84.
             putU32At(file, firstRecord + 44, 1000);
             return file;
         }()},
        {"emf text advances outside the record",
         [] {
             Bytes file = Emf().textOut(0, 0, QStringLiteral("abc")).bytes();
             // Offset 72 says where the advances start. The fixture leaves it zero for none; 200
             // points behind the 84-byte record.
             putU32At(file, firstRecord + 72, 200);
             return file;
         }()},
        {"emf DIB bits outside the record",
         [&dib] {
             Bytes file = Emf().stretchDib(0, 0, 10, 10, dib.info, dib.bits).bytes();
             // Offset 60 is the byte count of the pixels. They really take 16 bytes at the end of
             // a 136-byte record, so 4000 runs past it.
             putU32At(file, firstRecord + 60, 4000);
             return file;
         }()},
        {"emf DIB the bitmap reader refuses", Emf().stretchDib(0, 0, 10, 10, brokenDib.info, brokenDib.bits).bytes()},
        {"emf font record too short", Emf().record(82, Fields().u32(1).i32(-12)).bytes()},
        // Limits.
        {"more records than allowed", manyRecords(metafile::MaxRecords / 2)},
        {"more points than allowed", manyPoints(static_cast<std::uint32_t>(metafile::MaxPoints + 1))},
        {"more characters than allowed, over two texts",
         Emf().textOut(0, 0, QString(metafile::MaxTextCharacters / 2, QChar('x')))
             .textOut(0, 0, QString(metafile::MaxTextCharacters / 2 + 1, QChar('y'))).bytes()},
        {"more saved states than allowed",
         [] {
             Emf deep;
             // The <= saves one state more than the limit, with no restore in between.
             for (std::size_t i = 0; i <= metafile::MaxSavedStates; ++i)
                 deep.record(EmrSaveDc);
             return deep.bytes();
         }()},
        // WMF headers.
        {"wmf placeable checksum wrong",
         [] {
             Wmf wmf;
             wmf.checksumFlip = 1;
             return wmf.bytes();
         }()},
        {"wmf placeable header with zero units per inch",
         [] {
             Wmf wmf;
             // The checksum is computed with the zero in place and therefore matches, so the units
             // per inch are the only thing left to refuse.
             wmf.inch = 0;
             return wmf.bytes();
         }()},
        {"wmf placeable header alone",
         [] {
             const Bytes whole = Wmf().bytes();
             // The placeable header is 22 bytes, ten words and the checksum; cutting there leaves
             // no standard header behind it.
             return Bytes(whole.begin(), whole.begin() + 22);
         }()},
        {"wmf placeable key alone", {0xD7, 0xCD, 0xC6, 0x9A}},
        {"wmf header of 8 words",
         [] {
             Wmf wmf;
             wmf.headerWords = 8;
             return wmf.bytes();
         }()},
        {"wmf version 0x0200",
         [] {
             Wmf wmf(false);
             wmf.version = 0x0200;
             return wmf.bytes();
         }()},
        {"wmf type 3",
         [] {
             Wmf wmf;
             wmf.headerType = 3;
             return wmf.bytes();
         }()},
        {"wmf size beyond the file",
         [] {
             Wmf wmf;
             // The header now claims one word more than the file holds.
             wmf.sizeAdjust = 1;
             return wmf.bytes();
         }()},
        {"wmf size smaller than its header",
         [] {
             Wmf wmf;
             // Without drawing, the standard header and the end record make 12 words. Four fewer
             // is 8, below the 9 words of the header alone.
             wmf.sizeAdjust = -4;
             return wmf.bytes();
         }()},
        // WMF records.
        {"wmf record of 2 words", Wmf().rawRecord({2, 0, 0, 0, 0x1E, 0}).bytes()},
        {"wmf record beyond the end", Wmf().rawRecord({0x00, 0x10, 0, 0, 0x1E, 0}).bytes()},
        {"wmf partial record at the end", Wmf(false).rawRecord({4, 0, 0, 0}).bytes(false)},
        {"wmf object table full", Wmf(true, 100, 100, 1).createBrush(0, Red).createBrush(0, Green).bytes()},
        {"wmf selection beyond the table", Wmf(true, 100, 100, 2).select(2).bytes()},
        {"wmf deletion beyond the table", Wmf(true, 100, 100, 2).record(MetaDeleteObject, Fields().u16(7)).bytes()},
        {"wmf polygon counting more points than it holds",
         Wmf().record(MetaPolygon, Fields().u16(5).i16(0).i16(0)).bytes()},
        {"wmf poly-polygon counting more points than it holds",
         Wmf().record(MetaPolyPolygon, Fields().u16(2).u16(3).u16(3).i16(0).i16(0).i16(1).i16(1)).bytes()},
        {"wmf text longer than its record", Wmf().record(MetaTextOut, Fields().u16(40).latin1("ab").i16(0).i16(0)).bytes()},
        {"wmf rectangle too short for its fields", Wmf().record(MetaRectangle, Fields().i16(1)).bytes()},
        {"wmf DIB the bitmap reader refuses",
         Wmf().record(MetaStretchDib, Fields().u32(0x00CC0020).u16(0).i16(2).i16(2).i16(0).i16(0).i16(10)
                                         .i16(10).i16(0).i16(0).bytes(packed(brokenDib))).bytes()},
        {"wmf DIB header alone",
         Wmf().record(MetaStretchDib, Fields().u32(0x00CC0020).u16(0).i16(2).i16(2).i16(0).i16(0).i16(10)
                                         .i16(10).i16(0).i16(0).bytes(dib.info)).bytes()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Result<PicturePtr> result = readMetafile(c.file);
        if (result.ok()) {
            ADD_FAILURE() << "read as a picture";
            // An accepted file carries no error to compare, so the loop moves on to the next row.
            continue;
        }
        // The text is the same for all of these files. A reader change that words one refusal
        // differently has to change this line too.
        EXPECT_EQ(result.error().message, "Metafile is not valid");
    }
}

} // namespace
} // namespace velkoran

namespace velkoran {
namespace {

// Files the fuzzer found, each drawn as the window and the fuzz target draw
// them: a cell of the grid, then a larger stretched one with antialiasing.
// The text file made Qt's glyph cache crash before text went through
// outlines; the other took seconds per draw before the point cap.
TEST(MetafileRegression, FuzzerFindingsReadAndDraw) {
    for (const char* name : {"metafile-text-glyph-crash.emf", "metafile-slow-draw.emf"}) {
        SCOPED_TRACE(name);
        // The path is built from the source directory given at compile time, so the test does not
        // depend on the directory it is started from.
        std::ifstream in(std::string(VELKORAN_SOURCE_DIR) + "/fuzz/crashes/" + name, std::ios::binary);
        ASSERT_TRUE(in) << "missing fixture";
        // The extra parentheses around the first iterator keep this from being parsed as a
        // function declaration.
        const std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        const Result<PicturePtr> picture = readMetafile(bytes);
        ASSERT_TRUE(picture.ok()) << picture.error().message;
        QImage image(80, 60, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        // The first cell covers columns and rows 0 to 33. The second, at (30, 5) with 45 by 50
        // pixels, overlaps it slightly and ends at column 74 and row 54, which leaves a border
        // that neither draw may touch.
        picture.value()->draw(painter, QRect(0, 0, 34, 34));
        painter.setRenderHint(QPainter::Antialiasing);
        picture.value()->draw(painter, QRect(30, 5, 45, 50));
        painter.end();
        // Nothing may be drawn outside the two cells.
        EXPECT_EQ(image.pixel(79, 59), QColor(Qt::white).rgb());
    }
}

} // namespace
} // namespace velkoran
