// The rules dialog on its own: the house rules' controls and what they
// allow together, the words beside them, and the player's presets.

#include "tst_form_support.h"

#include "settings/presetstore.h"
#include "ui/rulesdialog.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QSpinBox>

// QtTest runs each private slot as a test, once per row where a slot of the same name ending in
// _data supplies rows. Each test makes its own ProgramFolder before its dialog, so the counts of
// saved presets start from nothing. Messages and yes/no questions go to a FakeDialogs, which
// records their texts and answers from a queue, so no modal box stops the run.
class TestRulesDialog : public QObject {
    Q_OBJECT

private slots:
    // QtTest calls this slot by its name before the first test, so what it installs is in place
    // before a dialog is built.
    void initTestCase() { installLookOnce(); }

    void showsTheChoiceItStartsFrom();
    void handicapTakesAwayMarginAndEqualTotals();
    void handicapKeepsEveryBudgetAtLeastZero();
    void wordsFollowTheControls_data();
    void wordsFollowTheControls();
    void teamSizeOfTheSlotCountIsNoLimit();
    void saveNeedsAName();
    void builtInNameIsRefused_data();
    void builtInNameIsRefused();
    void existingNameAsksBeforeReplacing();
    void presetsApplyToTheDialog();
    void deleteAsksAndDeletes();
    void brokenPresetIsSkipped();
    void presetNamesTakeFortyCharacters();
    void aLongStoredNameIsShownCutAndCanBeDeleted();
};

namespace {

// The dialog's controls, found by their object names.
struct DialogControls {
    // Only a reference is kept, and the controls found below belong to the dialog, so this must
    // not outlive it.
    explicit DialogControls(const RulesDialog& dialog) : m_dialog(dialog) {}

    // Matches both the widget type and the object name, so a control that is renamed or becomes
    // another class is not found. qFatal then ends the whole run and names the control, where a
    // null pointer would crash later in some test.
    template <class Widget> Widget* find(const char* name) const {
        auto* widget = m_dialog.findChild<Widget*>(QString::fromLatin1(name));
        if (widget == nullptr)
            qFatal("the dialog has no control named %s", name);
        return widget;
    }

private:
    // Must stay declared above the controls: members are initialised in the order of their
    // declaration, and each initialiser below calls find(), which reads this reference.
    const RulesDialog& m_dialog;

public:
    QCheckBox* handicap = find<QCheckBox>("chkHandicap");
    QComboBox* handicapPlayer = find<QComboBox>("cmbHandicapPlayer");
    QSpinBox* handicapPoints = find<QSpinBox>("spnHandicapPoints");
    QCheckBox* cap = find<QCheckBox>("chkCap");
    QSpinBox* capCount = find<QSpinBox>("spnCapCount");
    QSpinBox* capCost = find<QSpinBox>("spnCapCost");
    QCheckBox* maxShips = find<QCheckBox>("chkMaxShips");
    QSpinBox* maxShipsCount = find<QSpinBox>("spnMaxShips");
    QCheckBox* margin = find<QCheckBox>("chkMargin");
    QSpinBox* marginPoints = find<QSpinBox>("spnMargin");
    QCheckBox* mirror = find<QCheckBox>("chkMirror");
    QCheckBox* equalTotals = find<QCheckBox>("chkEqualTotals");
    QLabel* words = find<QLabel>("lblRulesWords");
    QComboBox* presets = find<QComboBox>("cmbPresets");
    QLineEdit* presetName = find<QLineEdit>("edtPresetName");
    QPushButton* save = find<QPushButton>("btnSavePreset");
    QPushButton* remove = find<QPushButton>("btnDeletePreset");
};

// The dialog under test, with a settings store of its own, which moves
// before the dialog lists the presets.
struct DialogUnderTest {
    // Members are built in this order and destroyed in reverse. The dialog is handed the fake
    // boxes, so it must come after them and go before them, and c searches a dialog that is
    // already complete.
    ProgramFolder folder;
    FakeDialogs dialogs;
    RulesDialog dialog;
    DialogControls c{dialog};

