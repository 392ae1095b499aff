#pragma once

// The language of the windows. The program carries its own translations
// (translations/velkoran_<code>.ts, built into the program as resources) and
// takes Qt's own (the buttons and texts of Qt's boxes and dialogs) from the
// system's Qt, or on Windows from the translations folder beside the
// program. The window follows the system's UI language unless the player
// chose one in Help > Language; a language without a translation is shown
// in English, the language the program is written in.

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class QTranslator;

namespace language {

struct Language {
    // The language's code as the translation files name it ("de").
    QString code;
    // Its name in its own language, as the Language menu lists it.
    QString nativeName;
};

// The languages the windows can be shown in, English first.
const std::vector<Language>& languages();

// The player's choice in Help > Language, remembered between runs: a code
// of languages(), or an empty text for the system's language.
QString rememberedChoice();
void rememberChoice(const QString& code);

// The language to show: the remembered choice when it is one of
// languages(), else the first of the system's UI languages (most wanted
// first, as QLocale::uiLanguages() gives them, e.g. "de-AT") that has a
// translation, else English.
QString chooseLanguage(const QString& choice, const QStringList& uiLanguages);

// The translators of one language, installed into the application for as
// long as this object lives.
class InstalledTranslation {
public:
    // Installs the translation of `code` ("en" installs none) and Qt's own
    // translation of the language where one is found.
    explicit InstalledTranslation(const QString& code);
    ~InstalledTranslation();
    InstalledTranslation(const InstalledTranslation&) = delete;
    InstalledTranslation& operator=(const InstalledTranslation&) = delete;

    // The language whose translation the program's texts take; "en" when
    // none was asked for or it could not be loaded.
    const QString& language() const { return m_language; }
    // The file Qt's own translation came from, or empty.
    const QString& qtTranslationFile() const { return m_qtFile; }

private:
    QString m_language;
    QString m_qtFile;
    std::vector<std::unique_ptr<QTranslator>> m_translators;
};

// The language whose translation is installed now ("en" when none is), in
// which the window writes its numbers.
QString shownLanguage();

// What the program calls at its start: the language the player chose or
// the system's, installed. With VELKORAN_LOG_LANGUAGE set in the
// environment, it says on stderr which translations it loaded.
std::unique_ptr<InstalledTranslation> installStartLanguage();

} // namespace language
