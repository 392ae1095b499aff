#pragma once

// Expected failures travel as values that carry the exact sentence the user
// reads. The window shows Error::message in its error box (through
// errorBoxText), the command-line tool prints it; neither rewords it.

#include <cassert>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace velkoran {

struct Error {
    std::string message;
    bool operator==(const Error&) const = default;
};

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
