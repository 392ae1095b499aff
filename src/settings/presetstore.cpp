#include "settings/presetstore.h"

#include "common/ascii.h"

#include <QByteArray>
#include <QSettings>
#include <QString>
#include <QStringList>

#include <algorithm>

namespace velkoran::presetstore {
namespace {

const QString PresetsGroup = QStringLiteral("presets");

// A name as a key of the group: the characters that would end the key's
// group ("/"), escape it on Windows ("\") or mistake an escape ("%") are
// written as %XX; QSettings escapes the rest as its store needs.
QString keyOf(std::string_view name) {
    QString key = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    key.replace(QLatin1Char('%'), QStringLiteral("%25"));
    key.replace(QLatin1Char('/'), QStringLiteral("%2F"));
    key.replace(QLatin1Char('\\'), QStringLiteral("%5C"));
    return key;
}

std::string nameOf(const QString& key) {
    return QByteArray::fromPercentEncoding(key.toUtf8()).toStdString();
}

} // namespace

// Each call opens the store afresh, as windowsettings does: every change is
// on disk at once, and a store moved elsewhere (as the tests do) is followed.

std::vector<SavedPreset> savedPresets() {
    QSettings settings;
    settings.beginGroup(PresetsGroup);
    std::vector<SavedPreset> presets;
    for (const QString& key : settings.childKeys()) {
        const QString line = settings.value(key).toString();
        const QByteArray text = line.toUtf8();
        presets.push_back({nameOf(key), parsePresetText(std::string_view(
                                            text.constData(), static_cast<std::size_t>(text.size())))});
    }
    std::stable_sort(presets.begin(), presets.end(), [](const SavedPreset& a, const SavedPreset& b) {
        return QString::fromStdString(a.name).compare(QString::fromStdString(b.name), Qt::CaseInsensitive) <
               0;
    });
    return presets;
}

std::optional<SavedPreset> findSavedPreset(std::string_view name) {
    for (SavedPreset& preset : savedPresets()) {
        if (samePresetName(preset.name, name))
            return std::move(preset);
    }
    return std::nullopt;
}

void savePreset(std::string_view name, const RuleSet& values) {
    deletePreset(name);
    QSettings settings;
    settings.beginGroup(PresetsGroup);
    settings.setValue(keyOf(trimSpaces(name)), QString::fromStdString(presetText(values)));
}

void deletePreset(std::string_view name) {
    QSettings settings;
    settings.beginGroup(PresetsGroup);
    for (const QString& key : settings.childKeys()) {
        if (samePresetName(nameOf(key), name))
            settings.remove(key);
    }
}

} // namespace velkoran::presetstore