    // The folder and the dialog are made in one go, so a preset that must be listed from the start
    // cannot be saved in between. Tests that need one build the parts one by one.
    explicit DialogUnderTest(const RulesChoice& start = {}, int slotCount = 14)
        : dialog(start, slotCount, dialogs) {}
};

// Sets the points limit, the house rules and the equal-totals goal; whatever else a RulesChoice
// holds keeps its default.
RulesChoice choiceWith(const velkoran::HouseRules& rules, bool equal = false, double maxPoints = 200) {
    RulesChoice choice;
    choice.values.maxPoints = maxPoints;
    choice.values.rules = rules;
    choice.equalTotals = equal;
    return choice;
}

// Picks a preset from the combo box as the user does.
void choosePreset(QComboBox* presets, const QString& name) {
    // findText gives -1 for a name that is not listed. The check then records the failure but
    // returns from this helper only: the calling test goes on without the preset, so its later
    // failures may follow from this one.
    const int index = presets->findText(name);
    QVERIFY2(index >= 0, qPrintable(name));
    presets->setCurrentIndex(index);
    // setCurrentIndex does not emit activated, which Qt sends for the user's own choice, so it is
    // emitted by hand.
    emit presets->activated(index);
}

// Entries without text are skipped, so a blank line in the list does not disturb the comparisons
// with preset names.
QStringList comboTexts(const QComboBox* combo) {
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        if (!combo->itemText(i).isEmpty())
            texts << combo->itemText(i);
    return texts;
}

} // namespace

// A round trip: the rules go in through the constructor, are checked control by control, and must
// come out of choice() unchanged. The team size of 6 lies below the default 14 slots; a size equal
// to the slot count would come back as no limit.
void TestRulesDialog::showsTheChoiceItStartsFrom() {
    velkoran::HouseRules rules;
    // The cost comes first and the count second: at most two ships of 25 points or more.
    rules.cap = velkoran::ShipCap{25, 2};
    rules.maxShips = 6;
    rules.margin = 7;
    rules.mirror = true;
    DialogUnderTest t(choiceWith(rules, true));
    QVERIFY(t.c.cap->isChecked());
    QCOMPARE(t.c.capCost->value(), 25);
    QCOMPARE(t.c.capCount->value(), 2);
    QVERIFY(t.c.maxShips->isChecked());
    QCOMPARE(t.c.maxShipsCount->value(), 6);
    QVERIFY(t.c.margin->isChecked());
    QCOMPARE(t.c.marginPoints->value(), 7);
    QVERIFY(t.c.mirror->isChecked());
    QVERIFY(t.c.equalTotals->isChecked());
    QVERIFY(!t.c.handicap->isChecked());
    QVERIFY(!t.c.handicapPoints->isEnabled());
    const RulesChoice choice = t.dialog.choice();
    QVERIFY(choice.values.rules == rules);
    QVERIFY(choice.equalTotals);

    // Nothing ticked gives no rules at all.
    DialogUnderTest plain;
    QVERIFY(!plain.c.cap->isChecked() && !plain.c.margin->isChecked() && !plain.c.mirror->isChecked());
    QVERIFY(!plain.c.capCount->isEnabled() && !plain.c.marginPoints->isEnabled());
    QVERIFY(plain.dialog.choice().values.rules == velkoran::HouseRules{});
}

