#pragma once
// The one result type at a library's boundary: a call gives its value, or
// the failure that kept it from one, with the reason as the user is to
// read it.  Inside the program a failure is the one exception type
// (Error.h); an empty text never means success.
#include <QString>

#include <optional>
#include <utility>

struct TFailure {
    QString Reason;
};

template <typename TValue>
class TFallible {
public:
    TFallible(TValue Value) : Held(std::move(Value)) {}
    TFallible(TFailure Failure) : Why(std::move(Failure.Reason)) {}

    explicit operator bool() const { return Held.has_value(); }
    const TValue &operator*() const { return *Held; }
    TValue &operator*() { return *Held; }
    const TValue *operator->() const { return &*Held; }
    // The reason; empty when there is a value.
    const QString &Failure() const { return Why; }

private:
    std::optional<TValue> Held;
    QString Why;
};

// A call that gives nothing but its success.
template <>
class TFallible<void> {
public:
    TFallible() = default;
    TFallible(TFailure Failure) : Failed(true), Why(std::move(Failure.Reason)) {}

    explicit operator bool() const { return !Failed; }
    const QString &Failure() const { return Why; }

private:
    bool Failed = false;
    QString Why;
};

