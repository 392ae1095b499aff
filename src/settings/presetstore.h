#pragma once

// The rule presets a player saved in the window, kept between runs in the
// desktop's settings store (QSettings under the application's organisation
// and name, both "Velkoran": on Linux ~/.config/Velkoran/Velkoran.conf),
// beside what the window remembers (ui/windowsettings.h lists every key).
// The window saves and deletes them; the window and the tool read them, so
// both programs must name the application before they call this module.
//
// Each preset is one key, "presets/" and its name (with "%", "/" and "\"
// written as %25, %2F and %5C, which would otherwise split or escape the
// key), whose value is the preset's line of text (presetText).

#include "common/result.h"
#include "generator/presets.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace velkoran::presetstore {

struct SavedPreset {
    std::string name;       // as saved, UTF-8
    Result<RuleSet> values; // or why its line cannot be read
};

// Every preset saved, in the order of their names without regard to case.
// A preset whose line cannot be read (edited by hand, or saved by another
// version) is listed with the reason; the callers pass it over.
std::vector<SavedPreset> savedPresets();

// The saved preset of this name (samePresetName), or nothing.
std::optional<SavedPreset> findSavedPreset(std::string_view name);

// Saves a preset under a name, replacing a saved preset of the same name
// in any case. The caller has checked the name (presetNameRefusal).
void savePreset(std::string_view name, const RuleSet& values);

// Deletes the saved preset of this name, if there is one.
void deletePreset(std::string_view name);

} // namespace velkoran::presetstore
