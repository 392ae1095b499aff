#pragma once

#include <string>

// The arithmetic behind the drop-down calculator of the calculator field. It
// knows nothing about widgets: the popup feeds it key presses and shows
// display(); the field reads value() when the user takes the result. It works
// like a pocket calculator with immediate execution: "2 + 3 x 4 =" gives 20,
// and pressing an operation right after another one replaces it.
class CalculatorEngine {
public:
    enum class Operation { None, Add, Subtract, Multiply, Divide };

    // The most digits an entry may hold; a double keeps 15 of them exactly.
    static constexpr int MaxDigits = 15;

    CalculatorEngine() = default;

    void inputDigit(int digit);
    void inputDecimalPoint();
    void setOperation(Operation operation);
    void equals();
    // Forgets everything: the display shows 0 and no operation is pending.
    void clear();
    // Forgets the number being typed (or the shown result), keeping a pending
    // operation.
    void clearEntry();
    void toggleSign();
    void backspace();
    // Starts afresh from a number, as when the calculator opens over a field.
    void setValue(double value);

    // The number on the display; 0 while an error is shown.
    double value() const;
    // The display's text: the entry as typed, or the last result.
    std::string display() const;
    bool hasError() const { return m_error; }
    Operation pendingOperation() const { return m_pending; }

    // Shortest text that reads back as `value`, with "." as decimal point and
    // without an exponent for whole numbers below 10^15.
    static std::string format(double value);

private:
    double entryValue() const;
    void startEntryIfNeeded();
    // Applies the pending operation to the accumulator and `operand`; sets the
    // error state on division by zero or overflow.
    void applyPending(double operand);

    double m_accumulator = 0;
    Operation m_pending = Operation::None;
    std::string m_entry = "0";
    bool m_entering = false; // the display shows m_entry rather than m_accumulator
    // The entry is a negated result rather than typed digits: typing starts a
    // new number then, as it does over any result.
    bool m_entryFromResult = false;
    bool m_error = false;
};
