#pragma once

#include "common/team.h"
#include "pools/poolfilter.h"

#include <QObject>
#include <QString>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPoint;
class QWidget;
class CaptionLabel;
class DrawGrid;
class ShipPainter;
class SpinEdit;
class WrapButton;

// One player's controls: the ship filter in its group box (game and faction
// boxes, cost range, pool grid, ship information) and the team block in the
// window's left column (team grid, name, point total, save button). The main
// window builds two, which differ only in the places, widths and names that
// the design gives them; every control carries its design name as object
// name (chkP1sc1, edtP2CostMax, drwgrdP1fleet, ...).
//
// The panel turns its controls into plain values and reports what the user
// does; the window decides what that means. It paints no ship itself: its
// grids' cells are the ship painter's, which lives as long as the window.
class PlayerPanel : public QObject {
    Q_OBJECT
public:
    PlayerPanel(velkoran::Player player, QWidget* window, const ShipPainter& ships);

    velkoran::Player player() const { return m_player; }
    QGroupBox* group() const { return m_group; }

    // The filter as plain values, read from the boxes and the cost fields.
    velkoran::PoolFilter filterSettings() const;

    // As a completed load sets the two cost fields: the lowest-cost field
    // first, each with its lower limit, then its upper limit, then its value.
    // Each step may report filterChanged().
    void setCostRange(qint64 lowest, qint64 highest);

    // The pool grid's rows (6 with Project 6014 ships, else 5) with its
    // height and the information label's place.
    void applyPoolGridRows(bool sixRows);

    // The team block in the standard or the Star Control 3 layout.
    void applyTeamLayout(bool sc3);

    void setPoints(const QString& total);
    // The point total's tooltip, which gives the player's budget under a
    // handicap; the label itself shows the total and nothing else.
    void setPointsToolTip(const QString& text);
    void setShipInfo(const QString& text);
    QString teamName() const;

    void repaintPool();
    void repaintTeam();

    // The controls in tab order: the filter's (inside the group box), then
    // the team name and the save button, which the window places in its own
    // order.
    QList<QWidget*> filterTabChain() const;
    QWidget* nameField() const;
    QWidget* saveButton() const;

signals:
    // A bound filter box was clicked or a cost field changed.
    void filterChanged();
    void saveClicked();
    // The mouse moved over the pool grid: the record under it, or -1.
    void poolHovered(int index);
    // The mouse moved over the group box's bare area.
    void groupHovered();
    // A context menu was asked for over the pool grid (the record under the
    // pointer, or -1) or over the team grid (the slot, or -1), to be shown
    // at `globalPos`.
    void poolMenuRequested(int index, const QPoint& globalPos);
    void teamMenuRequested(int slot, const QPoint& globalPos);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void createFilter(QWidget* window);
    void createTeamBlock(QWidget* window);
    void bindControls();

    velkoran::Player m_player;
    const ShipPainter& m_ships;
    QGroupBox* m_group = nullptr;
    QCheckBox* m_sc1 = nullptr;
    QCheckBox* m_sc2 = nullptr;
    QCheckBox* m_sc3 = nullptr;
    QCheckBox* m_p6014 = nullptr;
    QCheckBox* m_alliance = nullptr;
    QCheckBox* m_newAlliance = nullptr;
    QCheckBox* m_hierarchy = nullptr;
    QCheckBox* m_neutral = nullptr;
    SpinEdit* m_costMin = nullptr;
    SpinEdit* m_costMax = nullptr;
    DrawGrid* m_poolGrid = nullptr;
    QLabel* m_costLabel = nullptr;
    QLabel* m_andLabel = nullptr;
    CaptionLabel* m_shipInfo = nullptr;

    DrawGrid* m_teamGrid = nullptr;
    QLineEdit* m_name = nullptr;
    CaptionLabel* m_points = nullptr;
    WrapButton* m_save = nullptr;
};
