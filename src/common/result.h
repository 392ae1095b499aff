#pragma once

// Expected failures travel as values that carry the exact sentences the
// user reads. The window shows an Error in its error box and the
// command-line tool prints it on stderr, both through common/errorbox.h;
// neither rewords it.

#include "common/message.h"

#include <cassert>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace velkoran {

struct Error {
    // The failure's own first line, as the program has always said it
    // ("File access denied", "List index out of bounds (3)"). The error box
    // adds its period to this line only.
    std::string message;
    // Further lines, each a full sentence of its own, separated by "\n": the
    // path concerned and the system's reason, the places that were
    // searched, what was done before the failure. Empty when there is
    // nothing to add.
    std::string detail{};
    // The input file and its line (counted from 1) where the failure was
    // found, when it concerns one line of a file such as a catalogue's ship
    // line; an empty file and line 0 otherwise.
    std::string file{};
    std::size_t line = 0;
    // The first line as a message id with its arguments (common/message.h),
    // where the failure has one, so that the window can show it in the
    // player's language; `message` is its English text.
    std::optional<Message> said{};
    // The detail lines as message ids, one for each line, where the core
    // has words for every line (addDetail); empty where any line was
    // written as plain text, which the window then shows as it stands.
    std::vector<Message> detailSaid{};

    // Two errors are the same failure when they read the same; the id is
    // another form of the first line.
    bool operator==(const Error& other) const {
        return message == other.message && detail == other.detail && file == other.file && line == other.line;
    }
};

// An error whose first line is a message: its English text, and the id.
inline Error errorOf(Message said, std::string detail = {}) {
    std::string message = messageText(said);
    return Error{std::move(message), std::move(detail), {}, 0, std::move(said)};
}

// Adds a line below the error's others, as its English text in `detail`
// and as the message itself in `detailSaid`.
inline void addDetail(Error& error, Message line) {
    // Below lines of plain text the message is plain text too, so that the
    // ids always stand for every line.
    const bool wordsForEveryLine = error.detail.empty() || !error.detailSaid.empty();
    if (!error.detail.empty())
        error.detail += '\n';
    error.detail += messageText(line);
    if (wordsForEveryLine)
        error.detailSaid.push_back(std::move(line));
}

// Adds a line of plain text below the error's others. The ids in
// `detailSaid` then no longer stand for every line, so they go: the window
// shows the lines as written.
inline void addDetailText(Error& error, std::string_view line) {
    if (!error.detail.empty())
        error.detail += '\n';
    error.detail += line;
    error.detailSaid.clear();
}

// A value, or the Error that kept it from being made. A failure that
// carries more than its sentence (the command-line tool's usage error also
// names the command whose help it points to) brings its own error type.
template <class T, class E = Error> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(E error) : m_value(std::move(error)) {}

    bool ok() const { return std::holds_alternative<T>(m_value); }
    explicit operator bool() const { return ok(); }

    T& value() & {
        assert(ok());
        return std::get<T>(m_value);
    }
    const T& value() const& {
        assert(ok());
        return std::get<T>(m_value);
    }
    T&& value() && {
        assert(ok());
        return std::get<T>(std::move(m_value));
    }
    const E& error() const {
        assert(!ok());
        return std::get<E>(m_value);
    }

private:
    std::variant<T, E> m_value;
};

// The form without a value: success, or an Error.
template <class E> class [[nodiscard]] Result<void, E> {
public:
    Result() = default;
    Result(E error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }

    const E& error() const {
        assert(!ok());
        return *m_error;
    }

private:
    std::optional<E> m_error;
};

using Status = Result<void>;
inline Status success() {
    return {};
}

} // namespace velkoran
