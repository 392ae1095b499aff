#include "ui/windowsettings.h"

#include <QSettings>
#include <QStringList>

namespace {

const QString SpendWholeBudgetKey = QStringLiteral("goals/spendWholeBudget");
const QString EqualTotalsKey = QStringLiteral("goals/equalTotals");

QString bansKey(velkoran::Player player) {
    return QStringLiteral("bans/player%1").arg(velkoran::playerNumber(player));
}

} // namespace

namespace windowsettings {

// Each call opens the store afresh: a QSettings object writes when it goes
// out of scope, so every change is on disk at once and survives a crash, and
// a store moved elsewhere (as the tests do) is followed.

velkoran::DrawGoals goals() {
    const QSettings settings;
    velkoran::DrawGoals goals;
    goals.exact = settings.value(SpendWholeBudgetKey, false).toBool();
    goals.equal = settings.value(EqualTotalsKey, false).toBool();
    return goals;
}

void setGoals(const velkoran::DrawGoals& goals) {
    QSettings settings;
    settings.setValue(SpendWholeBudgetKey, goals.exact);
    settings.setValue(EqualTotalsKey, goals.equal);
}

velkoran::BannedShips bans(velkoran::Player player) {
    const QSettings settings;
    velkoran::BannedShips banned{};
    // A number that is no ship number of the table (edited by hand, or
    // written by a later version) is passed over.
    for (const QString& entry : settings.value(bansKey(player)).toStringList()) {
        bool ok = false;
        const int number = entry.trimmed().toInt(&ok);
        if (ok && number >= 1 && number <= velkoran::ShipTableSize)
            banned[static_cast<std::size_t>(number - 1)] = true;
    }
    return banned;
}

void setBans(velkoran::Player player, const velkoran::BannedShips& banned) {
    QSettings settings;
    QStringList numbers;
    for (std::size_t i = 0; i < banned.size(); ++i)
        if (banned[i])
            numbers << QString::number(i + 1);
    if (numbers.isEmpty())
        settings.remove(bansKey(player));
    else
        settings.setValue(bansKey(player), numbers);
}

} // namespace windowsettings
