// Every option and setting of the `tarneeb` program given wrong, run as the program itself, one
// case a way of getting it wrong: status 2, nothing on standard output, and exactly one line on
// standard error, "tarneeb: " and a message naming what was wrong, with no control character
// in it (a bad value is shown escaped and cut, never raw). Then the values that are fine when
// the world is not: a picture that cannot be written and no display to open a window on get
// status 1 and the same one line, and no picture, whole or broken, is left behind. A run that
// does not end in time is killed and fails; a sanitizer report fails the one-line rule.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "ProgramRun.h"

namespace {

namespace fs = std::filesystem;

using program::Environment;
using program::kHung;
using program::ProgramRun;
using program::Readable;
using program::RunProgram;
using program::Variable;

/// The scratch folder of this process: the cases run side by side, each in a process of its own.
const fs::path& Scratch() {
    // The path is fixed at the first call, and later calls hand back the same one, so the fixture,
    // the arguments and the expected messages all agree on it. The process number in the name
    // gives two test processes two different folders.
    static const fs::path folder =
        fs::path(testing::TempDir()) / ("tarneeb-app-bad-arguments-" + std::to_string(::getpid()));
    return folder;
}

/// `text` with every "@/" standing for the scratch folder.
std::string InScratch(std::string text) {
    // The slash is put back because the mark takes one away: "@/x.png" becomes the folder, a slash
    // and "x.png", and "@/" alone becomes the folder's name with a slash at its end. Text without
    // the mark comes back unchanged.
    const std::string folder = Scratch().string() + "/";
    // The search goes on after the text just put in, so a folder path that happened to hold "@/"
    // itself would not be replaced again and the loop ends.
    for (std::size_t at = text.find("@/"); at != std::string::npos; at = text.find("@/", at + folder.size()))
        text.replace(at, 2, folder);
    return text;
}

// Starts the real executable with the arguments after it and returns what it wrote and how it
// ended. Only the arguments have their "@/" replaced; the values in `changes` are handed on as
// they stand, so a variable that should name the scratch folder has to hold the full path.
ProgramRun RunGame(const std::vector<std::string>& args, const std::vector<Variable>& changes = {}) {
    std::vector<std::string> argv = {TARNEEB_APP_EXECUTABLE};
    for (const std::string& a : args) argv.push_back(InScratch(a));
    return RunProgram(argv, Environment(changes));
}

/// The one-line rule: "tarneeb: ", a message with no control character, the line's end.
void ExpectOneMessage(const ProgramRun& run, int status, const std::string& names) {
    // A failed ASSERT leaves only this function, not the test that called it, so the callers still
    // look for leftover pictures afterwards. The hang is asked about first because a killed run's
    // signal, status and output would only add confusing failures.
    ASSERT_FALSE(run.hung) << "still running after " << kHung.count() << " s; stderr so far:\n" << Readable(run.err);
    EXPECT_EQ(run.signal, 0) << "ended by signal " << run.signal << ":\n" << Readable(run.err);
    EXPECT_EQ(run.status, status) << Readable(run.err);
    EXPECT_EQ(run.out, "") << "nothing on standard output";
    // This has to stop on empty output before the next check: with nothing written, find gives
    // npos and size() - 1 wraps round to the same value, so the two would compare equal.
    ASSERT_EQ(run.err.rfind("tarneeb: ", 0), 0u) << Readable(run.err);
    // The first line break must be the last byte. This one comparison refuses both a second line
    // and a message whose line is never ended.
    ASSERT_EQ(run.err.find('\n'), run.err.size() - 1) << "one line:\n" << Readable(run.err);
    // The loop leaves out the last byte, which is the line break already checked, and so `i + 1`
    // is within the text for each `i`.
    for (std::size_t i = 0; i + 1 < run.err.size(); ++i) {
        const auto u = static_cast<unsigned char>(run.err[i]);
        // In UTF-8 a C1 control is the byte 0xC2 followed by 0x80 to 0x9F. Those second bytes also
        // occur inside ordinary letters, so only the pair is refused, never such a byte by itself.
        const bool c1 = u == 0xC2 && static_cast<unsigned char>(run.err[i + 1]) >= 0x80 &&
                        static_cast<unsigned char>(run.err[i + 1]) <= 0x9F;
        ASSERT_FALSE(u < 0x20 || u == 0x7F || c1) << "a control character at " << i << ": " << Readable(run.err);
    }
    // The bound is for the whole line, prefix and line break included. A value cut at 120 bytes,
    // each of them escaped to four characters as in \x1B, takes 480, which leaves ample room for
    // the words around it.
    EXPECT_LE(run.err.size(), 1024u) << "a long value is cut";
    // The expected text goes through the same replacement as the arguments, since the program can
    // only print the full path it was given. It needs to be no more than a part of the message,
    // written as the message shows it: escaped, and cut if long.
    EXPECT_NE(run.err.find(InScratch(names)), std::string::npos)
        << "does not name " << Readable(InScratch(names)) << ": " << Readable(run.err);
}

/// Picture files, whole or unfinished, in the scratch folder, in order.
std::vector<std::string> Leftovers() {
    std::vector<std::string> found;
    // With the error code given, a scratch folder that cannot be opened makes the loop run zero
    // times instead of throwing, and the list is then empty.
    std::error_code ignored;
    for (const auto& entry : fs::recursive_directory_iterator(Scratch(), ignored)) {
        const std::string name = entry.path().filename().string();
        // The marks are looked for anywhere in the name, not just at its end, so a temporary name
        // built around the picture's own, with something added before or after, is found as well.
        // Links are listed under their own names.
        if (name.find(".png") != std::string::npos || name.find(".unfinished") != std::string::npos)
            found.push_back(entry.path().string());
    }
    // A folder is walked in no promised order; sorting lets the tests compare against a fixed
    // list.
    std::sort(found.begin(), found.end());
    return found;
}

/// Makes the scratch folder for the test and removes it after.
class AppProgram : public ::testing::Test {
protected:
    void SetUp() override {
        // A folder of this name can be left from an earlier process that had the same number.
        // These calls throw when they fail, so a test does not go on in a half-made folder.
        fs::remove_all(Scratch());
        fs::create_directories(Scratch() / "read-only");
        // A plain file where a path wants a folder: PictureUnderAFile asks for a picture at
        // "@/a-file/x.png".
        std::ofstream(Scratch() / "a-file") << "not a folder\n";
        // Reading and entering stay allowed, so Leftovers can still walk into the folder, but a
        // user other than root can create nothing in it.
        fs::permissions(Scratch() / "read-only", fs::perms::owner_read | fs::perms::owner_exec);
    }
    void TearDown() override {
        std::error_code ignored;
        // Write permission is given back first, because removing a file needs it on the folder
        // that holds the file: a picture wrongly written in there would otherwise keep the whole
        // scratch folder from going away. Errors are dropped here so that tidying up does not
        // change the test's result.
        fs::permissions(Scratch() / "read-only", fs::perms::owner_all, ignored);
        fs::remove_all(Scratch(), ignored);
    }
};

// One start of the program that must fail, used by both tables below: ArgumentCases expects status
// 2 and WorldCases status 1. The name becomes part of the test's name, so GoogleTest requires it
// to be unique within its table and made of letters, digits and underscores.
struct BadCase {
    const char* name;
    std::vector<std::string> args;  ///< "@/" stands for the scratch folder, here and in `names`
    std::vector<Variable> environment;
    int status;
    std::string names;  ///< what the message must hold
};

// GoogleTest finds this function by its name and argument type and uses it to describe a case, in
// place of a dump of the struct's bytes. A variable without a value is one the case removes from
// the environment, shown as "(unset)"; an empty value is a different case and is printed as empty.
void PrintTo(const BadCase& c, std::ostream* out) {
    for (const Variable& v : c.environment)
        *out << " " << v.first << "=" << Readable(v.second.value_or("(unset)"), false);
    for (const std::string& a : c.args) *out << " '" << Readable(a, false) << "'";
}

// Deriving from the fixture gives every row its own freshly made scratch folder, so a file left by
// one row cannot be counted against the next.
class AppBadArguments : public AppProgram, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AppBadArguments, GetOneLineAndTheirStatus) {
    const BadCase& c = GetParam();
    const ProgramRun run = RunGame(c.args, c.environment);
    ExpectOneMessage(run, c.status, c.names);
    // The folder is searched even for rows that name no picture, as a refused start must leave
    // none under any name.
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "a picture, whole or unfinished, left behind";
}

