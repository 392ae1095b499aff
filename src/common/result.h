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

// A value, or the Error that kept it from being made.
template <class T> class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_value(std::move(error)) {}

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
    const Error& error() const {
        assert(!ok());
        return std::get<Error>(m_value);
    }

private:
    std::variant<T, Error> m_value;
};

// The form without a value: success, or an Error.
template <> class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_error(std::move(error)) {}

    bool ok() const { return !m_error.has_value(); }
    explicit operator bool() const { return ok(); }

    const Error& error() const {
        assert(!ok());
        return *m_error;
    }

private:
    std::optional<Error> m_error;
};

using Status = Result<void>;
inline Status success() {
    return {};
}

} // namespace velkoran
