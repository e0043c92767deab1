// The `tarneeb` command line: what each flag asks for, one message and status 2 for anything
// wrong, the settings from the environment and the flags, --help, a headless run that saves its
// last frame, and a clear message with status 1 when there is no display.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "EnvOverride.h"
#include "platform/PushService.h"
#include "shell/App.h"
#include "tests/support/LogCapture.h"

namespace {

// The lambda captures the map by value, so it owns the strings and the pointers it hands out stay
// good for as long as that copy of the lambda lives. A name that is not in the map gives nullptr,
// as getenv does for an unset variable, while an entry with an empty value gives "".
AppSettings::Lookup From(const std::map<std::string, std::string>& variables) {
    return [variables](const char* name) -> const char* {
        const auto found = variables.find(name);
        return found == variables.end() ? nullptr : found->second.c_str();
    };
}
// Every name looked up here is absent, so settings read through this lookup never pick up a
// variable set on the machine that runs the tests.
const AppSettings::Lookup kNoEnvironment = From({});

TEST(AppCommandLine, EachFlagAsksForItsThing) {
    std::string error;
    // The list holds no program name, so an empty one stands for `tarneeb` with nothing after it
    // and yields the defaults.
    auto o = App::Parse({}, kNoEnvironment, error);
    // ASSERT rather than EXPECT, because the lines below dereference the optional and must not run
    // when it is empty.
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->headless);
    EXPECT_FALSE(o->fullscreen);
    EXPECT_EQ(o->width, 1280);
    EXPECT_EQ(o->height, 720);
    EXPECT_EQ(o->scene, "start");

    EXPECT_FALSE(o->verbose) << "quiet unless asked";

    o = App::Parse({"--fullscreen", "--size", "1600x900", "--verbose"}, kNoEnvironment, error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->fullscreen);
    EXPECT_EQ(o->width, 1600);
    EXPECT_EQ(o->height, 900);
    EXPECT_TRUE(o->verbose);
    o = App::Parse({"--verbose", "--quiet"}, kNoEnvironment, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->verbose) << "--quiet is still taken, and the last of the two wins";

    o = App::Parse({"--fullscreen", "--windowed"}, kNoEnvironment, error);
    ASSERT_TRUE(o) << error;
    EXPECT_FALSE(o->fullscreen) << "the last of the two wins";

