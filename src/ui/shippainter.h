#pragma once

#include "common/team.h"

#include <QString>

class QPainter;
class QPalette;
class QRect;

namespace velkoran {
class Session;
}

// What the four ship grids show and what the ship information says, drawn
// from the session's state as it stands at each paint. It changes nothing:
// the grids decide when a cell is painted, and the window where the text
// goes. Cells are counted row by row from the top-left one, as the grids
// count them.
class ShipPainter {
public:
    explicit ShipPainter(const velkoran::Session& session) : m_session(session) {}

    // drwgrd1DrawCell and drwgrd2DrawCell: record `index` of the ship table.
    // A ship in the player's pool shows its picture, one outside it a cell
    // in the grid's base colour, and a banned ship that the filter lets
    // through its picture dimmed and crossed out; a cell past the loaded
    // ships shows nothing.
    void paintPoolCell(QPainter& painter, velkoran::Player player, int index, const QRect& cell,
                       const QPalette& palette) const;

    // drwgrdP1fleetDrawCell and drwgrdP2fleetDrawCell: slot `slot` of the
    // player's team, the picture of its ship or, for an empty slot, a cell
    // in the grid's base colour.
    void paintTeamCell(QPainter& painter, velkoran::Player player, int slot, const QRect& cell,
                       const QPalette& palette) const;

    // The ship information text of loaded record `index`: the name,
    // character 13, "Cost: " and the cost, and for a ship that the player
    // has banned a note after the cost.
    QString shipInfo(velkoran::Player player, int index) const;

private:
    const velkoran::Session& m_session;
};
