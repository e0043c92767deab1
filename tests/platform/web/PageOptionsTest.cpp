// What the page's address asks of the game: the scene to open and the test-only clock factor,
// with every value outside the allowed ones refused (the default stands, one line says why).
#include <gtest/gtest.h>

#include <string>

#include "platform/web/PageOptions.h"

namespace {

TEST(PageOptionsTest, TakesTheSceneAndTheClockAndRefusesEverythingElse) {
    struct Row {
        const char* query;
        const char* scene;
        int clock;
        std::size_t refused;
    };
    const Row rows[] = {
        {"", "start", 1, 0},
        {"?", "start", 1, 0},
        {"?scene=game&clock=20", "game", 20, 0},
        {"scene=menu", "menu", 1, 0},
        {"?clock=1", "start", 1, 0},
        {"?clock=50", "start", 50, 0},
        {"?clock=0", "start", 1, 1},
        {"?clock=51", "start", 1, 1},
        {"?clock=-3", "start", 1, 1},
        {"?clock=2.5", "start", 1, 1},
        {"?clock=007", "start", 1, 1},
        {"?clock=", "start", 1, 1},
        {"?clock", "start", 1, 1},
        {"?scene=../../etc", "start", 1, 1},
        {"?scene=Game", "start", 1, 1},
        {"?scene=menu&scene=game", "game", 1, 0},          // the last of a name counts
        {"?%73cene=m%65nu&cl%6Fck=%33", "menu", 3, 0},      // escapes decoded
        {"?scene=game%", "start", 1, 1},                    // a broken escape stays as it is
        {"?other=1&scene=game&x", "game", 1, 0},            // other names are left alone
        {"?scene=start+&clock=4", "start", 4, 1},           // '+' is a space
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.query);
        const PageOptions o = PageOptions::FromQuery(row.query);
        EXPECT_EQ(o.scene, row.scene);
        EXPECT_EQ(o.clock, row.clock);
        EXPECT_EQ(o.refused.size(), row.refused);
    }
}

TEST(PageOptionsTest, ARefusedValueIsShownPrintableAndShort) {
    const PageOptions o = PageOptions::FromQuery("?scene=%0Aevil%1B[2J" + std::string(100, 'x'));
    ASSERT_EQ(o.refused.size(), 1u);
    const std::string& line = o.refused.front();
    for (const char c : line) EXPECT_TRUE(c >= 0x20 && c < 0x7F) << int(c);
    EXPECT_LT(line.size(), 120u);
    EXPECT_NE(line.find("..."), std::string::npos);
}

}  // namespace
