/*
 * Lets the user edit a set of house rules through check boxes and number fields, and load, save
 * and delete presets of them. The constructor creates and fills the controls before it binds them;
 * from then on a change of a rule control runs update(), which applies the handicap's hold over
 * margin and equal totals, enables the fields and rewrites the rules in words. choice() turns the
 * controls back into values and takes from m_base what has no control here, such as the budget.
 * Saving or deleting a preset rebuilds m_entries and the list together, since the list's items
 * refer to entries by index.
 */
#include "ui/rulesdialog.h"

#include "common/utf8.h"
#include "generator/rulewords.h"
#include "settings/presetstore.h"
#include "ui/characterlimit.h"
#include "ui/dialogs.h"
#include "ui/messagetext.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>

using velkoran::HouseRules;
using velkoran::Player;
using velkoran::RuleSet;

namespace {

// Every text of the dialog, in one place.
struct Texts {
    // Functions and not constants, so that each call looks the text up in the translation
    // installed at that moment.
    static QString title() { return QCoreApplication::translate("RulesDialog", "Rules"); }
    static QString handicap() { return QCoreApplication::translate("RulesDialog", "&Handicap:"); }
    static QString player(int number) {
        return QCoreApplication::translate("RulesDialog", "Player %1").arg(number);
    }
    //: After the handicap's number: "-10 points to the budget".
    static QString handicapPoints() {
        return QCoreApplication::translate("RulesDialog", "points to the budget");
    }
    //: "Costly ships: at most [1] ships of [30] points or more", over two rows.
    static QString cap() { return QCoreApplication::translate("RulesDialog", "&Costly ships: at most"); }
    static QString capShips() { return QCoreApplication::translate("RulesDialog", "ships of"); }
    static QString capPoints() { return QCoreApplication::translate("RulesDialog", "points or more"); }
    //: "Team size: at most [10] ships".
    static QString maxShips() { return QCoreApplication::translate("RulesDialog", "Team &size: at most"); }
    static QString ships() { return QCoreApplication::translate("RulesDialog", "ships"); }
    //: "Totals within [5] points".
    static QString margin() { return QCoreApplication::translate("RulesDialog", "&Totals within"); }
    static QString points() { return QCoreApplication::translate("RulesDialog", "points"); }
    static QString mirror() {
        return QCoreApplication::translate("RulesDialog", "&Mirror teams: both players get the same team");
    }
    static QString equalTotals() { return QCoreApplication::translate("RulesDialog", "&Equal totals"); }
    static QString presets() { return QCoreApplication::translate("RulesDialog", "Presets"); }
    static QString choosePreset() { return QCoreApplication::translate("RulesDialog", "Choose a preset"); }
    static QString presetName() { return QCoreApplication::translate("RulesDialog", "Name of your preset"); }
    static QString save() { return QCoreApplication::translate("RulesDialog", "Sa&ve"); }
    static QString remove() { return QCoreApplication::translate("RulesDialog", "&Delete"); }
    // The name goes in after the translation and in a single arg() call, so a name that itself
    // contains "%1" is shown unchanged.
    static QString replaceQuestion(const QString& name) {
        return QCoreApplication::translate("RulesDialog",
                                           "A preset called \"%1\" is saved already. Replace it?")
            .arg(name);
    }
    static QString deleteQuestion(const QString& name) {
        return QCoreApplication::translate("RulesDialog", "Delete the preset \"%1\"?").arg(name);
    }
};

// The size is passed along, so a zero byte inside the text does not end it.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string toUtf8(const QString& text) {
    return text.toUtf8().toStdString();
}

// The range must be set before the value: a new QSpinBox accepts 0 to 99 and would turn a start
// value of -10 into 0. The box has no parent yet; it gets one when its layout is installed in the
// dialog.
QSpinBox* spinBox(const char* name, int lowest, int highest, int value) {
    auto* box = new QSpinBox;
    box->setObjectName(QString::fromLatin1(name));
    box->setRange(lowest, highest);
    box->setValue(value);
    return box;
}

QCheckBox* checkBox(const char* name, const QString& text) {
    auto* box = new QCheckBox(text);
    box->setObjectName(QString::fromLatin1(name));
    return box;
}

QLabel* label(const QString& text) {
    return new QLabel(text);
}

// Converting a double outside the range of int is undefined in C++, so the value is limited first:
// 3000000000 gives 2147483647. A fraction is dropped towards zero.
int clampedInt(double value) {
    return static_cast<int>(std::clamp(value, static_cast<double>(std::numeric_limits<int>::min()),
                                       static_cast<double>(std::numeric_limits<int>::max())));
}

} // namespace

