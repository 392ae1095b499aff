/*
 * Runs the calculator as a small state machine around two numbers, the typed entry and the
 * accumulator. Digits build the entry as text; an operation or equals folds it into the
 * accumulator through applyPending(), and the accumulator is then shown until a new entry starts.
 * A chosen operation is only stored, and is carried out once its second operand is complete. An
 * error blocks further arithmetic until a clear or a new entry resets the state.
 */
#include "ui/calculatorengine.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace {

int digitCount(const std::string& entry) {
    return static_cast<int>(std::count_if(entry.begin(), entry.end(),
                                          [](char c) { return c >= '0' && c <= '9'; }));
}

} // namespace

std::string CalculatorEngine::format(double value) {
    if (value == 0)
        return "0"; // also turns -0 into 0
    char buffer[64];
    std::to_chars_result result;
    // Whole numbers below 10^15 are written out in full; anything else gets at most 15 significant
    // digits, which hides binary rounding: 0.1 + 0.2 shows as "0.3".
    if (std::trunc(value) == value && std::fabs(value) < 1e15)
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    else
        result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    // to_chars writes no terminating null, so the string is built from the end pointer.
    return std::string(buffer, result.ptr);
}

double CalculatorEngine::entryValue() const {
    double value = 0;
    const char* first = m_entry.data();
    const char* last = first + m_entry.size();
    // from_chars takes no leading "+" but does take "-"; an entry ending in
    // "." reads as the digits before it.
    std::from_chars(first, last, value);
    return value;
}

void CalculatorEngine::startEntryIfNeeded() {
    if (m_error)
        clear();
    // A negated result is replaced, not extended: after "5 + +/-" the entry is "-5", and typing 3
    // makes it "3".
    if (!m_entering || m_entryFromResult) {
        m_entry = "0";
        m_entering = true;
        m_entryFromResult = false;
    }
}

void CalculatorEngine::inputDigit(int digit) {
    if (digit < 0 || digit > 9)
        return;
    startEntryIfNeeded();
    if (digitCount(m_entry) >= MaxDigits)
        return;
    const char c = static_cast<char>('0' + digit);
    // A lone zero gives way to the digit, so "007" becomes "7"; "-0", left by a sign change on
    // zero, becomes "-5" when 5 is typed.
    if (m_entry == "0")
        m_entry = std::string(1, c);
    else if (m_entry == "-0")
        m_entry = std::string("-") + c;
    else
        m_entry += c;
}

void CalculatorEngine::inputDecimalPoint() {
    startEntryIfNeeded();
    if (m_entry.find('.') == std::string::npos)
        m_entry += '.';
}

void CalculatorEngine::applyPending(double operand) {
    double result = m_accumulator;
    switch (m_pending) {
    // The first number of a calculation has nothing to combine with and simply becomes the
    // accumulator.
    case Operation::None: result = operand; break;
    case Operation::Add: result = m_accumulator + operand; break;
    case Operation::Subtract: result = m_accumulator - operand; break;
    case Operation::Multiply: result = m_accumulator * operand; break;
    case Operation::Divide:
        if (operand == 0) {
            m_error = true;
            return;
        }
        result = m_accumulator / operand;
        break;
    }
    if (!std::isfinite(result)) {
        m_error = true;
        return;
    }
    m_accumulator = result;
}

void CalculatorEngine::setOperation(Operation operation) {
    if (m_error)
        return;
    if (m_entering) {
        // The earlier operation is carried out before the new one is stored: in "2 + 3 x", the sum
        // 5 is in the accumulator when the multiplication becomes pending.
        applyPending(entryValue());
        m_entering = false;
        if (m_error)
            return;
    }
    // Without a new entry the operation just replaces the pending one, so
    // "5 + x 3 =" gives 15.
    m_pending = operation;
}

void CalculatorEngine::equals() {
    if (m_error || m_pending == Operation::None) {
        if (m_entering) {
            // "7 =" makes the entry a result, so the next digit starts a new number.
            m_accumulator = entryValue();
            m_entering = false;
        }
        return;
    }
    // "5 + =" uses the shown number as the second operand, giving 10.
    applyPending(m_entering ? entryValue() : m_accumulator);
    // With nothing pending, a second "=" changes nothing: "5 + 3 = =" stays at 8.
    m_pending = Operation::None;
    m_entering = false;
}

void CalculatorEngine::clear() {
    m_accumulator = 0;
    m_pending = Operation::None;
    m_entry = "0";
    m_entering = false;
    m_entryFromResult = false;
    m_error = false;
}

void CalculatorEngine::clearEntry() {
    if (m_error) {
        clear();
        return;
    }
    m_entry = "0";
    // The zero counts as a typed operand, so "5 + CE =" gives 5, whereas "5 + =" gives 10.
    m_entering = true;
    m_entryFromResult = false;
}

void CalculatorEngine::toggleSign() {
    if (m_error)
        return;
    if (!m_entering) {
        // The shown result becomes an entry, so that "5 + +/- =" gives 0.
        m_entry = format(m_accumulator);
        m_entering = true;
        m_entryFromResult = true;
    }
    if (!m_entry.empty() && m_entry.front() == '-')
        m_entry.erase(0, 1);
    else
        m_entry.insert(0, 1, '-');
}

void CalculatorEngine::backspace() {
    // Only typed characters can be taken back; a result, negated or not, stays whole.
    if (m_error || !m_entering || m_entryFromResult)
        return;
    m_entry.pop_back();
    if (m_entry.empty() || m_entry == "-")
        m_entry = "0";
}

void CalculatorEngine::setValue(double value) {
    // The number is stored as a result, not an entry: a digit replaces it, while "+" uses it as
    // the first operand.
    clear();
    if (std::isfinite(value))
        m_accumulator = value;
}

double CalculatorEngine::value() const {
    if (m_error)
        return 0;
    return m_entering ? entryValue() : m_accumulator;
}

std::string CalculatorEngine::display() const {
    if (m_error)
        return "Error";
    return m_entering ? m_entry : format(m_accumulator);
}