    // These flags share one call because --frames and --screenshot are refused without --headless,
    // as rows of the next test show.
    o = App::Parse({"--headless", "--frames", "120", "--screenshot", "a.png", "--scene", "menu"}, kNoEnvironment,
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_TRUE(o->headless);
    EXPECT_EQ(o->frames, 120);
    EXPECT_EQ(o->screenshot, "a.png");
    EXPECT_EQ(o->scene, "menu");

    // --seconds gets a parse of its own: a headless run takes exactly one of --frames and
    // --seconds, and giving both is an error.
    o = App::Parse({"--headless", "--seconds", "2.5"}, kNoEnvironment, error);
    ASSERT_TRUE(o) << error;
    EXPECT_DOUBLE_EQ(o->seconds, 2.5);
}

TEST(AppCommandLine, AnythingWrongGetsOneMessage) {
    // One bad command line and the text its message must contain.
    struct Row {
        std::vector<std::string> args;
        // Looked for with find, so a fragment is enough: the row that gives both --frames and
        // --seconds stops at "--headless needs either".
        std::string says;
    };
    // Well-formed values can still be refused: "100x100" has the right shape but is too small, and
    // "nan" is something a floating-point parser would accept. The last row gives 5000 nines and
    // expects 120 of them followed by "...", so a huge argument cannot flood the message.
    const Row rows[] = {
        {{"--bogus"}, "unknown argument \"--bogus\""},
        {{"--size"}, "--size needs a value"},
        {{"--size", "big"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "100x100"}, "--size needs WIDTHxHEIGHT"},
        {{"--size", "1280x720x3"}, "--size needs WIDTHxHEIGHT"},
        {{"--headless"}, "--headless needs either --frames N or --seconds S"},
        {{"--headless", "--frames", "10", "--seconds", "1"}, "--headless needs either"},
        {{"--headless", "--frames", "0"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "-5"}, "--frames needs a whole number"},
        {{"--headless", "--frames", "1e3"}, "--frames needs a whole number"},
        {{"--headless", "--seconds", "0"}, "--seconds needs a number"},
        {{"--headless", "--seconds", "nan"}, "--seconds needs a number"},
        {{"--headless", "--fullscreen", "--frames", "1"}, "--headless runs without a window"},
        {{"--frames", "10"}, "go with --headless"},
        {{"--screenshot", "x.png"}, "go with --headless"},
        {{"--headless", "--frames", "1", "--screenshot", ""}, "--screenshot needs a file name"},
        {{"--scene", "table"}, "--scene needs start, menu, game, settings, statistics or keys"},
        {{"--data-dir", ""}, "--data-dir needs a folder name"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--rate-url", "mailto:someone@example.com"}, "--rate-url is not a well-formed http or https link"},
        {{"--push-app-id"}, "--push-app-id needs a value"},
        // a value shown in a message is escaped: it cannot break the line or paint the terminal
        {{"--bogus\ntarneeb: forged"}, "unknown argument \"--bogus\\x0Atarneeb: forged\""},
        {{"--scene", "\x1b[31mred"}, "not \"\\x1B[31mred\""},
        {{"--size", "1280x720\r"}, "not \"1280x720\\x0D\""},
        {{"--headless", "--frames", std::string(5000, '9')}, "not \"" + std::string(120, '9') + "...\""},
    };
    // Each row runs twice, through Parse for the wording of the message and through Main for the
    // status and for what reaches the two streams.
    for (const Row& row : rows) {
        std::string joined;
        for (const auto& a : row.args) joined += a + " ";
        SCOPED_TRACE(joined);
        // Fresh for each row, so that a message left by the row before cannot satisfy this one.
        std::string error;
        EXPECT_FALSE(App::Parse(row.args, kNoEnvironment, error));
        EXPECT_NE(error.find(row.says), std::string::npos) << error;

        std::ostringstream out, err;
        EXPECT_EQ(App::Main(row.args, kNoEnvironment, out, err), App::kBadArguments);
        EXPECT_EQ(out.str(), "");
        // Compares the whole stream: Main may add only the program's name and the newline to what
        // Parse reported, and anything else printed to it fails the row.
        EXPECT_EQ(err.str(), "tarneeb: " + error + "\n") << "one line";
    }
}

TEST(AppCommandLine, TheFlagsOverrideTheEnvironmentWhichOverridesTheDefaults) {
    // All three settings have a variable but only two get a flag below, so one parse shows both
    // the override and the fall-through to the environment.
    const auto environment = From({{"TARNEEB_RATE_URL", "https://env.example/rate"},
                                   {"TARNEEB_OTHER_GAME_URL", "https://env.example/other"},
                                   {"TARNEEB_PUSH_APP_ID", "from-env"}});
    std::string error;
    auto o = App::Parse({"--other-game-url", "https://flag.example/other", "--push-app-id", "from-flag"}, environment,
                        error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->settings.rateUrl, "https://env.example/rate");
    EXPECT_EQ(o->settings.otherGameUrl, "https://flag.example/other");
    EXPECT_EQ(o->settings.pushAppId, "from-flag");

    // An ssh link is refused when it is the value in force, as the Main call below shows. Here the
    // flag replaces it, so the variable must not be judged first; the other variable is still
    // read.
    o = App::Parse({"--rate-url", "https://flag.example/rate"},
                   From({{"TARNEEB_RATE_URL", "ssh://host"}, {"TARNEEB_PUSH_APP_ID", "from-env"}}), error);
    ASSERT_TRUE(o) << "a good flag wins over a bad variable: " << error;
    EXPECT_EQ(o->settings.rateUrl, "https://flag.example/rate");
    EXPECT_EQ(o->settings.pushAppId, "from-env");

    std::ostringstream out, err;
    // The same bad variable with no flag over it. The message must name the variable, since the
    // player typed no flag that could be blamed.
    EXPECT_EQ(App::Main({}, From({{"TARNEEB_RATE_URL", "ssh://host"}}), out, err), App::kBadArguments)
        << "a bad configured value stops the game before it opens a window";
    EXPECT_NE(err.str().find("TARNEEB_RATE_URL"), std::string::npos) << err.str();
    std::ostringstream helpOut, helpErr;
    // --help stands after a bad --size and beside a bad variable, so code that stopped at the
    // first error would never reach it.
    EXPECT_EQ(App::Main({"--size", "huge", "--help"}, From({{"TARNEEB_RATE_URL", "ssh://host"}}), helpOut, helpErr),
              App::kDone)
        << "--help helps whatever else is wrong";
    EXPECT_NE(helpOut.str().find("usage: tarneeb"), std::string::npos);
}

TEST(AppCommandLine, HelpListsTheFlagsAndTheSettings) {
    std::ostringstream out, err;
    // Help that was asked for goes to the output stream with the success status; the error stream
    // stays empty.
    EXPECT_EQ(App::Main({"--help"}, kNoEnvironment, out, err), App::kDone);
    EXPECT_EQ(err.str(), "");
    // Each word may stand anywhere in the text, so the layout of the help can change freely, but
    // dropping a flag or a variable fails. "statistics" is there as one of the names --scene
    // takes.
    for (const char* word : {"--windowed", "--fullscreen", "--size", "--headless", "--frames", "--seconds",
                             "--screenshot", "--scene", "--data-dir", "statistics", "--quiet", "--verbose", "--rate-url", "TARNEEB_RATE_URL", "--other-game-url",
                             "TARNEEB_OTHER_GAME_URL", "--push-app-id", "TARNEEB_PUSH_APP_ID"})
        EXPECT_NE(out.str().find(word), std::string::npos) << word;
}

// The whole program headless: the start scene for a second and a half, its last frame saved.
TEST(AppRun, HeadlessRunsTheStartSceneAndSavesItsLastFrame) {
    // Made before Main runs, so that the scene lines logged during the run are there to be counted
    // below.
    LogCapture logs;
    // The push service is one instance shared by the whole process. It is reset first so that the
    // id checked below comes from this run, and again afterwards so that the id does not leak into
    // another test.
    PushService::ResetForTests();
    const std::string shot = ::testing::TempDir() + "tarneeb_app_headless.png";
    // Removes a picture left by an earlier run, which would otherwise be opened below and pass in
    // place of one that was never written.
    std::remove(shot.c_str());
    std::ostringstream out, err;
    EXPECT_EQ(App::Main({"--headless", "--seconds", "1.5", "--screenshot", shot, "--push-app-id", "headless-test"},
                        kNoEnvironment, out, err),
              App::kDone)
        << err.str();
    EXPECT_EQ(err.str(), "");
    // Binary mode matters: the PNG signature holds both a CR LF pair and a lone LF, which a text
    // stream may translate on some platforms.
    std::ifstream png(shot, std::ios::binary);
    ASSERT_TRUE(png) << "no picture at " << shot;
    // Filled with zeros, so a file shorter than eight bytes leaves zeros behind and fails the
    // comparison.
    std::string head(8, '\0');
    png.read(head.data(), 8);
    EXPECT_EQ(head, "\x89PNG\r\n\x1a\n");
    // The position at the end of the file is its size in bytes.
    png.seekg(0, std::ios::end);
    EXPECT_GT(png.tellg(), 20000) << "a 1920 x 1080 picture of the start scene, not an empty one";
    EXPECT_EQ(logs.count("scene start"), 1);
    EXPECT_EQ(logs.count("scene menu"), 0) << "the menu comes after three seconds, not before";
    EXPECT_EQ(PushService::instance().appId(), "headless-test") << "the configured id reached the push start-up";
    PushService::ResetForTests();

    // A picture that cannot be written ends the run with status 1.
    std::ostringstream out2, err2;
    // The folder does not exist, so the run can play its two frames but cannot save the last one.
    // The message must name the path that failed.
    EXPECT_EQ(App::Main({"--headless", "--frames", "2", "--screenshot", "/nonexistent-dir/x.png"}, kNoEnvironment, out2,
                        err2),
              App::kCannotStart);
    EXPECT_NE(err2.str().find("/nonexistent-dir/x.png"), std::string::npos) << err2.str();
    PushService::ResetForTests();
}

// A headless picture has the asked size, with the table letterboxed into it as a window of that
// size shows it (640 x 360 is a phone's landscape screen); without --size, the table's own
// 1920 x 1080.
TEST(AppRun, AHeadlessPictureHasTheAskedSize) {
    struct Case {
        // Arguments added to the common ones; empty means that --size is not given at all.
        std::vector<std::string> size;
        int width, height;
        int bar;  ///< rows of black above and below the table
    };
    // The table is 16:9. At 800 pixels wide it is 800 * 9 / 16 = 450 rows high, which leaves 150
    // of the 600 rows, 75 above and 75 below. The other sizes are 16:9 themselves and get no bars.
    const Case cases[] = {
        {{}, 1920, 1080, 0},
        {{"--size", "640x360"}, 640, 360, 0},
        {{"--size", "800x600"}, 800, 600, 75},  // taller than the table
        {{"--size", "320x180"}, 320, 180, 0},   // the smallest
    };
    LogCapture logs;
    const std::string shot = ::testing::TempDir() + "tarneeb_app_headless_size.png";
    for (const Case& c : cases) {
        // The value follows the flag, so it is element 1; the empty case has to be tested first
        // because it has no such element.
        SCOPED_TRACE(c.size.empty() ? "no --size" : c.size[1]);
        PushService::ResetForTests();
        // All cases write to the same file name, so without this a case that saved nothing would
        // be judged on the picture of the case before.
        std::remove(shot.c_str());
        std::vector<std::string> args{"--headless", "--frames", "3", "--screenshot", shot};
        args.insert(args.end(), c.size.begin(), c.size.end());
        std::ostringstream out, err;
        ASSERT_EQ(App::Main(args, kNoEnvironment, out, err), App::kDone) << err.str();
        SDL_Surface* loaded = IMG_Load(shot.c_str());
        ASSERT_NE(loaded, nullptr) << "no picture at " << shot;
        // The format of a loaded surface depends on the file. Converting gives every pixel one
        // 32-bit value, which is what the check below reads. The result is a separate surface, so
        // the loaded one can be freed at once.
        SDL_Surface* picture = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
        SDL_FreeSurface(loaded);
        ASSERT_NE(picture, nullptr);
        EXPECT_EQ(picture->w, c.width);
        EXPECT_EQ(picture->h, c.height);
        // Rows are pitch bytes apart, which can be more than width * 4, so the row is found in
        // bytes before it is read as 32-bit pixels. Dark means red, green and blue each below 8,
        // which leaves room for slight deviations from pure black; alpha is ignored.
        const auto dark = [picture](int x, int y) {
            const auto* row = static_cast<const std::uint8_t*>(picture->pixels) + static_cast<std::ptrdiff_t>(y) * picture->pitch;
            const std::uint32_t argb = reinterpret_cast<const std::uint32_t*>(row)[x];
            return ((argb >> 16) & 0xFF) < 8 && ((argb >> 8) & 0xFF) < 8 && (argb & 0xFF) < 8;
        };
        // A wrong size is reported above without ending the test, so this keeps the checks from
        // reading pixels outside a smaller picture.
        if (picture->w == c.width && picture->h == c.height) {
            EXPECT_FALSE(dark(2, c.height / 2)) << "the start scene reaches the picture's left edge";
            EXPECT_FALSE(dark(c.width - 3, c.height / 2));
            if (c.bar > 0) {
                // With a bar of 75 the rows read are 37 and 600 - 37 = 563, about the middle of
                // each bar, and then row 79, four rows inside the table.
                EXPECT_TRUE(dark(c.width / 2, c.bar / 2)) << "a bar above the table";
                EXPECT_TRUE(dark(c.width / 2, c.height - c.bar / 2)) << "a bar below the table";
                EXPECT_FALSE(dark(c.width / 2, c.bar + 4)) << "the table starts below the bar";
            }
        }
        SDL_FreeSurface(picture);
    }
    PushService::ResetForTests();
}

// With no display and no driver chosen, SDL would open its offscreen window and the game would
// play on unseen: it says there is no display instead, and leaves SDL_VIDEODRIVER as it was.
TEST(AppRun, WithoutADisplayAndNoDriverChosenItSaysSo) {
    EnvOverride display("DISPLAY", "");
    // Taken out of the environment altogether: an unset variable reads as nullptr, an empty one as
    // "".
    unsetenv("DISPLAY");
    EnvOverride wayland("WAYLAND_DISPLAY", "");
    unsetenv("WAYLAND_DISPLAY");
    // nullptr stands for unset and "" for set but empty. The cast is needed because the elements
    // of a braced list in a range-for must all have the same type.
    for (const char* chosen : {static_cast<const char*>(nullptr), ""}) {
        SCOPED_TRACE(chosen ? "SDL_VIDEODRIVER empty" : "SDL_VIDEODRIVER unset");
        EnvOverride driver("SDL_VIDEODRIVER", "");
        if (!chosen) unsetenv("SDL_VIDEODRIVER");
        std::ostringstream out, err;
        EXPECT_EQ(App::Main({}, kNoEnvironment, out, err), App::kCannotStart);
        // rfind with position 0 can match only at the very start, so this is a test for a prefix.
        EXPECT_EQ(err.str().rfind("tarneeb: no display could be opened", 0), 0u) << err.str();
        EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
        // Read after Main returns: a variable that was empty must still be empty, and one that was
        // unset must not have been created.
        const char* after = std::getenv("SDL_VIDEODRIVER");
        if (chosen)
            EXPECT_STREQ(after, "");
        else
            EXPECT_EQ(after, nullptr) << after;
    }
}

TEST(AppRun, WithoutADisplayItSaysSoAndPointsToHeadless) {
    EnvOverride display("DISPLAY", ":12345");  // no such server
    // Unlike the test above, a driver is chosen here, so the failure comes from a named driver
    // that finds no server.
    EnvOverride driver("SDL_VIDEODRIVER", "x11");
    EnvOverride wayland("WAYLAND_DISPLAY", "no-such-wayland");
    std::ostringstream out, err;
    EXPECT_EQ(App::Main({}, kNoEnvironment, out, err), App::kCannotStart);
    EXPECT_EQ(err.str().rfind("tarneeb: ", 0), 0u) << err.str();
    EXPECT_NE(err.str().find("display"), std::string::npos) << err.str();
    EXPECT_NE(err.str().find("--headless"), std::string::npos) << err.str();
}

}  // namespace