// Ticking the handicap must untick and disable both other controls, and choice() must then report
// neither. The dialog has to remember their earlier state, since unticking the handicap brings
// back the margin of 5 and the goal, not empty boxes.
void TestRulesDialog::handicapTakesAwayMarginAndEqualTotals() {
    velkoran::HouseRules rules;
    rules.margin = 5;
    DialogUnderTest t(choiceWith(rules, true));
    QVERIFY(t.c.margin->isEnabled() && t.c.equalTotals->isEnabled());

    t.c.handicap->setChecked(true);
    QVERIFY(!t.c.margin->isEnabled());
    QVERIFY(!t.c.margin->isChecked());
    QVERIFY(!t.c.marginPoints->isEnabled());
    QVERIFY(!t.c.equalTotals->isEnabled());
    QVERIFY(!t.c.equalTotals->isChecked());
    QVERIFY(t.c.handicapPoints->isEnabled());
    RulesChoice choice = t.dialog.choice();
    // No number has been entered for the handicap: the ticked box alone puts the rule into the
    // choice.
    QVERIFY(choice.values.rules.handicap.has_value());
    QVERIFY(!choice.values.rules.margin);
    QVERIFY(!choice.equalTotals);

    // Without the handicap both come back as they were.
    t.c.handicap->setChecked(false);
    QVERIFY(t.c.margin->isEnabled() && t.c.margin->isChecked());
    QVERIFY(t.c.equalTotals->isEnabled() && t.c.equalTotals->isChecked());
    choice = t.dialog.choice();
    QCOMPARE(choice.values.rules.margin, std::optional<std::int64_t>(5));
    QVERIFY(choice.equalTotals);

    // A dialog that starts under a handicap starts with both off.
    velkoran::HouseRules handicapped;
    handicapped.handicap = velkoran::Handicap{velkoran::Player::One, -20};
    DialogUnderTest other(choiceWith(handicapped));
    QVERIFY(!other.c.equalTotals->isEnabled() && !other.c.margin->isEnabled());
    // The box lists player 1 at index 0 and player 2 at index 1.
    QCOMPARE(other.c.handicapPlayer->currentIndex(), 0);
    QCOMPARE(other.c.handicapPoints->value(), -20);
}

// The lowest handicap is the points limit cut to a whole number and negated: 150.5 gives -150,
// since -151 would leave that player -0.5 points. The spin box holds -500 at that minimum, and the
// budget left is 150.5 - 150 = 0.5.
void TestRulesDialog::handicapKeepsEveryBudgetAtLeastZero() {
    DialogUnderTest t(choiceWith({}, false, 150.5));
    t.c.handicap->setChecked(true);
    QCOMPARE(t.c.handicapPoints->minimum(), -150);
    t.c.handicapPoints->setValue(-500);
    QCOMPARE(t.c.handicapPoints->value(), -150);
    const RulesChoice choice = t.dialog.choice();
    // Index 1 is player 2, who carries the handicap although the test picked no player: the box
    // starts on the second one.
    QCOMPARE(velkoran::playerBudgets(choice.values.maxPoints, choice.values.rules)[1], 0.5);
    // A preset's "Max points" moves the limit with it.
    choosePreset(t.c.presets, "Arena");
    t.c.handicap->setChecked(true);
    QCOMPARE(t.c.handicapPoints->minimum(), -200);
}

// Each row lists the controls to change, separated by spaces, and the whole text expected. The
// sentences come in the order budgets, cap, team size, margin, mirror, duplicates. Equal budgets
// share one sentence; under a handicap each player has one, here 200 and 200 - 10 = 190.
void TestRulesDialog::wordsFollowTheControls_data() {
    QTest::addColumn<QString>("change");
    QTest::addColumn<QString>("words");
    QTest::newRow("nothing") << ""
                             << "Each player: 200 points. No duplicate ships.";
    QTest::newRow("a handicap for player 2")
        << "handicap"
        << "Player 1: 200 points. Player 2: 190 points. No duplicate ships.";
    QTest::newRow("the community rules") << "handicap cap size"
                                         << "Player 1: 200 points. Player 2: 190 points. At most one ship of "
                                            "30 points or more. At most 10 ships. "
                                            "No duplicate ships.";
    QTest::newRow("a margin and mirror teams") << "margin mirror"
                                               << "Each player: 200 points. Totals within 5 points. Mirror "
                                                  "teams: both players get the same team. No "
                                                  "duplicate ships.";
}

