/*
 * Picks the language of the program's texts and installs the translators for it.
 * installStartLanguage() passes the stored choice and the system's languages to chooseLanguage(),
 * which checks them against the languages() table, and gives the resulting code to an
 * InstalledTranslation. rememberChoice() only writes the setting, so a new choice shows at the
 * next start. The installed code is also kept in one static string that shownLanguage() reads,
 * which suits one InstalledTranslation at a time.
 */
#include "ui/language.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QSettings>
#include <QTranslator>

#include <cstdio>

namespace language {

namespace {

const QString English = QStringLiteral("en");
const QString ChoiceKey = QStringLiteral("window/language");

// Where the program's own translations lie: built into it as resources.
const QString OwnTranslations = QStringLiteral(":/i18n");

// The match is exact: "DE" or "de-AT" is not found, nor is an empty code.
bool hasTranslation(const QString& code) {
    for (const Language& language : languages()) {
        if (language.code == code)
            return true;
    }
    return false;
}

// The folders that may hold Qt's own translations (qtbase_de.qm): the
// translations folder beside the program, which the Windows package
// carries, then the Qt installation's own.
QStringList qtTranslationFolders() {
    return {QCoreApplication::applicationDirPath() + QStringLiteral("/translations"),
            QLibraryInfo::path(QLibraryInfo::TranslationsPath)};
}

} // namespace

const std::vector<Language>& languages() {
    // Adding a language: its .ts file in translations/, its code in the
    // list of src/ui/CMakeLists.txt, and its line here.
    static const std::vector<Language> table{
        {English, QStringLiteral("English")},
        {QStringLiteral("de"), QStringLiteral("Deutsch")},
        {QStringLiteral("ru"), QString::fromUtf8("\xd0\xa0\xd1\x83\xd1\x81\xd1\x81\xd0\xba\xd0\xb8\xd0\xb9")},
    };
    return table;
}

QString rememberedChoice() {
    // A missing setting and a stored code that has left the table both read as no choice.
    const QString code = QSettings().value(ChoiceKey).toString();
    return hasTranslation(code) ? code : QString();
}

void rememberChoice(const QString& code) {
    QSettings settings;
    // An empty or unknown code deletes the setting, which hands the decision back to the system's
    // languages.
    if (hasTranslation(code))
        settings.setValue(ChoiceKey, code);
    else
        settings.remove(ChoiceKey);
}

QString chooseLanguage(const QString& choice, const QStringList& uiLanguages) {
    if (hasTranslation(choice))
        return choice;
    // For "fr-FR", "de-AT" the result is "de", as "fr" is not in the table; for "en-US", "de" it
    // is "en", because English is in the table too and comes first.
    for (const QString& wanted : uiLanguages) {
        // "de-AT", "de_DE" and "de" all ask for German.
        const QString code = wanted.section(QLatin1Char('-'), 0, 0).section(QLatin1Char('_'), 0, 0).toLower();
        if (hasTranslation(code))
            return code;
    }
    return English;
}

namespace {

// The language of the translation installed last, while it is installed.
QString& installedLanguage() {
    static QString language = English;
    return language;
}

} // namespace

QString shownLanguage() {
    return installedLanguage();
}

InstalledTranslation::InstalledTranslation(const QString& code) : m_language(English) {
    if (code == English || !hasTranslation(code))
        return;
    auto own = std::make_unique<QTranslator>();
    // If loading or installing fails, the object stays at English with no translators, and Qt's
    // translation is not tried either.
    if (!own->load(QStringLiteral("velkoran_") + code, OwnTranslations) ||
        !QCoreApplication::installTranslator(own.get()))
        return;
    // Moving the pointer leaves the translator at its address, so the one the application holds
    // stays valid.
    m_translators.push_back(std::move(own));
    m_language = code;
    installedLanguage() = code;

    const QString qtFile = QStringLiteral("qtbase_") + code;
    // The first folder whose file loads and installs wins. If none does, m_qtFile stays empty and
    // the program's own translation remains in use.
    for (const QString& folder : qtTranslationFolders()) {
        auto qt = std::make_unique<QTranslator>();
        if (qt->load(qtFile, folder) && QCoreApplication::installTranslator(qt.get())) {
            m_qtFile = qt->filePath();
            m_translators.push_back(std::move(qt));
            break;
        }
    }
}

InstalledTranslation::~InstalledTranslation() {
    // The application does not own its translators, so they are taken out before the vector
    // deletes them.
    for (const std::unique_ptr<QTranslator>& translator : m_translators)
        QCoreApplication::removeTranslator(translator.get());
    // An object that installed nothing leaves the shared language as it is.
    if (!m_translators.empty())
        installedLanguage() = English;
}

std::unique_ptr<InstalledTranslation> installStartLanguage() {
    // The caller must keep the returned object, as destroying it removes the translators.
    auto installed = std::make_unique<InstalledTranslation>(
        chooseLanguage(rememberedChoice(), QLocale::system().uiLanguages()));
    // Being set is enough; the variable's value is not read.
    if (qEnvironmentVariableIsSet("VELKORAN_LOG_LANGUAGE")) {
        const QString qtFile = installed->qtTranslationFile().isEmpty()
                                   ? QStringLiteral("none")
                                   : QDir::toNativeSeparators(installed->qtTranslationFile());
        const QByteArray line = QStringLiteral("velkoran: language %1, Qt translation %2\n")
                                    .arg(installed->language(), qtFile)
                                    .toUtf8();
        std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
    }
    return installed;
}

} // namespace language
