#include "ui/shippainter.h"

#include "session/session.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPalette>
#include <QRect>

using velkoran::Player;
using velkoran::ProgramState;

void ShipPainter::paintPoolCell(QPainter& painter, Player player, int index, const QRect& cell,
                                const QPalette& palette) const {
    const ProgramState& state = m_session.state();
    if (index < 0 || index >= state.ShipCount)
        return;
    const velkoran::PicturePtr& picture = state.Ships[static_cast<std::size_t>(index)].Picture;
    if (m_session.isBanned(player, index) && !m_session.isFilteredOut(player, index)) {
        // A banned ship is out of the pool, yet it keeps its picture, dimmed
        // towards the cell colour and crossed out, so the player sees what is
        // banned and can allow it again. One that the filter leaves out
        // anyway is a blank cell like every other hidden ship: the cross
        // would show a ship that the filter hides.
        painter.fillRect(cell, palette.color(QPalette::Base));
        if (picture)
            picture->draw(painter, cell);
        QColor veil = palette.color(QPalette::Base);
        veil.setAlpha(170);
        painter.fillRect(cell, veil);
        painter.save();
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(0xD0, 0x10, 0x10), 3, Qt::SolidLine, Qt::RoundCap));
        const QRectF inner = QRectF(cell).adjusted(4.5, 4.5, -4.5, -4.5);
        painter.drawLine(inner.topLeft(), inner.bottomRight());
        painter.drawLine(inner.topRight(), inner.bottomLeft());
        painter.restore();
    } else if (state.pool(player)[static_cast<std::size_t>(index)]) {
        if (picture)
            picture->draw(painter, cell);
    } else {
        painter.fillRect(cell, palette.color(QPalette::Base));
    }
}

void ShipPainter::paintTeamCell(QPainter& painter, Player player, int slot, const QRect& cell,
                                const QPalette& palette) const {
    const ProgramState& state = m_session.state();
    if (slot < 0 || slot >= velkoran::TeamSlots)
        return;
    const std::uint8_t value = state.team(player)[static_cast<std::size_t>(slot)];
    if (value == 0) {
        painter.fillRect(cell, palette.color(QPalette::Base));
        return;
    }
    if (value > velkoran::ShipTableSize)
        return;
    if (const velkoran::PicturePtr& picture = state.Ships[value - 1u].Picture)
        picture->draw(painter, cell);
}

QString ShipPainter::shipInfo(Player player, int index) const {
    const velkoran::Ship& ship = m_session.state().Ships[static_cast<std::size_t>(index)];
    //: The ship information's second line, under the ship's name.
    QString info = QString::fromUtf8(ship.Name) + QChar(13) +
                   QCoreApplication::translate("ShipPainter", "Cost: %1").arg(ship.Cost);
    // A banned ship's cost is followed by a note.
    if (m_session.isBanned(player, index))
        info += QCoreApplication::translate("ShipPainter", " (banned)");
    return info;
}
