// Fuzz target: the simulator's command line. After the first byte, the input is an argument
// vector, the arguments separated by zero bytes. Bad arguments must get one message and status
// 2, never a crash, an exception or a game. Most inputs are made sure to be refused: an even
// first byte adds two unknown arguments at the end (every argument is read first), an odd one
// puts "--games 1 --deals x" in front (the vector's own end is read as given, and only --help
// can then get past the arguments). Inputs opening with 'P' may get past the arguments and
// play; then --games is brought down to 1, a tournament stays in fast mode, and deal files and
// screenshot folders are names inside a scratch folder of this process (a few sample deal files
// live there), so that no input plays for long or writes outside it.
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "FuzzTargets.h"
#include "core/Routine.h"
#include "platform/Debug.h"
#include "tests/support/StaticState.h"
#include "tools/sim/SimApp.h"

namespace {

int runBudget = -1;
int freeRuns = 0;
int refusedRuns = 0;

const char* const kTryHelp = "\nTry 'tarneeb-sim --help'.\n";
const char* const kPrefix = "tarneeb-sim: ";

std::string FullDeal(int turn) {
    std::string line;
    for (int i = 0; i < 52; ++i) {
        const int k = (i * 7 + turn) % 52;  // 7 and 52 share no factor: every card once
        line += std::string(1, "hdsc"[k / 13]) + std::to_string(2 + k % 13) + (i < 51 ? " " : "\n");
    }
    return line;
}

/// The scratch folder, made with its sample deal files on first use and removed at exit.
const std::filesystem::path& Scratch() {
    // Never destroyed: the clean-up at exit still needs it.
    static const std::filesystem::path* const folder = [] {
        const auto path = std::filesystem::temp_directory_path() / ("tarneeb-fuzz-sim-" + std::to_string(getpid()));
        std::filesystem::create_directories(path);
        auto write = [&](const char* name, const std::string& text) {
            std::ofstream(path / name, std::ios::binary) << text;
        };
        write("one-round", FullDeal(0));
        write("two-rounds", "# two rounds\n" + FullDeal(1) + "\n" + FullDeal(2));
        write("bad", FullDeal(3) + "h2 " + FullDeal(4));
        write("short", "h2 d3 s4 c5\n");
        write("empty", "");
        write("comments", "# nothing but comments\n\n#\n");
        write("binary", std::string("\x00\xff\xfe\n\x80 h2\x00", 9));
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(Scratch(), ignored);
        });
        return new std::filesystem::path(path);
    }();
    return *folder;
}