// Both are far over the 120 bytes a message shows of a value. The link is 20 characters of sound
// address and 3000 more, well-formed in every other way, so a refusal of it can rest on its length
// alone.
const std::string kLong(5000, 'a');
const std::string kLongLink = "https://example.com/" + std::string(3000, 'a');

// The rows come in groups by option. A limit is tested one step outside it with the other part
// kept valid: 319x180 and 320x179 at the low end, 7681x4320 and 7680x4321 at the high end. The
// twenty-digit numbers do not fit in 64 bits, so they show that an overflow is refused and not
// wrapped into range. Rows for the environment use no flags or only sound ones, so the variable is
// the one thing wrong.
std::vector<BadCase> ArgumentCases() {
    // A sound headless start. Rows that add to it have a single fault, the one they add; without
    // it, --screenshot would be refused for going without --headless.
    const std::vector<std::string> headless = {"--headless", "--frames", "1"};
    // The first list is taken by value, so adding to it leaves `headless` as it was for the next
    // row.
    auto with = [](std::vector<std::string> a, const std::vector<std::string>& more) {
        a.insert(a.end(), more.begin(), more.end());
        return a;
    };
    // In the expected texts "\\x0A" is the four visible characters the program must print in place
    // of a line break, while "\xd8\xb7" is a real Arabic letter, which is shown as it is. The cut
    // counts what was typed: "--" and 118 letters make 120 bytes, then come the dots. An id of 65
    // letters is too long to accept but short enough to be shown whole.
    return {
        // a flag at the end, without its value
        {"SizeWithoutValue", {"--size"}, {}, 2, "--size needs a value"},
        {"FramesWithoutValue", {"--headless", "--frames"}, {}, 2, "--frames needs a value"},
        {"SecondsWithoutValue", {"--headless", "--seconds"}, {}, 2, "--seconds needs a value"},
        {"ScreenshotWithoutValue", with(headless, {"--screenshot"}), {}, 2, "--screenshot needs a value"},
        {"SceneWithoutValue", {"--scene"}, {}, 2, "--scene needs a value"},
        {"RateUrlWithoutValue", {"--rate-url"}, {}, 2, "--rate-url needs a value"},
        {"OtherGameUrlWithoutValue", {"--other-game-url"}, {}, 2, "--other-game-url needs a value"},
        {"PushAppIdWithoutValue", {"--push-app-id"}, {}, 2, "--push-app-id needs a value"},
        // --size
        {"SizeWord",
         {"--size", "big"},
         {},
         2,
         "--size needs WIDTHxHEIGHT in pixels, from 320x180 to 7680x4320, not \"big\""},
        {"SizeEmpty", {"--size", ""}, {}, 2, "not \"\""},
        {"SizeTooSmall", {"--size", "319x180"}, {}, 2, "\"319x180\""},
        {"SizeTooShort", {"--size", "320x179"}, {}, 2, "\"320x179\""},
        {"SizeTooWide", {"--size", "7681x4320"}, {}, 2, "\"7681x4320\""},
        {"SizeTooTall", {"--size", "7680x4321"}, {}, 2, "\"7680x4321\""},
        {"SizeZero", {"--size", "0x0"}, {}, 2, "\"0x0\""},
        {"SizeThreeNumbers", {"--size", "1280x720x3"}, {}, 2, "\"1280x720x3\""},
        {"SizeNoHeight", {"--size", "1280x"}, {}, 2, "\"1280x\""},
        {"SizeNoWidth", {"--size", "x720"}, {}, 2, "\"x720\""},
        {"SizeCapitalX", {"--size", "1280X720"}, {}, 2, "\"1280X720\""},
        {"SizeSigned", {"--size", "+1280x-720"}, {}, 2, "\"+1280x-720\""},
        {"SizePadded", {"--size", " 1280x720"}, {}, 2, "\" 1280x720\""},
        {"SizeHuge", {"--size", "99999999999999999999x720"}, {}, 2, "\"99999999999999999999x720\""},
        {"SizeWithNewline", {"--size", "1280x720\nforged"}, {}, 2, "\"1280x720\\x0Aforged\""},
        {"SizeWithEscape", {"--size", "\x1b[31m1280x720"}, {}, 2, "\"\\x1B[31m1280x720\""},
        {"SizeOverLong", {"--size", kLong}, {}, 2, "\"" + std::string(120, 'a') + "...\""},
        // --frames
        {"FramesZero",
         {"--headless", "--frames", "0"},
         {},
         2,
         "--frames needs a whole number from 1 to 100000000, not \"0\""},
        {"FramesNegative", {"--headless", "--frames", "-5"}, {}, 2, "\"-5\""},
        {"FramesOverTheMost", {"--headless", "--frames", "100000001"}, {}, 2, "\"100000001\""},
        {"FramesTwentyDigits", {"--headless", "--frames", "99999999999999999999"}, {}, 2, "\"99999999999999999999\""},
        {"FramesExponent", {"--headless", "--frames", "1e3"}, {}, 2, "\"1e3\""},
        {"FramesFraction", {"--headless", "--frames", "1.5"}, {}, 2, "\"1.5\""},
        {"FramesHex", {"--headless", "--frames", "0x10"}, {}, 2, "\"0x10\""},
        {"FramesEmpty", {"--headless", "--frames", ""}, {}, 2, "--frames needs a whole number"},
        {"FramesWithTab", {"--headless", "--frames", "1\t2"}, {}, 2, "\"1\\x092\""},
        // --seconds
        {"SecondsZero",
         {"--headless", "--seconds", "0"},
         {},
         2,
         "--seconds needs a number of seconds above 0, not \"0\""},
        {"SecondsZeroPointZero", {"--headless", "--seconds", "0.0"}, {}, 2, "\"0.0\""},
        {"SecondsNegative", {"--headless", "--seconds", "-1"}, {}, 2, "\"-1\""},
        {"SecondsNan", {"--headless", "--seconds", "nan"}, {}, 2, "\"nan\""},
        {"SecondsInfinite", {"--headless", "--seconds", "inf"}, {}, 2, "\"inf\""},
        {"SecondsExponent", {"--headless", "--seconds", "1e3"}, {}, 2, "\"1e3\""},
        {"SecondsHexFloat", {"--headless", "--seconds", "0x1p3"}, {}, 2, "\"0x1p3\""},
        {"SecondsOverTheMost", {"--headless", "--seconds", "1000000.5"}, {}, 2, "\"1000000.5\""},
        {"SecondsComma", {"--headless", "--seconds", "1,5"}, {}, 2, "\"1,5\""},
        {"SecondsDotAlone", {"--headless", "--seconds", "."}, {}, 2, "\".\""},
        {"SecondsTwoDots", {"--headless", "--seconds", "1.2.3"}, {}, 2, "\"1.2.3\""},
        {"SecondsEmpty", {"--headless", "--seconds", ""}, {}, 2, "--seconds needs a number"},
        {"SecondsOverLong", {"--headless", "--seconds", std::string(400, '1')}, {}, 2, std::string(120, '1') + "...\""},
        // --scene
        {"SceneUnknown", {"--scene", "table"}, {}, 2,
         "--scene needs start, menu, game, settings, statistics or keys, not \"table\""},
        {"DataDirEmpty", {"--data-dir", ""}, {}, 2, "--data-dir needs a folder name"},
        {"SceneCapital", {"--scene", "Start"}, {}, 2, "\"Start\""},
        {"SceneEmpty", {"--scene", ""}, {}, 2, "not \"\""},
        {"ScenePadded", {"--scene", "menu "}, {}, 2, "\"menu \""},
        {"SceneTitleEscape", {"--scene", "\x1b]0;owned\x07"}, {}, 2, "\"\\x1B]0;owned\\x07\""},
        {"SceneC1Control",
         {"--scene",
          "\xc2\x9b"
          "31mred"},
         {},
         2,
         "\"\\xC2\\x9B31mred\""},
        {"SceneQuoteAndBackslash", {"--scene", "a\"b\\c"}, {}, 2, "\"a\\x22b\\x5Cc\""},
        {"SceneOverLongArabic",
         {"--scene",
          [] {
              // The "x" and 59 letters fill 119 bytes, so byte 120 is the first half of the
              // sixtieth letter. The row expects a whole letter right before the dots, which holds
              // only if the cut steps back and drops that half.
              std::string s = "x";  // then letters of two bytes: the cut at 120 bytes falls inside one
              for (int i = 0; i < 100; ++i) s += "\xd8\xb7";
              return s;
          }()},
         {},
         2,
         "\xd8\xb7...\""},
        // the flags that do not go together
        {"HeadlessAlone", {"--headless"}, {}, 2, "--headless needs either --frames N or --seconds S"},
        {"HeadlessFramesAndSeconds",
         {"--headless", "--frames", "10", "--seconds", "1"},
         {},
         2,
         "--headless needs either"},
        {"HeadlessFullscreen",
         {"--headless", "--fullscreen", "--frames", "1"},
         {},
         2,
         "--headless runs without a window"},
        {"HeadlessWindowed", {"--windowed", "--headless", "--seconds", "1"}, {}, 2, "--headless runs without a window"},
        {"FramesWithoutHeadless", {"--frames", "10"}, {}, 2, "--frames, --seconds and --screenshot go with --headless"},
        {"SecondsWithoutHeadless", {"--fullscreen", "--seconds", "1"}, {}, 2, "go with --headless"},
        {"ScreenshotWithoutHeadless", {"--screenshot", "@/x.png"}, {}, 2, "go with --headless"},
        {"ScreenshotEmpty", with(headless, {"--screenshot", ""}), {}, 2, "--screenshot needs a file name"},
        // what is no option at all
        {"Unknown", {"--bogus"}, {}, 2, "unknown argument \"--bogus\" (try --help)"},
        {"UnknownShort", {"-x"}, {}, 2, "unknown argument \"-x\""},
        {"UnknownEmpty", {""}, {}, 2, "unknown argument \"\""},
        {"UnknownWord", {"headless"}, {}, 2, "unknown argument \"headless\""},
        {"UnknownWithEquals", {"--size=1280x720"}, {}, 2, "unknown argument \"--size=1280x720\""},
        {"UnknownCapital", {"--Headless"}, {}, 2, "unknown argument \"--Headless\""},
        {"UnknownWithNewline", {"--bogus\ntarneeb: forged"}, {}, 2, "\"--bogus\\x0Atarneeb: forged\""},
        {"UnknownWithCarriageReturn", {"--bogus\rforged"}, {}, 2, "\"--bogus\\x0Dforged\""},
        {"UnknownClearsTheScreen", {"\x1b[2J\x1b[H"}, {}, 2, "\"\\x1B[2J\\x1B[H\""},
        {"UnknownOverLong", {"--" + kLong}, {}, 2, "unknown argument \"--" + std::string(118, 'a') + "...\""},
        {"UnknownAfterGoodOnes", {"--fullscreen", "--size", "1600x900", "--bogus"}, {}, 2, "\"--bogus\""},
        // the settings on the command line
        {"RateUrlMailto",
         {"--rate-url", "mailto:someone@example.com"},
         {},
         2,
         "the rating link from --rate-url is not a well-formed http or https link: \"mailto:someone@example.com\""},
        {"RateUrlFtp", {"--rate-url", "ftp://example.com/x"}, {}, 2, "\"ftp://example.com/x\""},
        {"RateUrlScript", {"--rate-url", "javascript:alert(1)"}, {}, 2, "\"javascript:alert(1)\""},
        {"RateUrlNoHost", {"--rate-url", "https://"}, {}, 2, "\"https://\""},
        {"RateUrlEmpty", {"--rate-url", ""}, {}, 2, "--rate-url is not a well-formed http or https link: \"\""},
        {"RateUrlWithSpace", {"--rate-url", "https://example.com/a b"}, {}, 2, "\"https://example.com/a b\""},
        {"RateUrlWithEscape", {"--rate-url", "https://example.com/\x1b[2J"}, {}, 2, "\"https://example.com/\\x1B[2J\""},
        {"RateUrlOverLong", {"--rate-url", kLongLink}, {}, 2, "\"https://example.com/aaaa"},
        {"OtherGameUrlFile",
         {"--other-game-url", "file:///etc/passwd"},
         {},
         2,
         "the link to our other game from --other-game-url is not a well-formed http or https link"},
        {"OtherGameUrlUserInfo",
         {"--other-game-url", "https://user@example.com/"},
         {},
         2,
         "\"https://user@example.com/\""},
        {"OtherGameUrlWithNewline",
         {"--other-game-url", "https://example.com/\nforged"},
         {},
         2,
         "\"https://example.com/\\x0Aforged\""},
        {"OtherGameUrlBadPort",
         {"--other-game-url", "https://example.com:65536/"},
         {},
         2,
         "\"https://example.com:65536/\""},
        {"PushAppIdEmpty",
         {"--push-app-id", ""},
         {},
         2,
         "the push application id from --push-app-id must be 1 to 64 letters, digits, '-', '_' or '.': \"\""},
        {"PushAppIdSpaces", {"--push-app-id", "id with spaces"}, {}, 2, "\"id with spaces\""},
        {"PushAppIdTooLong", {"--push-app-id", std::string(65, 'a')}, {}, 2, "\"" + std::string(65, 'a') + "\""},
        {"PushAppIdShell", {"--push-app-id", "id;rm -rf"}, {}, 2, "\"id;rm -rf\""},
        {"PushAppIdArabic", {"--push-app-id", "\xd8\xb7"}, {}, 2, "\"\xd8\xb7\""},
        {"PushAppIdWithNewline", {"--push-app-id", "id\nforged"}, {}, 2, "\"id\\x0Aforged\""},
        // the settings in the environment: refused before any flag is read
        {"RateUrlVariableSsh",
         {},
         {{"TARNEEB_RATE_URL", "ssh://host"}},
         2,
         "the rating link from the environment variable TARNEEB_RATE_URL is not a well-formed http or https link: "
         "\"ssh://host\""},
        {"RateUrlVariableWithSpace",
         {},
         {{"TARNEEB_RATE_URL", "https://example.com/a b"}},
         2,
         "TARNEEB_RATE_URL is not a well-formed http or https link: \"https://example.com/a b\""},
        {"RateUrlVariableOverLong", {}, {{"TARNEEB_RATE_URL", kLongLink}}, 2, "TARNEEB_RATE_URL"},
        {"RateUrlVariableWithEscape",
         {"--headless", "--frames", "1"},
         {{"TARNEEB_RATE_URL", "\x1b[31mhttps://x.example"}},
         2,
         "\"\\x1B[31mhttps://x.example\""},
        {"OtherGameUrlVariableFile",
         {},
         {{"TARNEEB_OTHER_GAME_URL", "file:///etc/passwd"}},
         2,
         "the link to our other game from the environment variable TARNEEB_OTHER_GAME_URL"},
        {"OtherGameUrlVariableWithNewline",
         {},
         {{"TARNEEB_OTHER_GAME_URL", "https://example.com/\ntarneeb: forged"}},
         2,
         "\"https://example.com/\\x0Atarneeb: forged\""},
        {"OtherGameUrlVariableNoScheme",
         {"--fullscreen"},
         {{"TARNEEB_OTHER_GAME_URL", "example.com"}},
         2,
         "TARNEEB_OTHER_GAME_URL is not a well-formed http or https link: \"example.com\""},
        {"PushAppIdVariableSpaces",
         {},
         {{"TARNEEB_PUSH_APP_ID", "id with spaces"}},
         2,
         "the push application id from the environment variable TARNEEB_PUSH_APP_ID must be 1 to 64 letters"},
        {"PushAppIdVariableTooLong", {}, {{"TARNEEB_PUSH_APP_ID", std::string(65, 'b')}}, 2, std::string(65, 'b')},
        {"PushAppIdVariableOverLong", {}, {{"TARNEEB_PUSH_APP_ID", kLong}}, 2, "\"" + std::string(120, 'a') + "...\""},
        {"PushAppIdVariableWithEscape", {}, {{"TARNEEB_PUSH_APP_ID", "\x1b[31mred"}}, 2, "\"\\x1B[31mred\""},
    };
}