void TestRulesDialog::wordsFollowTheControls() {
    QFETCH(QString, change);
    QFETCH(QString, words);
    DialogUnderTest t;
    // Splitting matters: contains() on a list compares whole entries, while a search in the
    // unsplit text would find "cap" inside "handicap" and tick the cap as well.
    const QStringList changes = change.split(' ', Qt::SkipEmptyParts);
    if (changes.contains("handicap")) {
        t.c.handicap->setChecked(true);
        t.c.handicapPlayer->setCurrentIndex(1);
        t.c.handicapPoints->setValue(-10);
    }
    if (changes.contains("cap"))
        t.c.cap->setChecked(true); // 30:1 unless changed
    if (changes.contains("size")) {
        t.c.maxShips->setChecked(true);
        t.c.maxShipsCount->setValue(10);
    }
    if (changes.contains("margin")) {
        t.c.margin->setChecked(true);
        t.c.marginPoints->setValue(5);
    }
    if (changes.contains("mirror"))
        t.c.mirror->setChecked(true);
    QCOMPARE(t.c.words->text(), words);
}

// The team size runs from 1 to the slot count given to the dialog, here 25. A limit of 25 forbids
// nothing, as a team has no more slots than that, so choice() returns no rule for it; 24 is the
// largest size that counts.
void TestRulesDialog::teamSizeOfTheSlotCountIsNoLimit() {
    DialogUnderTest t({}, 25);
    t.c.maxShips->setChecked(true);
    QCOMPARE(t.c.maxShipsCount->minimum(), 1);
    QCOMPARE(t.c.maxShipsCount->maximum(), 25);
    t.c.maxShipsCount->setValue(24);
    QCOMPARE(t.dialog.choice().values.rules.maxShips, std::optional<int>(24));
    t.c.maxShipsCount->setValue(25);
    QCOMPARE(t.dialog.choice().values.rules.maxShips, std::nullopt);
}

// Spaces alone are no name, so Save stays off until a letter follows them. Delete needs a saved
// preset with the name in the field, and here there is none.
void TestRulesDialog::saveNeedsAName() {
    DialogUnderTest t;
    QVERIFY(!t.c.save->isEnabled());
    QTest::keyClicks(t.c.presetName, "   ");
    QVERIFY(!t.c.save->isEnabled());
    QTest::keyClicks(t.c.presetName, "Mine");
    QVERIFY(t.c.save->isEnabled());
    t.c.presetName->clear();
    QVERIFY(!t.c.save->isEnabled());
    QVERIFY(!t.c.remove->isEnabled());
}

// Reserved names are compared without regard to case, and the message repeats the name as typed,
// not as the preset spells it.
void TestRulesDialog::builtInNameIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("the window's name") << "Arena"
                                       << "\"Arena\" is the name of a built-in preset: choose another name.";
    QTest::newRow("in another case")
        << "two OF each"
        << "\"two OF each\" is the name of a built-in preset: choose another name.";
    QTest::newRow("the tool's name") << "one-30"
                                     << "\"one-30\" is the name of a built-in preset: choose another name.";
    // The names of the window's other languages, whichever is shown: a
    // player who switches the language must not find two of them.
    QTest::newRow("the German name") << "Je zwei"
                                     << "\"Je zwei\" is the name of a built-in preset: choose another name.";
    // This row needs Unicode case rules: a comparison that folds only ASCII letters would take the
    // Cyrillic capitals for a different name and let it through.
    QTest::newRow("the Russian name in capitals")
        << QString::fromUtf8("\xD0\x90\xD0\xA0\xD0\x95\xD0\x9D\xD0\x90") // АРЕНА
        << QString::fromUtf8("\"\xD0\x90\xD0\xA0\xD0\x95\xD0\x9D\xD0\x90\" is the name of a built-in "
                             "preset: choose another name.");
    QTest::newRow("the German name of a capped preset")
        << "keine 30-punkte-schiffe"
        << "\"keine 30-punkte-schiffe\" is the name of a built-in preset: choose another name.";
    QTest::newRow("the tool's none") << "none"
                                     << "\"none\" stands for no rules in velkoran-cli: choose another name.";
}

