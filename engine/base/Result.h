/*
 * Which constructor ran decides success or failure; both convert implicitly, so a function can
 * return a plain value or Fail(...) directly.
 */
#pragma once
// Result<T>: a value or an error text; what engine calls return instead of throwing.
#include <optional>
#include <string>
#include <utility>

namespace engine {

struct Error {
    std::string message;
};

template <class T>
class [[nodiscard]] Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    Result(Error error) : m_error(std::move(error.message)) {}

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    // Reads the optional unchecked: ok() must be true first, or the behaviour is undefined.
    T& value() { return *m_value; }
    const T& value() const { return *m_value; }
    T* operator->() { return &*m_value; }
    const std::string& error() const { return m_error; }

private:
    std::optional<T> m_value;
    std::string m_error;
};

// With no value to test, success is its own flag, true by default, so returning {} reports
// success.
template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Error error) : m_ok(false), m_error(std::move(error.message)) {}

    bool ok() const { return m_ok; }
    explicit operator bool() const { return m_ok; }
    const std::string& error() const { return m_error; }

private:
    bool m_ok = true;
    std::string m_error;
};

inline Error Fail(std::string message) { return Error{std::move(message)}; }

}  // namespace engine
