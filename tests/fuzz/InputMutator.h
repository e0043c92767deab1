// InputMutator: the seeded driver's source of inputs, a small coverage-blind fuzzer. It starts
// from a target's corpus and makes each next input by a few byte-level changes to a corpus file
// or an earlier input: bit flips, telling bytes, dictionary words, cuts, copies and splices.
// The same seed gives the same inputs, on every run. Owned by the driver, one per target.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

class InputMutator {
public:
    /// `seeds`: the corpus (at least one input); `words`: the dictionary; inputs never grow past
    /// `maxSize` bytes.
    InputMutator(std::uint64_t seed, std::vector<std::string> seeds, std::vector<std::string> words,
                 std::size_t maxSize);

    /// The words of a dictionary file in libFuzzer's format (one "word" a line, optionally
    /// name="word", with \\, \" and \xNN escapes; '#' starts a comment line). Empty when the file
    /// cannot be read.
    static std::vector<std::string> ReadDictionary(const std::string& path);

    /// The next input.
    std::string Next();

private:
    std::size_t Below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(rng_() % n); }
    char AnyByte();
    void MutateOnce(std::string& input);

    std::mt19937_64 rng_;
    std::vector<std::string> pool_;
    std::size_t seedCount_;
    std::vector<std::string> words_;
    std::size_t maxSize_;
    std::uint64_t made_ = 0;
};