// Save is enabled even for a reserved name. The refusal comes on the click, with one message, no
// question and nothing written to the store.
void TestRulesDialog::builtInNameIsRefused() {
    QFETCH(QString, name);
    QFETCH(QString, message);
    DialogUnderTest t;
    t.c.presetName->setText(name);
    QVERIFY(t.c.save->isEnabled());
    t.c.save->click();
    QCOMPARE(t.dialogs.messages, QStringList{message});
    QVERIFY(t.dialogs.questions.isEmpty());
    QVERIFY(velkoran::presetstore::savedPresets().empty());
}

// Saving looks for an existing preset by the trimmed name, without regard to case, so " MINE "
// meets "Mine". No leaves the stored preset as it was; Yes leaves one preset under the new
// spelling, not two that differ in case.
void TestRulesDialog::existingNameAsksBeforeReplacing() {
    DialogUnderTest t;
    t.c.cap->setChecked(true);
    t.c.presetName->setText("Mine");
    t.c.save->click();
    QVERIFY(t.dialogs.questions.isEmpty());
    auto saved = velkoran::presetstore::findSavedPreset("Mine");
    // The preset, readable values in it and the rule itself can each be missing, so each is
    // checked before the next is read.
    QVERIFY(saved && saved->values && saved->values.value().rules.cap);
    QVERIFY(t.c.remove->isEnabled());

    // The same name in another case asks; No keeps the saved preset.
    t.c.cap->setChecked(false);
    t.c.mirror->setChecked(true);
    t.c.presetName->setText(" MINE ");
    t.dialogs.confirmReplies.push_back(false);
    t.c.save->click();
    // The question gives the stored spelling, not the typed one, so it names the preset that would
    // be lost.
    QCOMPARE(t.dialogs.questions, QStringList{"A preset called \"Mine\" is saved already. Replace it?"});
    saved = velkoran::presetstore::findSavedPreset("mine");
    QVERIFY(saved && saved->name == "Mine" && saved->values.value().rules.cap &&
            !saved->values.value().rules.mirror);

    // Yes replaces it, under the name as now given.
    t.dialogs.confirmReplies.push_back(true);
    t.c.save->click();
    QCOMPARE(t.dialogs.questions.size(), 2);
    const std::vector<velkoran::presetstore::SavedPreset> presets = velkoran::presetstore::savedPresets();
    QCOMPARE(presets.size(), std::size_t(1));
    QCOMPARE(presets[0].name, std::string("MINE"));
    // The preset is replaced as a whole: the mirror rule of the second save is there, and no cap
    // is left over from the first.
    QVERIFY(presets[0].values.value().rules.mirror && !presets[0].values.value().rules.cap);
    QVERIFY(t.dialogs.messages.isEmpty());
    // The list shows it after the built-in ones.
    QCOMPARE(comboTexts(t.c.presets),
             (QStringList{"Arena", "Two of each", "No 30-point ships", "One 30-point ship", "MINE"}));
}

