#pragma once

// Placing a control as the window's design gives it: its design name as
// object name (by which tests and tools find it), its position and size.

#include "ui/captionlabel.h"
#include "ui/drawgrid.h"

#include <QCheckBox>
#include <QString>
#include <QWidget>

template <class Widget>
Widget* place(Widget* widget, const char* name, int left, int top, int width, int height) {
    widget->setObjectName(QString::fromLatin1(name));
    widget->setGeometry(left, top, width, height);
    return widget;
}

// A label sizes itself to its caption, so only its position is designed.
inline CaptionLabel* placeLabel(QWidget* parent, const char* name, const QString& caption, int left,
                                int top) {
    auto* label = new CaptionLabel(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(left, top);
    return label;
}

// Every check box of the design is 17 pixels high and starts ticked.
inline QCheckBox* placeCheckBox(QWidget* parent, const char* name, const QString& caption, int left, int top,
                                int width) {
    auto* box = place(new QCheckBox(caption, parent), name, left, top, width, 17);
    box->setChecked(true);
    return box;
}

// The grids report the mouse moving over them without a button held.
inline DrawGrid* placeGrid(QWidget* parent, const char* name, int left, int top, int width, int height) {
    auto* grid = place(new DrawGrid(parent), name, left, top, width, height);
    grid->setMouseTracking(true);
    return grid;
}
