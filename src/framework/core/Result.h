#pragma once

#include <optional>
#include <string>
#include <utility>

// A value or the reason it could not be had. Readers return it; the owner of the screen or start-up stage
// decides whether the failure is fatal.
template <typename T>
class TResult
{
public:
    TResult(T value) : content(std::move(value)) {}
    static TResult Failure(std::string message)
    {
        TResult result;
        result.error = std::move(message);
        return result;
    }

    bool Ok() const { return content.has_value(); }
    explicit operator bool() const { return Ok(); }
    T& Value() { return *content; }
    const T& Value() const { return *content; }
    T& operator*() { return *content; }
    const T& operator*() const { return *content; }
    T* operator->() { return &*content; }
    const T* operator->() const { return &*content; }
    const std::string& Error() const { return error; }

private:
    TResult() = default;
    std::optional<T> content;
    std::string error;
};

// The result of an operation that yields nothing but may fail.
class TStatus
{
public:
    TStatus() = default;
    static TStatus Failure(std::string message)
    {
        TStatus status;
        status.error = std::move(message);
        status.failed = true;
        return status;
    }
    bool Ok() const { return !failed; }
    explicit operator bool() const { return Ok(); }
    const std::string& Error() const { return error; }

private:
    std::string error;
    bool failed = false;
};