// The slot count is raised to at least 1, because the team size field runs from 1 to m_slots and
// its range must not be reversed.
RulesDialog::RulesDialog(const RulesChoice& current, int slotCount, Dialogs& dialogs, QWidget* parent)
    : QDialog(parent), m_dialogs(dialogs), m_slots(std::max(slotCount, 1)), m_base(current.values) {
    setObjectName(QStringLiteral("RulesDialog"));
    setWindowTitle(Texts::title());
    createControls();
    fillPresets();
    showChoice(current);
    // Bound only now, so that filling the controls does not run update() at every single step;
    // showChoice() calls it once at its end.
    bindControls();
    update();
    updatePresetButtons();
}

void RulesDialog::createControls() {
    // The unticked cap fields offer the default values of ShipCap itself.
    const velkoran::ShipCap defaultCap{};
    m_handicap = checkBox("chkHandicap", Texts::handicap());
    m_handicapPlayer = new QComboBox;
    m_handicapPlayer->setObjectName(QStringLiteral("cmbHandicapPlayer"));
    // The order of the items carries meaning: showChoice() selects by playerIndex(), and
    // houseRules() reads index 0 as Player::One and anything else as Player::Two.
    for (const Player player : velkoran::BothPlayers)
        m_handicapPlayer->addItem(Texts::player(velkoran::playerNumber(player)));
    m_handicapPlayer->setCurrentIndex(1);
    // The lower end is provisional; update() replaces it according to the budget.
    m_handicapPoints =
        spinBox("spnHandicapPoints", std::numeric_limits<int>::min(), std::numeric_limits<int>::max(), -10);
    m_cap = checkBox("chkCap", Texts::cap());
    m_capCount = spinBox("spnCapCount", 0, m_slots, defaultCap.count);
    m_capCost = spinBox("spnCapCost", -1000000, 1000000, defaultCap.cost);
    m_maxShips = checkBox("chkMaxShips", Texts::maxShips());
    // Starts at 10 or at the slot count if that is smaller. With 8 slots it shows 8, which
    // houseRules() treats as no limit.
    m_maxShipsCount = spinBox("spnMaxShips", 1, m_slots, std::min(10, m_slots));
    m_margin = checkBox("chkMargin", Texts::margin());
    m_marginPoints = spinBox("spnMargin", 0, std::numeric_limits<int>::max(), 5);
    m_mirror = checkBox("chkMirror", Texts::mirror());
    m_equalTotals = checkBox("chkEqualTotals", Texts::equalTotals());
    m_words = new QLabel;
    m_words->setObjectName(QStringLiteral("lblRulesWords"));
    m_words->setWordWrap(true);
    // Otherwise QLabel would guess from the content whether the text is rich text.
    m_words->setTextFormat(Qt::PlainText);
    m_words->setMinimumWidth(220);
    m_words->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    auto* rules = new QGridLayout;
    int row = 0;
    rules->addWidget(m_handicap, row, 0);
    rules->addWidget(m_handicapPlayer, row, 1);
    rules->addWidget(m_handicapPoints, row, 2);
    // The increment stands at the last widget of each row; a widget added after it would land in
    // the next row.
    rules->addWidget(label(Texts::handicapPoints()), row++, 3);
    rules->addWidget(m_cap, row, 0);
    rules->addWidget(m_capCount, row, 1);
    rules->addWidget(label(Texts::capShips()), row++, 2);
    rules->addWidget(m_capCost, row, 1);
    rules->addWidget(label(Texts::capPoints()), row++, 2);
    rules->addWidget(m_maxShips, row, 0);
    rules->addWidget(m_maxShipsCount, row, 1);
    rules->addWidget(label(Texts::ships()), row++, 2);
    rules->addWidget(m_margin, row, 0);
    rules->addWidget(m_marginPoints, row, 1);
    rules->addWidget(label(Texts::points()), row++, 2);
    rules->addWidget(m_equalTotals, row++, 0, 1, 4);
    rules->addWidget(m_mirror, row++, 0, 1, 4);

    auto* presetsBox = new QGroupBox(Texts::presets());
    m_presets = new QComboBox;
    m_presets->setObjectName(QStringLiteral("cmbPresets"));
    m_presets->setPlaceholderText(Texts::choosePreset());
    m_presetName = new QLineEdit;
    m_presetName->setObjectName(QStringLiteral("edtPresetName"));
    m_presetName->setPlaceholderText(Texts::presetName());
    // Because of this limit the field can hold only the start of a longer saved name, which
    // savedPresetName() has to recognise.
    new CharacterLimit(m_presetName, static_cast<int>(velkoran::PresetNameCharacters));
    m_savePreset = new QPushButton(Texts::save());
    m_savePreset->setObjectName(QStringLiteral("btnSavePreset"));
    // Push buttons in a QDialog are auto-default; this is turned off for Save and Delete, so that
    // Enter does not press them.
    m_savePreset->setAutoDefault(false);
    m_deletePreset = new QPushButton(Texts::remove());
    m_deletePreset->setObjectName(QStringLiteral("btnDeletePreset"));
    m_deletePreset->setAutoDefault(false);
    auto* presetRow = new QHBoxLayout;
    presetRow->addWidget(m_presetName, 1);
    presetRow->addWidget(m_savePreset);
    presetRow->addWidget(m_deletePreset);
    auto* presetsLayout = new QVBoxLayout(presetsBox);
    presetsLayout->addWidget(m_presets);
    presetsLayout->addLayout(presetRow);

    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    buttons->setObjectName(QStringLiteral("buttonBox"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* left = new QVBoxLayout;
    left->addLayout(rules);
    left->addWidget(presetsBox);
    left->addStretch();
    auto* columns = new QHBoxLayout;
    columns->addLayout(left);
    columns->addWidget(m_words, 1);
    auto* whole = new QVBoxLayout(this);
    whole->addLayout(columns);
    whole->addWidget(buttons);
}

void RulesDialog::bindControls() {
    // toggled also comes when the program sets a box, so update() is entered again from its own
    // setChecked() calls.
    for (QCheckBox* box : {m_handicap, m_cap, m_maxShips, m_margin, m_mirror, m_equalTotals})
        connect(box, &QCheckBox::toggled, this, &RulesDialog::update);
    for (QSpinBox* box : {m_handicapPoints, m_capCount, m_capCost, m_maxShipsCount, m_marginPoints})
        connect(box, &QSpinBox::valueChanged, this, &RulesDialog::update);
    connect(m_handicapPlayer, &QComboBox::currentIndexChanged, this, &RulesDialog::update);
    // activated comes only when the user picks an item. Refilling the list or selecting a preset
    // just saved therefore loads nothing.
    connect(m_presets, &QComboBox::activated, this, &RulesDialog::presetChosen);
    connect(m_presetName, &QLineEdit::textChanged, this, &RulesDialog::updatePresetButtons);
    connect(m_savePreset, &QPushButton::clicked, this, &RulesDialog::savePreset);
    connect(m_deletePreset, &QPushButton::clicked, this, &RulesDialog::deletePreset);
}

void RulesDialog::showChoice(const RulesChoice& choice) {
    // The check boxes are set last, so that update() sees the values the
    // choice gives, and the handicap before the margin and the goal: a
    // handicap takes both away, and they must come back as the choice has
    // them when it goes.
    const HouseRules& rules = choice.values.rules;
    m_base = choice.values;
    // A rule that the choice lacks leaves its number fields as they were; only its box is cleared
    // below.
    if (rules.handicap) {
        m_handicapPlayer->setCurrentIndex(static_cast<int>(velkoran::playerIndex(rules.handicap->player)));
        m_handicapPoints->setValue(clampedInt(static_cast<double>(rules.handicap->points)));
    }
    if (rules.cap) {
        m_capCount->setValue(std::clamp(rules.cap->count, 0, m_slots));
        m_capCost->setValue(rules.cap->cost);
    }
    if (rules.maxShips)
        m_maxShipsCount->setValue(std::clamp(*rules.maxShips, 1, m_slots));
    if (rules.margin)
        m_marginPoints->setValue(clampedInt(static_cast<double>(*rules.margin)));
    // Unticked first even if the choice has a handicap. If the box simply stayed ticked, no change
    // would be seen and update() would keep the goal and margin remembered from before. This way a
    // choice with handicap and equal totals ticks the goal, then the handicap; update() remembers
    // the goal as set and clears it, and unticking the handicap later brings it back.
    m_handicap->setChecked(false);
    m_equalTotals->setChecked(choice.equalTotals);
    m_margin->setChecked(rules.margin.has_value());
    m_handicap->setChecked(rules.handicap.has_value());
    m_cap->setChecked(rules.cap.has_value());
    // A limit that the layout reaches anyway is shown as none: with 14 slots a limit of 20 puts 14
    // in the field and leaves the box unticked.
    m_maxShips->setChecked(rules.maxShips.has_value() && *rules.maxShips < m_slots);
    m_mirror->setChecked(rules.mirror);
    // Still needed when the signals are bound, because a setter that changes nothing emits none,
    // while m_base may be new.
    update();
}

void RulesDialog::update() {
    // The handicap's points never take a budget below 0.
    const double budget = std::floor(std::max(m_base.maxPoints, 0.0));
    // A budget of 99.5 gives a minimum of -99, and a negative budget counts as 0. If the current
    // value lies below the new minimum, Qt raises it, and the resulting signal runs update() once
    // more.
    m_handicapPoints->setMinimum(-clampedInt(budget));

    const bool handicap = m_handicap->isChecked();
    if (handicap != m_handicapWasSet) {
        // Recorded before the boxes are changed, because each setChecked() below can enter
        // update() again. If it were recorded later, the inner call would see the handicap as new
        // once more and remember the goal already cleared.
        m_handicapWasSet = handicap;
        if (handicap) {
            m_equalBeforeHandicap = m_equalTotals->isChecked();
            m_marginBeforeHandicap = m_margin->isChecked();
            m_equalTotals->setChecked(false);
            m_margin->setChecked(false);
        } else {
            m_equalTotals->setChecked(m_equalBeforeHandicap);
            m_margin->setChecked(m_marginBeforeHandicap);
        }
    }
    m_handicapPlayer->setEnabled(handicap);
    m_handicapPoints->setEnabled(handicap);
    m_equalTotals->setEnabled(!handicap);
    m_margin->setEnabled(!handicap);
    m_marginPoints->setEnabled(!handicap && m_margin->isChecked());
    m_capCount->setEnabled(m_cap->isChecked());
    m_capCost->setEnabled(m_cap->isChecked());
    m_maxShipsCount->setEnabled(m_maxShips->isChecked());

    // The words are made from choice(), the same values that a caller gets, and not from the
    // controls directly.
    m_words->setText(translatedText(velkoran::ruleSetInWordsMessages(choice().values), QStringLiteral(" ")));
}

std::string RulesDialog::savedPresetName() const {
    // The field holds the start of a chosen preset's name that is longer
    // than the field takes; that preset is meant.
    const QString name = m_presetName->text().trimmed();
    if (!m_chosenLongName.empty()) {
        // The prefix length is used as a length in bytes, so the cut falls between characters and
        // not inside one. If the limit were 5, a chosen "Abcdefg" would stand in the field as
        // "Abcde" and still mean "Abcdefg", while "Abcd" would mean just itself.
        const std::string start(std::string_view(m_chosenLongName)
                                    .substr(0, velkoran::utf8::characterPrefixLength(
                                                   m_chosenLongName, velkoran::PresetNameCharacters)));
        // Both sides are compared trimmed, since the cut may leave a space at the end.
        if (!name.isEmpty() && fromUtf8(start).trimmed() == name)
            return m_chosenLongName;
    }
    return toUtf8(name);
}

void RulesDialog::updatePresetButtons() {
    // An empty name saves nothing; only a saved preset can be deleted.
    const QString name = m_presetName->text().trimmed();
    m_savePreset->setEnabled(!name.isEmpty());
    // Looks up the meant name, not the typed one, so a long preset shown by its start can be
    // deleted too.
    m_deletePreset->setEnabled(!name.isEmpty() &&
                               velkoran::presetstore::findSavedPreset(savedPresetName()).has_value());
}

HouseRules RulesDialog::houseRules() const {
    HouseRules rules;
    if (m_handicap->isChecked()) {
        rules.handicap = velkoran::Handicap{m_handicapPlayer->currentIndex() == 0 ? Player::One : Player::Two,
                                            m_handicapPoints->value()};
    }
    // ShipCap takes the cost first and then the count, the reverse of the fields' order on screen.
    if (m_cap->isChecked())
        rules.cap = velkoran::ShipCap{m_capCost->value(), m_capCount->value()};
    // The layout's slot count is no limit.
    if (m_maxShips->isChecked() && m_maxShipsCount->value() < m_slots)
        rules.maxShips = m_maxShipsCount->value();
    // The handicap is tested as well because update() clears the goal before the margin. Clearing
    // the goal can run update() again, and that inner call reads the rules while the margin is
    // still ticked.
    if (m_margin->isChecked() && !m_handicap->isChecked())
        rules.margin = m_marginPoints->value();
    rules.mirror = m_mirror->isChecked();
    return rules;
}

// Replaces the rules in a copy of m_base as a whole and leaves its other values alone, so they
// come out of the dialog as they went in.
RulesChoice RulesDialog::choice() const {
    RulesChoice choice{m_base, m_equalTotals->isChecked() && !m_handicap->isChecked()};
    choice.values.rules = houseRules();
    return choice;
}

void RulesDialog::fillPresets() {
    m_presets->clear();
    m_entries.clear();
    for (const velkoran::BuiltInPreset& preset : velkoran::builtInPresets())
        m_entries.push_back({builtInPresetName(preset.name), preset.values, false});
    // A preset whose line cannot be read is passed over.
    for (const velkoran::presetstore::SavedPreset& preset : velkoran::presetstore::savedPresets()) {
        if (preset.values)
            m_entries.push_back({fromUtf8(preset.name), preset.values.value(), true});
    }
    for (std::size_t i = 0; i < m_entries.size(); ++i) {
        // True only at the first own preset, and also if there are no built-in ones before it.
        if (m_entries[i].own && (i == 0 || !m_entries[i - 1].own))
            m_presets->insertSeparator(m_presets->count());
        // A name longer than a preset may have (the settings file is
        // anyone's to edit) is shown cut, so that it cannot widen the dialog.
        const QString shown = fromUtf8(velkoran::shownPresetName(toUtf8(m_entries[i].name)));
        // The separator takes a place in the list, so positions there and in m_entries differ:
        // with three built-in presets, entry 3 is at position 4. That is why the entry's index is
        // stored with the item.
        m_presets->addItem(shown, QVariant::fromValue(static_cast<int>(i)));
    }
    // Adding the first item selects it; -1 removes the selection and lets the placeholder show.
    m_presets->setCurrentIndex(-1);
}

void RulesDialog::presetChosen(int index) {
    bool ok = false;
    // An item without a stored number, such as the separator, fails the conversion and is ignored.
    const int entry = m_presets->itemData(index).toInt(&ok);
    if (!ok || entry < 0 || static_cast<std::size_t>(entry) >= m_entries.size())
        return;
    // The reference stays valid because nothing below refills m_entries. While a handicap is
    // ticked the goal's box is cleared, so the goal to pass on is the remembered one.
    const PresetEntry& preset = m_entries[static_cast<std::size_t>(entry)];
    // A preset leaves the goal as it is; a handicap turns it off all the
    // same, as it does when ticked by hand.
    showChoice({preset.values, m_handicap->isChecked() ? m_equalBeforeHandicap : m_equalTotals->isChecked()});
    if (preset.own) {
        // The field takes the start of a longer name; the preset stays the
        // one meant while the field holds that start.
        const std::string name = toUtf8(preset.name);
        // Cleared before setText(), whose signal runs updatePresetButtons() and would otherwise
        // compare the new text with the previous long name.
        m_chosenLongName.clear();
        m_presetName->setText(preset.name);
        if (velkoran::utf8::characterCount(name) > velkoran::PresetNameCharacters)
            m_chosenLongName = name;
        // Called again by hand, as the signal from setText() came before the long name was known.
        updatePresetButtons();
    }
}

// Saves under the text as typed and not under savedPresetName(): the start of a long name becomes
// a preset of its own, and the long one stays.
void RulesDialog::savePreset() {
    const QString name = m_presetName->text().trimmed();
    if (name.isEmpty())
        return;
    if (const std::optional<velkoran::Message> refusal =
            velkoran::presetNameRefusalMessage(toUtf8(name), builtInPresetNamesInEveryLanguage())) {
        m_dialogs.showMessage(this, translatedText(*refusal));
        return;
    }
    if (const auto saved = velkoran::presetstore::findSavedPreset(toUtf8(name))) {
        if (!m_dialogs.confirm(this, Texts::replaceQuestion(fromUtf8(velkoran::shownPresetName(saved->name)))))
            return;
    }
    // The equal-totals goal is not part of these values, so it is not saved, just as loading a
    // preset leaves it alone.
    velkoran::presetstore::savePreset(toUtf8(name), choice().values);
    m_chosenLongName.clear();
    fillPresets();
    // The refill has cleared the selection. If the name is not found, findText() gives -1 and the
    // placeholder stays.
    m_presets->setCurrentIndex(m_presets->findText(name));
    updatePresetButtons();
}

// The name must be worked out before m_chosenLongName is cleared, or a long name would be looked
// up by its start. Nothing is asked if no such preset is saved. The rule controls and the name
// field keep their content, so the rules can be saved again at once.
void RulesDialog::deletePreset() {
    const auto saved = velkoran::presetstore::findSavedPreset(savedPresetName());
    if (!saved || !m_dialogs.confirm(this, Texts::deleteQuestion(fromUtf8(velkoran::shownPresetName(saved->name)))))
        return;
    velkoran::presetstore::deletePreset(saved->name);
    m_chosenLongName.clear();
    fillPresets();
    // The name's text has not changed, so no signal would refresh the Delete button.
    updatePresetButtons();
}
