// FuzzCheck: how a fuzz target reports a broken property of the code under test. Under
// libFuzzer a failed check prints its message and aborts, so libFuzzer keeps the input as a
// crash; the seeded driver asks for an exception instead, to name the input in the test report.
#pragma once

#include <stdexcept>
#include <string>

class FuzzCheck {
public:
    /// What a failed check throws once ThrowOnFailure(true) has been called.
    class Failure : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };

    /// Reports the property `what` as broken (file and line of the check): aborts, or throws.
    [[noreturn]] static void Fail(const char* file, int line, const std::string& what);
    /// The seeded driver's choice: throw Failure instead of aborting.
    static void ThrowOnFailure(bool on);
};

/// Checks a property of the code under test on the current input.
#define FUZZ_CHECK(condition, what)                                  \
    do {                                                             \
        if (!(condition)) FuzzCheck::Fail(__FILE__, __LINE__, what); \
    } while (false)