void TestRulesDialog::presetsApplyToTheDialog() {
    // What the player saved, with a handicap, a team size and the fields'
    // values of that time.
    ProgramFolder folder;
    velkoran::RuleSet own{180, 3, false, {}};
    own.rules.handicap = velkoran::Handicap{velkoran::Player::One, -30};
    // Has to lie below the dialog's 14 slots, or choice() would return no team size and the
    // comparison with own would fail.
    own.rules.maxShips = 8;
    velkoran::presetstore::savePreset("League night", own);

    FakeDialogs dialogs;
    velkoran::HouseRules before;
    before.margin = 4;
    // The dialog starts with 300 points, a margin of 4 and the goal, so that a preset has to
    // overwrite the first two and leave the third alone.
    RulesDialog dialog(choiceWith(before, true, 300), 14, dialogs);
    DialogControls c(dialog);
    QCOMPARE(comboTexts(c.presets),
             (QStringList{"Arena", "Two of each", "No 30-point ships", "One 30-point ship", "League night"}));

    choosePreset(c.presets, "One 30-point ship");
    RulesChoice choice = dialog.choice();
    QCOMPARE(choice.values, velkoran::builtInPresetForTool("one-30")->values);
    QVERIFY(choice.equalTotals); // a preset leaves the goals as they are
    QVERIFY(c.cap->isChecked() && !c.margin->isChecked());
    QCOMPARE(c.words->text(),
             QStringLiteral("Each player: 200 points. At most one ship of 30 points or more. No "
                            "duplicate ships. The Thraddash Torch is banned for both players."));

    choosePreset(c.presets, "League night");
    choice = dialog.choice();
    // Nothing of the preset chosen before may remain: the cap ticked by "One 30-point ship" has to
    // go, as own has none.
    QCOMPARE(choice.values, own);
    QVERIFY(!choice.equalTotals); // the handicap takes it away
    QCOMPARE(c.presetName->text(), QStringLiteral("League night"));
    QVERIFY(c.remove->isEnabled());

    // Back to a preset without a handicap: the goal returns.
    choosePreset(c.presets, "Two of each");
    // The dialog kept the goal while the handicap switched it off, so it is back although the
    // preset does not set it.
    QVERIFY(dialog.choice().equalTotals);
    QCOMPARE(dialog.choice().values.maxDupes, 2.0);
}

// Delete works on the name in the field, without regard to case, and its question uses the stored
// spelling: "mine" finds "Mine".
void TestRulesDialog::deleteAsksAndDeletes() {
    ProgramFolder folder;
    velkoran::presetstore::savePreset("Mine", velkoran::RuleSet{});
    velkoran::presetstore::savePreset("Yours", velkoran::RuleSet{});
    FakeDialogs dialogs;
    RulesDialog dialog({}, 14, dialogs);
    DialogControls c(dialog);
    c.presetName->setText("mine");
    QVERIFY(c.remove->isEnabled());
    // No reply is queued, and the fake answers No to that, so both presets stay.
    c.remove->click(); // No
    QCOMPARE(dialogs.questions, QStringList{"Delete the preset \"Mine\"?"});
    QCOMPARE(velkoran::presetstore::savedPresets().size(), std::size_t(2));
    dialogs.confirmReplies.push_back(true);
    c.remove->click();
    QCOMPARE(velkoran::presetstore::savedPresets().size(), std::size_t(1));
    QVERIFY(!velkoran::presetstore::findSavedPreset("Mine"));
    QVERIFY(!c.remove->isEnabled());
    QCOMPARE(comboTexts(c.presets),
             (QStringList{"Arena", "Two of each", "No 30-point ships", "One 30-point ship", "Yours"}));
    // A name that no preset has deletes nothing.
    c.presetName->setText("Nobody");
    QVERIFY(!c.remove->isEnabled());
}

