#pragma once

#include <QFrame>

#include <functional>

// An owner-drawn grid of 34 x 34 cells with one-pixel lines, in the manner of
// a classic draw grid: a 2-pixel sunken border, the window colour around the
// cells, no scroll bars, no selection or focus mark, never a tab stop. The
// grid draws its lines; every cell is painted by the cell painter it is
// given. It knows nothing about ships or pools.
//
// Its colours are the palette's, so the grid follows the desktop: the cells'
// background is the base colour (the system window colour), and the lines
// are a blend of the base and text colours that gives the classic silver
// lines on a white grid with black text.
//
// Geometry: cell (c, r) occupies client pixels [c*35, c*35+33] x [r*35, r*35+33];
// the grid line right of it is x = c*35+34 and below it y = r*35+34. For hit
// testing each cell owns its right and bottom grid line. Cells are counted
// row by row from the top-left one: cell (c, r) has the index
// r * columnCount() + c, which both the cell painter and indexAt() give.
//
// A left press (or double-click) starts a drag that nothing accepts: the
// pointer shows the no-drop shape until release, no cell is selected, the
// focus does not move, and no mouseMoved() is reported while the button is
// held.
//
// A right click (or the context menu key) reports the point under it through
// contextMenuRequested(); the window decides what to offer there.
class DrawGrid : public QFrame {
    Q_OBJECT
public:
    static constexpr int CellSize = 34;
    static constexpr int LineWidth = 1;
    static constexpr int CellPitch = CellSize + LineWidth;

    // Paints cell `index` into `cell`, in client coordinates.
    using CellPainter = std::function<void(QPainter& painter, int index, const QRect& cell)>;

    explicit DrawGrid(QWidget* parent = nullptr);
    ~DrawGrid() override;

    int columnCount() const { return m_columns; }
    int rowCount() const { return m_rows; }
    void setColumnCount(int columns); // repaints
    void setRowCount(int rows);       // repaints

    void setCellPainter(CellPainter painter);

    // Rectangle of a cell in the grid's client (contents) coordinates.
    QRect cellRect(int column, int row) const;
    // The index of the cell under a point in client coordinates, or -1 when
    // the point lies in no cell.
    int indexAt(const QPoint& clientPoint) const;

    // Paints every cell now (invalidate and paint before returning); while
    // a RepaintBatch lives, when the last batch ends.
    void repaintNow();

    // Gathers the grids' repaints for a task that asks for several in a row,
    // such as a catalogue load, which filters each pool again whenever a
    // cost field takes its new limits: while a batch lives, repaintNow()
    // only marks the grid, and when the last batch ends every marked grid is
    // painted, all in one pass per window, before the destructor returns.
    // The pictures are the same as with a paint at each request; only the
    // intermediate ones, which nobody could see, are no longer drawn.
    class RepaintBatch {
    public:
        RepaintBatch();
        ~RepaintBatch();
        RepaintBatch(const RepaintBatch&) = delete;
        RepaintBatch& operator=(const RepaintBatch&) = delete;
    };

    // The colour of the grid lines in a palette: 63/255 of the way from the
    // base colour to the text colour, which is silver (C0C0C0) for white and
    // black.
    static QColor lineColor(const QPalette& palette);

signals:
    // The mouse moved over the grid; the point is in client coordinates.
    void mouseMoved(const QPoint& clientPoint);
    // A context menu was asked for at a point in client coordinates (which
    // may lie on the border, outside every cell), shown at `globalPos`.
    void contextMenuRequested(const QPoint& clientPoint, const QPoint& globalPos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    int indexOf(int column, int row) const { return row * m_columns + column; }
    void startDrag();
    void endDrag();

    int m_columns = 5;
    int m_rows = 5;
    bool m_dragging = false;
    CellPainter m_painter;
};
