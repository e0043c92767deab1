// The seeded fuzz driver: for each target, every file of its corpus (tests/fuzz/corpus/<target>)
// and then 20,000 inputs made from them by a seeded InputMutator with the target's dictionary
// (tests/fuzz/dict/<target>.dict). The seeds are fixed, so every run tries the same inputs. A
// broken property fails the case with the input written out in full and saved to a file; a
// crash found by the sanitizers prints the input before the process ends.
//
// TARNEEB_FUZZ_INPUTS=N runs N generated inputs a target instead, for a longer local search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "InputMutator.h"

// The sanitizers call this just before they end the process; weak so that a build without
// them links.
extern "C" void __sanitizer_set_death_callback(void (*callback)()) __attribute__((weak));

namespace {

constexpr int kGeneratedInputs = 20000;
// Inputs of the simulator's target that may get past the arguments and play (see
// FuzzTargets.h): enough to cover the short runs, few enough to keep the case short.
constexpr int kSimRuns = 40;

struct Target {
    const char* name;    ///< the test's name
    const char* folder;  ///< its corpus folder and dictionary name
    int (*run)(const std::uint8_t*, std::size_t);
    std::size_t maxSize;
    std::uint64_t seed;
};

std::ostream& operator<<(std::ostream& out, const Target& t) { return out << t.folder; }

const Target kTargets[] = {
    {"CardStrings", "card-strings", FuzzCardStrings, 256, 0x7a12ee01},
    {"DealFiles", "deal-files", FuzzDealFiles, 8192, 0x7a12ee02},
    {"SimArguments", "sim-arguments", FuzzSimArguments, 512, 0x7a12ee03},
    {"ArabicShaper", "arabic-shaper", FuzzArabicShaper, 2048, 0x7a12ee04},
    {"AppArguments", "app-arguments", FuzzAppArguments, 4096, 0x7a12ee05},
};

/// The input being run, for the sanitizers' last words.
std::string runningLabel;
std::string runningInput;

/// Every byte readable: printable ASCII as it is, the rest as \xNN.
std::string Escaped(const std::string& input) {
    std::string out;
    const char* digits = "0123456789abcdef";
    for (const char ch : input) {
        const auto b = static_cast<unsigned char>(ch);
        if (b >= 0x20 && b < 0x7f && ch != '\\') {
            out += ch;
        } else {
            out += "\\x";
            out += digits[b >> 4];
            out += digits[b & 15];
        }
    }
    return out;
}

void PrintRunningInput() {
    std::fprintf(stderr, "\nfuzz: the process ends on %s, input of %zu bytes:\n\"%s\"\n", runningLabel.c_str(),
                 runningInput.size(), Escaped(runningInput).c_str());
}

std::vector<std::pair<std::string, std::string>> ReadCorpus(const std::filesystem::path& folder) {
    std::vector<std::pair<std::string, std::string>> files;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(folder, error)) {
        if (!entry.is_regular_file()) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        files.emplace_back(entry.path().filename().string(),
                           std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
    }
    std::sort(files.begin(), files.end());
    return files;
}

int GeneratedInputs() {
    const char* env = std::getenv("TARNEEB_FUZZ_INPUTS");
    const int n = env ? std::atoi(env) : 0;
    return n > 0 ? n : kGeneratedInputs;
}

class Fuzz : public ::testing::TestWithParam<Target> {
protected:
    Fuzz() {
        FuzzCheck::ThrowOnFailure(true);
        if (&__sanitizer_set_death_callback != nullptr) __sanitizer_set_death_callback(PrintRunningInput);
    }
    ~Fuzz() override { FuzzCheck::ThrowOnFailure(false); }

    /// Runs one input; the failure's message, or nothing when every property held.
    std::optional<std::string> Run(const std::string& label, const std::string& input) {
        runningLabel = label;
        runningInput = input;
        // A buffer of exactly the input's size, as libFuzzer gives: a read one byte past the
        // end is a sanitizer report, not a look at a string's terminating zero.
        const auto exact = std::make_unique<std::uint8_t[]>(input.size());
        std::copy(input.begin(), input.end(), exact.get());
        try {
            GetParam().run(exact.get(), input.size());
            return std::nullopt;
        } catch (const FuzzCheck::Failure& failure) {
            return std::string(failure.what());
        } catch (const std::exception& e) {
            return "an exception escaped: " + std::string(e.what());
        } catch (...) {
            return std::string("an exception of an unknown type escaped");
        }
    }

    void Report(const std::string& label, const std::string& input, const std::string& failure) {
        const std::string saved = ::testing::TempDir() + "fuzz-" + GetParam().folder + "-failure.bin";
        std::ofstream(saved, std::ios::binary) << input;
        ADD_FAILURE() << label << ": " << failure << "\ninput of " << input.size() << " bytes:\n\"" << Escaped(input)
                      << "\"\nsaved as " << saved;
    }
};

TEST_P(Fuzz, HoldsOnTheCorpusAndOnSeededInputs) {
    const Target& target = GetParam();
    const std::string root = TARNEEB_FUZZ_DIR;
    const auto corpus = ReadCorpus(root + "/corpus/" + target.folder);
    const auto words = InputMutator::ReadDictionary(root + "/dict/" + target.folder + ".dict");
    ASSERT_GE(corpus.size(), 10u) << "the corpus folder " << root << "/corpus/" << target.folder
                                  << " is missing or thin";
    ASSERT_FALSE(words.empty()) << "no dictionary at " << root << "/dict/" << target.folder << ".dict";
    SetSimRunBudget(kSimRuns);
    const int simRunsBefore = SimInputsRun(), simRefusedBefore = SimInputsRefused();
    const int appParsedBefore = AppInputsParsed(), appRefusedBefore = AppInputsRefused(),
              appHelpBefore = AppInputsAskingForHelp();

    std::vector<std::string> seeds;
    for (const auto& [name, input] : corpus) {
        if (auto failure = Run("corpus file " + name, input)) {
            Report("corpus file " + name, input, *failure);
            return;
        }
        seeds.push_back(input);
    }

    InputMutator mutator(target.seed, seeds, words, target.maxSize);
    const int inputs = GeneratedInputs();
    for (int i = 0; i < inputs; ++i) {
        const std::string input = mutator.Next();
        const std::string label =
            "generated input " + std::to_string(i + 1) + " (seed " + std::to_string(target.seed) + ")";
        if (auto failure = Run(label, input)) {
            Report(label, input, *failure);
            return;
        }
    }
    SetSimRunBudget(-1);

    std::printf("[ fuzz     ] %s: %zu corpus files and %d generated inputs", target.folder, corpus.size(), inputs);
    if (target.run == FuzzSimArguments)
        std::printf(" (%d could play, %d were made sure to be refused)", SimInputsRun() - simRunsBefore,
                    SimInputsRefused() - simRefusedBefore);
    if (target.run == FuzzAppArguments)
        std::printf(" (%d taken, %d refused, %d asked for the help)", AppInputsParsed() - appParsedBefore,
                    AppInputsRefused() - appRefusedBefore, AppInputsAskingForHelp() - appHelpBefore);
    std::printf("\n");
}

INSTANTIATE_TEST_SUITE_P(EveryTarget, Fuzz, ::testing::ValuesIn(kTargets),
                         [](const ::testing::TestParamInfo<Target>& p) { return std::string(p.param.name); });

}  // namespace