// The tests are named after their rows, as in
// EveryOption/AppBadArguments.GetOneLineAndTheirStatus/SizeWord, and not numbered, so a row added
// in the middle does not rename those after it.
INSTANTIATE_TEST_SUITE_P(EveryOption, AppBadArguments, ::testing::ValuesIn(ArgumentCases()),
                         [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

// Values that are fine, in a world where they cannot be used: status 1, before anything is played.
std::vector<BadCase> WorldCases() {
    // The list ends with --screenshot still lacking its value; `shot` copies it and adds the path,
    // so it is not a complete command line by itself.
    const std::vector<std::string> headless = {"--headless", "--frames", "2", "--screenshot"};
    auto shot = [&](const std::string& path) {
        std::vector<std::string> a = headless;
        a.push_back(path);
        return a;
    };
    // No value means the variable is taken out of the environment, which is not the same as
    // setting it empty; NoDisplayEmptyDriver covers the empty one. SDL_VIDEODRIVER has to go too,
    // or a driver named in the tester's own environment could be used. Its presence in a row is
    // also what the test below goes by to know a no-display case, so a new one must list it.
    const std::vector<Variable> noDisplay = {
        {"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}};
    // The ending the no-display messages share. Only NoDisplayForX11 also fixes the words before
    // it, because there the driver is named by the row itself.
    const std::string pointsOn = "; run the game with --headless to play it without a window";
    // The picture rows fail at two different moments, and the wording tells them apart. A missing
    // folder, a file used as a folder or a name in /proc cannot be created at all: "cannot be
    // written to". The device /dev/full can be opened but refuses the data as a full disk does:
    // "could not be written whole". "@/read-only" is named here as a folder, whatever its
    // permissions, so that row holds for root as well.
    std::vector<BadCase> cases = {
        {"PictureInAMissingFolder",
         shot("@/no-such-folder/x.png"),
         {},
         1,
         "the picture cannot be written to \"@/no-such-folder/x.png\": No such file or directory"},
        {"PictureUnderAFile", shot("@/a-file/x.png"), {}, 1, "the picture cannot be written to \"@/a-file/x.png\""},
        {"PictureOntoAFolder", shot("@/read-only"), {}, 1, "\"@/read-only\": that is a folder"},
        {"PictureOntoAFolderWithASlash", shot("@/"), {}, 1, "that is a folder"},
        {"PictureWhereNobodyMayWrite",
         shot("/proc/tarneeb-picture.png"),
         {},
         1,
         "the picture cannot be written to \"/proc/tarneeb-picture.png\""},
        {"PictureNameWithNewline", shot("@/no-such-folder/x\n.png"), {}, 1, "\"@/no-such-folder/x\\x0A.png\""},
        {"PictureOnAFullDevice",
         shot("/dev/full"),
         {},
         1,
         "the picture could not be written whole to \"/dev/full\": No space left on device"},
        {"NoDisplay", {}, noDisplay, 1, pointsOn},
        {"NoDisplayFullscreen", {"--fullscreen", "--size", "1600x900"}, noDisplay, 1, pointsOn},
        {"NoDisplayEmptyDriver",
         {"--scene", "game"},
         {{"DISPLAY", std::nullopt}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", ""}},
         1,
         pointsOn},
        {"NoDisplayForX11",
         {},
         {{"DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", "x11"}},
         1,
         "no display could be opened (x11 not available)" + pointsOn},
        {"NoSuchXServer",
         {"--scene", "menu"},
         {{"DISPLAY", ":12345"}, {"WAYLAND_DISPLAY", std::nullopt}, {"SDL_VIDEODRIVER", std::nullopt}},
         1,
         pointsOn},
    };
    // A folder without write permission stops only someone who is not root.
    if (::geteuid() != 0)
        cases.push_back(
            {"PictureInAReadOnlyFolder", shot("@/read-only/x.png"), {}, 1, "\"@/read-only/x.png\": Permission denied"});
    // For root the read-only row is not in the table at all, rather than skipped, so the number of
    // tests depends on who runs them.
    return cases;
}

// Kept apart from AppBadArguments because some of these rows depend on the machine and may have to
// be skipped.
class AppCannotStart : public AppProgram, public ::testing::WithParamInterface<BadCase> {};

TEST_P(AppCannotStart, GetOneLineAndStatusOne) {
    const BadCase& c = GetParam();
    bool noDisplay = false;
    // Whether the row is about the display is read from its variables: the rows without a display
    // list SDL_VIDEODRIVER, with or without a value, and the picture rows change no variable.
    for (const Variable& v : c.environment) noDisplay = noDisplay || v.first == "SDL_VIDEODRIVER";
    // Only the display rows are skipped on such a machine; the picture rows run everywhere. The
    // skip returns at once, so the game is not started and no window appears.
    if (noDisplay && fs::exists("/dev/dri"))
        GTEST_SKIP() << "this machine has a graphics device: the console may well open a window";
    const ProgramRun run = RunGame(c.args, c.environment);
    ExpectOneMessage(run, c.status, c.names);
    EXPECT_EQ(Leftovers(), std::vector<std::string>{}) << "a picture, whole or unfinished, left behind";
}

INSTANTIATE_TEST_SUITE_P(EveryWorld, AppCannotStart, ::testing::ValuesIn(WorldCases()),
                         [](const ::testing::TestParamInfo<BadCase>& p) { return std::string(p.param.name); });

// A file that is missing or cannot be opened reads as empty text, so the comparisons that use this
// fail in the ordinary way and nothing is thrown. A link is followed to the file it points to.
std::string Slurp(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool IsWholePicture(const std::string& png) {
    // The lengths are given because the ending starts with zero bytes: built from the literal
    // alone, the string would stop at the first of them and be empty, and an empty ending matches
    // any file.
    static const std::string kHead("\x89PNG\r\n\x1a\n", 8), kEnd("\0\0\0\0IEND\xae\x42\x60\x82", 12);
    // The size is compared first so that the subtraction after it cannot go below zero: with 8 and
    // 12 bytes, a file needs at least 21. A picture cut short has lost its closing IEND chunk and
    // fails the last comparison, even though its beginning is right.
    return png.size() > kHead.size() + kEnd.size() && png.rfind(kHead, 0) == 0 &&
           png.compare(png.size() - kEnd.size(), kEnd.size(), kEnd) == 0;
}

// A disk that fills while the picture is written, made by a limit on the size of a file (with the
// signal for it ignored, the writes fail as on a full disk): status 1, the last line says so, and
// the earlier picture of the same name is still there, whole; nothing of the new one is left.
TEST_F(AppProgram, APictureCutShortIsNotLeftBehind) {
    const fs::path shot = Scratch() / "shot.png";
    std::ofstream(shot, std::ios::binary) << "the earlier picture";
    // RunGame cannot be used, since the limit has to be set by a shell before the game starts. The
    // executable is the shell's "$0" and the options are "$@", so no path needs quoting inside the
    // script. Both the limit and the ignored signal carry over through exec, and as exec replaces
    // the shell, the status and signal seen here are the game's own. By POSIX the limit counts
    // blocks of 512 bytes, so 8 is 4096 bytes, and the test relies on the picture being larger.
    const ProgramRun run =
        RunProgram({"/bin/sh", "-c", "ulimit -f 8; trap '' XFSZ; exec \"$0\" \"$@\"", TARNEEB_APP_EXECUTABLE,
                    "--headless", "--frames", "2", "--quiet", "--screenshot", shot.string()},
                   Environment({}));
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.signal, 0) << Readable(run.err);
    EXPECT_EQ(run.status, 1) << Readable(run.err);
    EXPECT_EQ(run.out, "");
    const std::string message = "tarneeb: the picture could not be written whole to \"" + shot.string() + "\"";
    // The line break at the very end is stepped over to find the one before it. For "a\nb\n", four
    // bytes, the search starts at 2, finds the break at 1, and the last line is "b\n". With a
    // single line nothing is found and the whole text is taken; output under two bytes is searched
    // from 0, so the subtraction does not wrap.
    const std::size_t lastLine = run.err.rfind('\n', run.err.size() >= 2 ? run.err.size() - 2 : 0);
    const std::string last = run.err.substr(lastLine == std::string::npos ? 0 : lastLine + 1);
    EXPECT_EQ(last.rfind(message, 0), 0u) << "the last line: " << Readable(run.err);
    // Lines before the last are allowed in this test, so the one-line rule cannot catch a
    // sanitizer report here and the word is looked for instead.
    EXPECT_EQ(run.err.find("Sanitizer"), std::string::npos) << Readable(run.err);
    EXPECT_EQ(Slurp(shot), "the earlier picture") << "the earlier picture was taken away";
    std::vector<std::string> left = Leftovers();
    // The earlier picture is a .png too and so is listed among the leftovers; it is taken off the
    // list, and whatever remains belongs to the new one. That the earlier one is still there was
    // checked just above.
    std::erase(left, shot.string());
    EXPECT_EQ(left, std::vector<std::string>{}) << "the unfinished new picture left behind";
}

// The same run without the limit writes the whole picture in place and nothing else (so that
// the case above cannot pass by a program that writes no picture at all).
TEST_F(AppProgram, AGoodPictureReplacesTheEarlierOne) {
    const fs::path shot = Scratch() / "shot.png";
    // This text is not a PNG, so the check for a whole picture below can pass only if the file was
    // really replaced.
    std::ofstream(shot, std::ios::binary) << "the earlier picture";
    const ProgramRun run = RunGame({"--headless", "--frames", "2", "--quiet", "--screenshot", shot.string()});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << Readable(run.err);
    EXPECT_EQ(run.out, "");
    // Other lines on standard error are allowed; what must not appear is the prefix that begins
    // the program's own error message.
    EXPECT_EQ(run.err.find("tarneeb: "), std::string::npos) << Readable(run.err);
    EXPECT_TRUE(IsWholePicture(Slurp(shot))) << "not a whole PNG at " << shot;
    EXPECT_EQ(Leftovers(), std::vector<std::string>{shot.string()});
}

// A picture name that is a link, to a file not there yet: the picture is written where the link
// points, and the link stays a link.
TEST_F(AppProgram, APictureThroughALinkKeepsTheLink) {
    fs::create_directories(Scratch() / "pictures");
    const fs::path link = Scratch() / "link.png";
    // A relative target is looked up from the folder the link is in, so this points to table.png
    // in the scratch folder's "pictures". The folder exists but the file does not, so the link
    // leads nowhere until the game has written it.
    fs::create_symlink("pictures/table.png", link);
    const ProgramRun run = RunGame({"--headless", "--frames", "2", "--quiet", "--screenshot", link.string()});
    ASSERT_FALSE(run.hung);
    EXPECT_EQ(run.status, 0) << Readable(run.err);
    // is_symlink looks at the name itself and does not follow it. A program that wrote a temporary
    // file and renamed it onto the given name would put a plain file here, and this check would
    // fail.
    EXPECT_TRUE(fs::is_symlink(link)) << "the link was replaced by a file";
    // Read by its real path and not through the link, which proves where the picture landed.
    EXPECT_TRUE(IsWholePicture(Slurp(Scratch() / "pictures" / "table.png"))) << "no whole PNG where the link points";
    // Both names hold ".png", the link and its target, and "link.png" sorts before "pictures". The
    // parentheses around the list keep the macro from taking the comma inside the braces as one
    // between its own arguments.
    EXPECT_EQ(Leftovers(), (std::vector<std::string>{link.string(), (Scratch() / "pictures" / "table.png").string()}));
}

}  // namespace
