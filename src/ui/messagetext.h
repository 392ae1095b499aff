#pragma once

// The core's messages (common/message.h) in the window's language. Each id
// has its translatable texts here, in the context "Message", with the same
// English as the core's templates; without a translation the window shows
// exactly the core's English sentence.

#include "common/message.h"
#include "common/result.h"

#include <QString>

#include <string>
#include <string_view>
#include <vector>

// The text of a message, translated.
QString translatedText(const velkoran::Message& message);

// Sentences in a row, each translated, joined by `separator`.
QString translatedText(const std::vector<velkoran::Message>& messages, const QString& separator);

// The system's reason for a failure (common/system.h) in the window's
// language, where the core wrote it in English; a reason worded by the
// system itself stays as it is.
QString translatedReason(const std::string& reason);

// The untranslated source texts of an id: the form for the count 1 and the
// form for every other count (the same text where nothing counts). The
// table test holds them against the core's templates.
struct MessageSource {
    // A sentence whose words do not change with a number.
    explicit constexpr MessageSource(const char* text) : one(text), other(text) {}
    // A counted sentence: its English for one, and the text the
    // translations are kept under, with their plural forms.
    constexpr MessageSource(const char* oneText, const char* otherText) : one(oneText), other(otherText) {}

    const char* one;
    const char* other;
};
MessageSource messageSource(velkoran::MessageId id);

// A built-in rule preset's name (generator/presets.h), translated.
QString builtInPresetName(std::string_view name);

// The built-in presets' names in every language of the window besides
// English (ui/language.h), read from the program's own translations
// whichever language is shown, as UTF-8: a player's preset may be named
// like none of them.
const std::vector<std::string>& builtInPresetNamesInEveryLanguage();

// The saving folder's label or the help's advice (teamfiles/savingfolder.h)
// in the window's language: the core's fixed sentences are translated, a
// folder's path is shown as it stands.
QString savingFolderText(const std::string& text);

// The error box's text (common/errorbox.h) in the window's language: the
// failure's first line with the box's period, the line that names its place
// in a file, and its detail lines as the core wrote them.
QString translatedErrorBoxText(const velkoran::Error& error);
