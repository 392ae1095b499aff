#pragma once

#include "generator/presets.h"

#include <QDialog>
#include <QString>

#include <string>
#include <vector>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class Dialogs;

// What the rules dialog shows and gives back: everything a rule preset sets
// (the two fields of the main window, the arena ship's ban for both players
// and the house rules) and the equal-totals goal, which the dialog shows
// beside the margin because the two compare the totals alike.
struct RulesChoice {
    velkoran::RuleSet values;
    bool equalTotals = false;
};

// Teams > Rules...: the house rules, what they give in words, and the rule
// presets. It edits a RulesChoice and changes nothing else; the window
// applies choice() when the dialog is accepted. The player's presets are
// saved and deleted here at once (settings/presetstore.h), asking through
// the Dialogs layer before one is replaced or deleted.
//
// The handicap keeps every budget at 0 or more: its points go no lower than
// "Max points" allows. While a handicap is set the margin and "Equal totals"
// are off and disabled, since both compare two teams of equal standing; they
// come back as they were when the handicap goes. A team size of the layout's
// slot count is no limit.
//
// Every control has an object name, by which tests find it.
class RulesDialog : public QDialog {
    Q_OBJECT
public:
    // `slotCount` is the slot count of the team layout in force (14 or 25).
    RulesDialog(const RulesChoice& current, int slotCount, Dialogs& dialogs, QWidget* parent = nullptr);

    RulesChoice choice() const;

private:
    void createControls();
    void bindControls();
    void showChoice(const RulesChoice& choice);
    // Enables what the check boxes allow, keeps the handicap within its
    // limits and writes the words; after every change.
    void update();
    void updatePresetButtons();
    void fillPresets();
    void presetChosen(int index);
    void savePreset();
    void deletePreset();
    // The saved preset that the name field means: its text, or the whole
    // name of the chosen preset whose start it holds.
    std::string savedPresetName() const;
    velkoran::HouseRules houseRules() const;

    Dialogs& m_dialogs;
    int m_slots;
    // The values that no control of this dialog shows: the two fields and
    // the arena ship's ban, which a preset sets.
    velkoran::RuleSet m_base;
    // "Equal totals" and the margin as they were when the handicap was set.
    bool m_equalBeforeHandicap = false;
    bool m_marginBeforeHandicap = false;
    bool m_handicapWasSet = false;

    QCheckBox* m_handicap = nullptr;
    QComboBox* m_handicapPlayer = nullptr;
    QSpinBox* m_handicapPoints = nullptr;
    QCheckBox* m_cap = nullptr;
    QSpinBox* m_capCount = nullptr;
    QSpinBox* m_capCost = nullptr;
    QCheckBox* m_maxShips = nullptr;
    QSpinBox* m_maxShipsCount = nullptr;
    QCheckBox* m_margin = nullptr;
    QSpinBox* m_marginPoints = nullptr;
    QCheckBox* m_mirror = nullptr;
    QCheckBox* m_equalTotals = nullptr;
    QLabel* m_words = nullptr;
    QComboBox* m_presets = nullptr;
    QLineEdit* m_presetName = nullptr;
    QPushButton* m_savePreset = nullptr;
    QPushButton* m_deletePreset = nullptr;

    // The presets the combo box lists, in its order (the separator aside).
    struct PresetEntry {
        QString name;
        velkoran::RuleSet values;
        bool own = false; // saved by the player, not built in
    };
    std::vector<PresetEntry> m_entries;
    // The whole name of the player's preset last chosen, when it is longer
    // than the name field takes; empty otherwise.
    std::string m_chosenLongName;
};