// The store hands out entries it cannot use as well, which makes four with the good one; it is the
// dialog that leaves the broken ones out of its list.
void TestRulesDialog::brokenPresetIsSkipped() {
    ProgramFolder folder;
    velkoran::presetstore::savePreset("Good", velkoran::RuleSet{});
    {
        // Written straight to the settings, since savePreset takes a RuleSet and not text. The
        // block ends the QSettings, whose destructor writes pending changes, before the store is
        // read.
        QSettings settings;
        settings.setValue("presets/Newer", "v9 points=200 dupes=1 colour=red");
        settings.setValue("presets/Garbled", "v1 points=lots");
        // Each part can be read, but the dialog does not allow a handicap and a margin together,
        // so the whole preset is left out.
        settings.setValue("presets/Mixed", "v1 points=200 dupes=1 handicap=2:-10 margin=5");
    }
    const std::vector<velkoran::presetstore::SavedPreset> presets = velkoran::presetstore::savedPresets();
    QCOMPARE(presets.size(), std::size_t(4));
    FakeDialogs dialogs;
    RulesDialog dialog({}, 14, dialogs);
    DialogControls c(dialog);
    QCOMPARE(comboTexts(c.presets),
             (QStringList{"Arena", "Two of each", "No 30-point ships", "One 30-point ship", "Good"}));
    // A broken one can still be deleted by its name.
    c.presetName->setText("Garbled");
    QVERIFY(c.remove->isEnabled());
}

// The limit counts characters, not UTF-16 units. The rocket is one character in two units, so 39
// letters and a rocket make 40 characters but 41 units. Counting units would cut the rocket in
// half and leave a lone surrogate. The second rocket, the 41st character, is dropped whole.
void TestRulesDialog::presetNamesTakeFortyCharacters() {
    DialogUnderTest t;
    const QString rocket = QString::fromUtf8("\xF0\x9F\x9A\x80");
    t.c.presetName->insert(QString(39, 'p') + rocket + rocket);
    QCOMPARE(t.c.presetName->text(), QString(39, 'p') + rocket);
    t.c.save->click();
    QVERIFY(t.dialogs.messages.isEmpty());
    const std::vector<velkoran::presetstore::SavedPreset> presets = velkoran::presetstore::savedPresets();
    QCOMPARE(presets.size(), std::size_t(1));
    QCOMPARE(QString::fromStdString(presets[0].name), QString(39, 'p') + rocket);
}

void TestRulesDialog::aLongStoredNameIsShownCutAndCanBeDeleted() {
    // A name pasted into the settings file by hand: the list shows its start,
    // and the dialog keeps its size.
    ProgramFolder folder;
    const std::string huge(32767, 'w');
    velkoran::presetstore::savePreset(huge, velkoran::RuleSet{});
    velkoran::presetstore::savePreset("Short", velkoran::RuleSet{});
    FakeDialogs dialogs;
    RulesDialog dialog({}, 14, dialogs);
    DialogControls c(dialog);
    // 39 letters and an ellipsis, 40 characters in all.
    const QString shown = QString(39, 'w') + QChar(0x2026);
    QCOMPARE(comboTexts(c.presets),
             (QStringList{"Arena", "Two of each", "No 30-point ships", "One 30-point ship", "Short", shown}));
    // A combo box can size itself to its longest entry, so an uncut name could push the dialog far
    // beyond this width.
    QVERIFY2(dialog.sizeHint().width() < 1000, qPrintable(QString::number(dialog.sizeHint().width())));
    // Chosen, the field holds the name's start, and Delete deletes that preset.
    choosePreset(c.presets, shown);
    // The field takes the first 40 letters of the real name, not the shown text with its ellipsis.
    // Neither equals the stored name, yet Delete must still reach the preset that was chosen.
    QCOMPARE(c.presetName->text(), QString(40, 'w'));
    QVERIFY(c.remove->isEnabled());
    dialogs.confirmReplies.push_back(true);
    c.remove->click();
    QCOMPARE(dialogs.questions.size(), 1);
    const std::vector<velkoran::presetstore::SavedPreset> presets = velkoran::presetstore::savedPresets();
    QCOMPARE(presets.size(), std::size_t(1));
    QCOMPARE(presets[0].name, std::string("Short"));
}

// Widgets need the QApplication that QTEST_MAIN creates. The .moc file is included because the
// class with Q_OBJECT is declared in a source file, not a header.
QTEST_MAIN(TestRulesDialog)
#include "tst_rulesdialog.moc"
