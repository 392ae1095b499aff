#include "ui/matchcodedialog.h"

#include "matchcode/matchtext.h"
#include "ui/messagetext.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <string>
#include <string_view>
#include <vector>

namespace {

QString fromUtf8(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

// Wide enough for the longest code of any catalogue in the field's font,
// and for the summary's sentences to wrap into a few lines.
constexpr int DialogWidth = 520;

QLabel* wrappedLabel(const char* name) {
    auto* label = new QLabel;
    label->setObjectName(QString::fromLatin1(name));
    label->setTextFormat(Qt::PlainText);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}

} // namespace

MatchCodeDialog::MatchCodeDialog(const velkoran::MatchSettings& current, const velkoran::ShipTable& ships,
                                 std::uint8_t shipCount, QWidget* parent)
    : QDialog(parent), m_current(current), m_ships(ships), m_shipCount(shipCount) {
    setObjectName(QStringLiteral("MatchCodeDialog"));
    setWindowTitle(tr("Enter match code"));
    setModal(true);

    auto* prompt = new QLabel(tr("Paste or type the match code that the other player sent:"));
    prompt->setObjectName(QStringLiteral("lblCodePrompt"));
    prompt->setWordWrap(true);
    m_field = new QLineEdit;
    m_field->setObjectName(QStringLiteral("edtMatchCode"));
    m_field->setPlaceholderText(QStringLiteral("VK1S-..."));
    prompt->setBuddy(m_field);
    m_reason = wrappedLabel("lblCodeReason");
    m_summary = wrappedLabel("lblCodeSummary");
    m_changes = wrappedLabel("lblCodeChanges");
    m_buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    m_buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(m_buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(prompt);
    layout->addWidget(m_field);
    layout->addWidget(m_reason);
    layout->addWidget(m_summary);
    layout->addWidget(m_changes);
    layout->addStretch(1);
    layout->addWidget(m_buttons);
    setMinimumWidth(DialogWidth);

    connect(m_field, &QLineEdit::textChanged, this, &MatchCodeDialog::codeEdited);
    showEntry();
}

QString MatchCodeDialog::code() const {
    return fromUtf8(velkoran::withoutCodeLabel(m_field->text().toStdString()));
}

void MatchCodeDialog::codeEdited(const QString& text) {
    // A pasted label leaves the field, so that it shows the code alone; the
    // spaces a player types between groups stay until the label comes.
    const std::string typed = text.toStdString();
    const QString code = fromUtf8(velkoran::withoutCodeLabel(typed));
    if (code != text && text.contains(fromUtf8(velkoran::MatchCodeLabel), Qt::CaseInsensitive)) {
        m_field->setText(code); // calls this again, with the code alone
        return;
    }
    showEntry();
}

void MatchCodeDialog::showEntry() {
    const velkoran::CodeEntry entry =
        velkoran::readCodeEntry(m_field->text().toStdString(), m_ships, m_shipCount);
    const bool whole = entry.kind == velkoran::CodeEntry::Kind::Whole;
    m_buttons->button(QDialogButtonBox::Ok)->setEnabled(whole);
    m_reason->setText(entry.said ? translatedText(*entry.said) : fromUtf8(entry.reason));
    m_reason->setVisible(!entry.reason.empty());
    if (!whole) {
        m_summary->clear();
        m_changes->clear();
        m_summary->hide();
        m_changes->hide();
        return;
    }
    const velkoran::Match& match = *entry.match;
    QStringList summary;
    for (const std::vector<velkoran::Message>& line :
         velkoran::matchSummaryMessages(match, m_ships, m_shipCount)) {
        summary << translatedText(line, QStringLiteral(" "));
    }
    m_summary->setText(tr("The code's match: %1").arg(summary.join(QLatin1Char('\n'))));
    const std::vector<velkoran::SettingChange> changes =
        velkoran::settingChangeMessages(m_current, match.settings, m_ships, m_shipCount);
    QStringList lines;
    for (const velkoran::SettingChange& change : changes) {
        // The arrow between the value now and the code's reads alike in
        // every language.
        QString value = translatedText(change.to);
        if (change.from)
            value = translatedText(*change.from) + QStringLiteral(" \u2192 ") + value;
        //: A setting that a match code changes and its values ("Max points: 300 → 200"), or "Bans" and
        //: which ships become banned or allowed.
        const QString line = tr("%1: %2").arg(translatedText(change.setting), value);
        lines << QStringLiteral("\u2022 ") + line;
    }
    m_changes->setText(
        changes.empty() ? tr("It changes none of your settings.")
                        : tr("It changes these settings of yours:\n%1").arg(lines.join(QLatin1Char('\n'))));
    m_summary->show();
    m_changes->show();
}
