#include "ui/drawgrid.h"

#include <QContextMenuEvent>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>

#include <utility>

namespace {

// The open repaint batches and the grids that asked to be painted meanwhile;
// widgets live in the GUI thread only.
int openBatches = 0;
QList<QPointer<DrawGrid>> gridsToRepaint;

} // namespace

DrawGrid::DrawGrid(QWidget* parent) : QFrame(parent) {
    // WinPanel is the two-pixel sunken border of a classic 3-D control.
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    // The grid's own colour is the system window colour, which Qt calls the
    // base colour (the background of edits and lists), not Qt's window colour
    // (the dialog face).
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
    setFocusPolicy(Qt::NoFocus);
    setMouseTracking(true);
}

DrawGrid::~DrawGrid() {
    endDrag();
}

void DrawGrid::setColumnCount(int columns) {
    Q_ASSERT(columns >= 0);
    m_columns = qMax(0, columns);
    update();
}

void DrawGrid::setRowCount(int rows) {
    Q_ASSERT(rows >= 0);
    m_rows = qMax(0, rows);
    update();
}

void DrawGrid::setCellPainter(CellPainter painter) {
    m_painter = std::move(painter);
    update();
}

QRect DrawGrid::cellRect(int column, int row) const {
    return QRect(column * CellPitch, row * CellPitch, CellSize, CellSize);
}

int DrawGrid::indexAt(const QPoint& clientPoint) const {
    // Each cell owns the grid line to its right and the one below it, so a
    // cell's hit area is a whole pitch; the lines of the last column and row
    // still belong to their cells, and anything further out to none.
    if (clientPoint.x() < 0 || clientPoint.y() < 0)
        return -1;
    const int column = clientPoint.x() / CellPitch;
    const int row = clientPoint.y() / CellPitch;
    if (column >= m_columns || row >= m_rows)
        return -1;
    return indexOf(column, row);
}

QColor DrawGrid::lineColor(const QPalette& palette) {
    // Classic grids draw silver lines between white cells, with black text:
    // 63 parts in 255 of the way from the cells' colour to the text colour.
    // The same blend of whatever palette the desktop gives keeps the lines
    // as clear on a dark grid as on a light one, and never lets them vanish
    // into the cells.
    const QColor base = palette.color(QPalette::Base);
    const QColor text = palette.color(QPalette::Text);
    const auto blend = [](int from, int to) { return (from * 192 + to * 63 + 127) / 255; };
    return QColor(blend(base.red(), text.red()), blend(base.green(), text.green()),
                  blend(base.blue(), text.blue()));
}

void DrawGrid::repaintNow() {
    if (openBatches == 0) {
        repaint();
        return;
    }
    update();
    if (!gridsToRepaint.contains(this))
        gridsToRepaint.append(this);
}

DrawGrid::RepaintBatch::RepaintBatch() {
    ++openBatches;
}

DrawGrid::RepaintBatch::~RepaintBatch() {
    if (--openBatches > 0)
        return;
    // Each grid's area is marked already; one repaint of a grid paints
    // everything marked in its window, the other grids there included.
    QList<QWidget*> paintedWindows;
    for (const QPointer<DrawGrid>& grid : std::exchange(gridsToRepaint, {})) {
        if (grid.isNull() || paintedWindows.contains(grid->window()))
            continue;
        paintedWindows.append(grid->window());
        grid->repaint();
    }
}

void DrawGrid::paintEvent(QPaintEvent* event) {
    QFrame::paintEvent(event); // the border; the background is filled already

    const QRect client = contentsRect();
    QPainter painter(this);
    painter.setClipRect(client);
    painter.translate(client.topLeft());

    // The line right of every cell and below every cell, as far as the
    // cells reach.
    const int cellsWidth = m_columns * CellPitch;
    const int cellsHeight = m_rows * CellPitch;
    const QColor line = lineColor(palette());
    for (int column = 0; column < m_columns; ++column)
        painter.fillRect(column * CellPitch + CellSize, 0, LineWidth, cellsHeight, line);
    for (int row = 0; row < m_rows; ++row)
        painter.fillRect(0, row * CellPitch + CellSize, cellsWidth, LineWidth, line);

    if (!m_painter)
        return;
    const QRect dirty = event->rect().translated(-client.topLeft());
    for (int row = 0; row < m_rows; ++row) {
        for (int column = 0; column < m_columns; ++column) {
            const QRect cell = cellRect(column, row);
            if (!cell.intersects(dirty))
                continue;
            // A painter cannot spill into its neighbours or the lines.
            painter.save();
            painter.setClipRect(cell, Qt::IntersectClip);
            m_painter(painter, indexOf(column, row), cell);
            painter.restore();
        }
    }
}

void DrawGrid::startDrag() {
    // A drag that nothing accepts: the no-drop pointer shows everywhere until
    // the button comes up.
    if (!m_dragging) {
        m_dragging = true;
        QGuiApplication::setOverrideCursor(Qt::ForbiddenCursor);
    }
    setCursor(Qt::ForbiddenCursor);
}

void DrawGrid::endDrag() {
    if (!m_dragging)
        return;
    m_dragging = false;
    QGuiApplication::restoreOverrideCursor();
    unsetCursor();
}

void DrawGrid::mousePressEvent(QMouseEvent* event) {
    // Every press ends here: it selects nothing, moves no focus and reaches
    // no parent.
    event->accept();
    if (event->button() == Qt::LeftButton)
        startDrag();
}

void DrawGrid::mouseDoubleClickEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        startDrag();
}

void DrawGrid::mouseReleaseEvent(QMouseEvent* event) {
    event->accept();
    if (event->button() == Qt::LeftButton)
        endDrag();
}

void DrawGrid::mouseMoveEvent(QMouseEvent* event) {
    event->accept();
    if (m_dragging)
        return;
    // Only the client area reports, as the border is no part of it.
    const QPoint point = event->position().toPoint();
    const QRect client = contentsRect();
    if (client.contains(point))
        emit mouseMoved(point - client.topLeft());
}

void DrawGrid::hideEvent(QHideEvent* event) {
    // A grid hidden in mid-drag gets no release; the pointer must not stay
    // forbidden.
    endDrag();
    QFrame::hideEvent(event);
}

void DrawGrid::contextMenuEvent(QContextMenuEvent* event) {
    event->accept();
    emit contextMenuRequested(event->pos() - contentsRect().topLeft(), event->globalPos());
}