/// A name inside the scratch folder: only letters, digits, '.', '_' and '-' are kept.
std::string InScratch(const std::string& prefix, const std::string& name) {
    std::string kept;
    for (const char ch : name) {
        const bool fine = (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') || (ch >= '0' && ch <= '9') ||
                          ch == '.' || ch == '_' || ch == '-';
        if (fine && kept.size() < 40) kept += ch;
    }
    return (Scratch() / (prefix + kept)).string();
}

bool IsCount(const std::string& text) {
    if (text.empty() || text.size() > 11) return false;
    std::size_t i = text[0] == '-' ? 1 : 0;
    if (i == text.size()) return false;
    for (; i < text.size(); ++i)
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

/// A free run's arguments made short and contained: see the top of the file.
void Contain(std::vector<std::string>& args) {
    bool tournament = false;
    for (const std::string& a : args) tournament = tournament || a == "--games";
    for (std::size_t i = 0; i + 1 < args.size(); ++i) {
        std::string& value = args[i + 1];
        if (args[i] == "--games" && IsCount(value) && value[0] != '-' && std::strtoll(value.c_str(), nullptr, 10) > 1)
            value = "1";
        else if (args[i] == "--mode" && value == "scene" && tournament)
            value = "fast";
        else if (args[i] == "--deals")
            value = InScratch("", value);
        else if (args[i] == "--screenshots")
            value = InScratch("shots-", value);
    }
}

bool EndsWith(const std::string& text, const std::string& end) {
    return text.size() >= end.size() && text.compare(text.size() - end.size(), end.size(), end) == 0;
}

/// One message: "tarneeb-sim: ..." on one line, or a bad argument's message and the hint.
bool OneMessage(const std::string& err) {
    if (err.compare(0, std::string(kPrefix).size(), kPrefix) != 0) return false;
    if (EndsWith(err, kTryHelp)) return true;
    return err.find('\n') == err.size() - 1;
}

std::string Shown(const std::vector<std::string>& args) {
    std::string out;
    for (const std::string& a : args) {
        out += " '";
        for (const char ch : a) out += (static_cast<unsigned char>(ch) < 0x20 || ch == 0x7F) ? '?' : ch;
        out += "'";
    }
    return out.empty() ? " (no arguments)" : out;
}

}  // namespace

void SetSimRunBudget(int inputs) { runBudget = inputs; }

int SimInputsRun() { return freeRuns; }

int SimInputsRefused() { return refusedRuns; }

int FuzzSimArguments(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    std::vector<std::string> args;
    std::string current;
    for (std::size_t i = 1; i < size; ++i) {
        if (data[i] == 0) {
            args.push_back(current);
            current.clear();
        } else {
            current += static_cast<char>(data[i]);
        }
    }
    if (size > 1) args.push_back(current);
    if (args.size() > 64) args.resize(64);

    const bool free = data[0] == 'P' && runBudget != 0;
    if (free) {
        if (runBudget > 0) --runBudget;
        ++freeRuns;
        Contain(args);
    } else if ((data[0] & 1) == 0) {
        ++refusedRuns;
        // Two, so that the last one is read as an argument even when the first is taken as the
        // value of a flag before it.
        args.push_back("--not-an-option");
        args.push_back("--not-an-option");
    } else {
        ++refusedRuns;
        // Nothing after these can unset them, and the two do not go together.
        args.insert(args.begin(), {"--games", "1", "--deals", "x"});
    }

    int errorLines = 0;
    std::string firstError;
    std::ostringstream out, err;
    int status = 0;
    {
        // The game's state back to a fresh process's, and the log to its own sink, also when
        // an exception escapes (the driver reports it and goes on to other tests).
        struct Restore {
            ~Restore() {
                Debug::SetSink({});
                ResetStaticState();
                Routine::allRotPaused = false;
            }
        } restore;
        Debug::SetSink([&](Debug::Level level, std::string_view line) {
            if (level == Debug::Level::Error && errorLines++ == 0) firstError = line;
        });
        args.shrink_to_fit();  // no spare room after the last argument: reading past it is a report
        status = RunSim(args, out, err);
    }

    const std::string with = " for" + Shown(args) + "; it said: " + err.str();
    bool help = false;
    for (const std::string& a : args) help = help || a == "--help" || a == "-h";
    if (!free && status == 0 && help) {
        FUZZ_CHECK(out.str().rfind("usage:", 0) == 0 && err.str().empty(), "--help without the usage" + with);
        return 0;
    }
    if (!free) {
        FUZZ_CHECK(status == 2, "status " + std::to_string(status) + ", not 2," + with);
        FUZZ_CHECK(out.str().empty(), "output on refused arguments" + with);
        FUZZ_CHECK(OneMessage(err.str()), "not one message" + with);
        return 0;
    }
    FUZZ_CHECK(status == 0 || status == 2 || status == 3, "status " + std::to_string(status) + with);
    if (status == 0) {
        FUZZ_CHECK(!out.str().empty(), "no output from a run" + with);
        FUZZ_CHECK(err.str().empty(), "a message from a run that went well" + with);
        FUZZ_CHECK(errorLines == 0, "the game logged an error: " + firstError + with);
    } else {
        FUZZ_CHECK(OneMessage(err.str()), "not one message" + with);
        if (status == 2) FUZZ_CHECK(out.str().empty(), "output before a refusal" + with);
        if (status == 3) FUZZ_CHECK(errorLines == 0, "the game logged an error: " + firstError + with);
    }
    return 0;
}

#ifdef TARNEEB_LIBFUZZER
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    return FuzzSimArguments(data, size);
}
#endif
