// FuzzTargets: the fuzz targets, one source each, with libFuzzer's signature. The seeded
// driver (FuzzDriverTest.cpp) runs them all in one test program; a TARNEEB_FUZZ build wraps
// each into its own libFuzzer binary. The first byte of an input is the target's own choice
// (a digit set, a led suit, a mode); the rest is the text under test.
#pragma once

#include <cstddef>
#include <cstdint>

/// Card strings: Cards::IsValid, SignOf, RankOf, Make, MayPlay, FirstPlayable and WinnerOfSet
/// on arbitrary bytes, against the rules written out independently.
int FuzzCardStrings(const std::uint8_t* data, std::size_t size);

/// Deal files: ParseDealFile on arbitrary text, against an independent reading of the format.
int FuzzDealFiles(const std::uint8_t* data, std::size_t size);

/// The simulator's command line: RunSim on an argument vector (the arguments are separated by
/// zero bytes). Inputs whose first byte is 'P' may run the simulator past its arguments (with
/// --games brought down to 1 and file names kept inside a scratch folder); every other input
/// is made sure to be refused (see SimArgumentsFuzz.cpp), so that it never plays.
int FuzzSimArguments(const std::uint8_t* data, std::size_t size);

/// How many 'P' inputs may still run the simulator in this process (-1, the default: no limit).
/// Once it is used up, 'P' inputs are refused like the others. The seeded driver sets it to keep
/// its run short; libFuzzer binaries leave it unlimited.
void SetSimRunBudget(int inputs);
/// 'P' inputs that ran the simulator past its arguments, and inputs refused, so far.
int SimInputsRun();
int SimInputsRefused();

/// The `tarneeb` program's command line and environment settings: App::Parse on an argument
/// vector and the three variables (fields separated by zero bytes, see AppArgumentsFuzz.cpp):
/// options within their ranges and as given, or one short line of a message. Never runs the game.
int FuzzAppArguments(const std::uint8_t* data, std::size_t size);
/// Inputs whose options were taken, that were refused, and that asked for the help, so far.
int AppInputsParsed();
int AppInputsRefused();
int AppInputsAskingForHelp();

/// Caption shaping: ArabicShaper::Shape on arbitrary bytes: valid UTF-8 out, as many lines as
/// went in, no marks left behind, the chosen digits only.
int FuzzArabicShaper(const std::uint8_t* data, std::size_t size);
