#include "app/programstate.h"

namespace velkoran {

void ProgramState::takeCatalogue(LoadedCatalogue&& catalogue) {
    // Records from the new count on keep what they held: only the loaded
    // ships are replaced.
    for (std::size_t i = 0; i < catalogue.ships.size(); ++i)
        Ships[i] = std::move(catalogue.ships[i]);
    ShipCount = static_cast<std::uint8_t>(catalogue.ships.size());
    HasP6014 = catalogue.hasP6014;
    HasSc3 = catalogue.hasSc3;
}

void ProgramState::applyLayout() {
    LastSlot = HasSc3 ? Sc3LastSlot : StandardLastSlot;
}

} // namespace velkoran
