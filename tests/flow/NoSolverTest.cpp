// A machine without the double-dummy solver: before anything asks for it, this program names a
// library that does not exist in its place, so it runs as a machine without Debian's libdds0.
// The Expert level then says so in one line and its seats play Hard; nothing crashes.
#include "ai/AIAgentExpert.h"
#include "ai/AIAgentHard.h"
#include "ai/DoubleDummy.h"
#include "core/MenuGlobalData.h"
#include "flow/Enemy.h"
#include "tests/support/EngineFixture.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>

namespace {

const std::string kMissing = "libtarneeb-no-such-solver.so.0";
const bool kNamedMissing = DoubleDummy::UseLibraryForTest(kMissing);

class NoSolverTest : public EngineFixture {};

TEST_F(NoSolverTest, TheExpertLevelSaysSoOnceAndItsSeatsPlayHard) {
    ASSERT_TRUE(kNamedMissing);
    MenuGlobalData::difficaulty = 4;
    {
        Enemy one(1), two(2), three(3);
        for (Enemy* seat : {&one, &two, &three}) EXPECT_EQ(typeid(seat->Agent()), typeid(AIAgentHard));
    }
    MenuGlobalData::difficaulty = 0;
    MenuGlobalData::expertPartner = true;
    {
        Enemy partner(2);
        EXPECT_EQ(typeid(partner.Agent()), typeid(AIAgentHard));
    }
    MenuGlobalData::expertPartner = false;
    EXPECT_FALSE(AIAgentExpert::CanThink());

    ASSERT_EQ(logs.errors.size(), 1u);  // four Expert seats asked for, one line
    EXPECT_EQ(logs.errors[0].rfind("Expert: the double-dummy solver cannot be loaded (" + kMissing, 0), 0u)
        << logs.errors[0];
    EXPECT_NE(logs.errors[0].find("the Expert seats play Hard instead"), std::string::npos) << logs.errors[0];
}

TEST_F(NoSolverTest, SolvingThrowsTheLineOfWhyInsteadOfCrashing) {
    ASSERT_TRUE(kNamedMissing);
    const std::string why = DoubleDummy::Load();
    EXPECT_NE(why.find(kMissing), std::string::npos) << why;
    EXPECT_EQ(DoubleDummy::Load(), why);
    EXPECT_FALSE(DoubleDummy::UseLibraryForTest(DoubleDummy::LibraryName()));  // too late: asked already
    EXPECT_EQ(DoubleDummy::LibraryName(), kMissing);

    DoubleDummy::Position lastSet;
    int seat = 0;
    for (const int rank : {14, 2, 3, 4})
        lastSet.holdings[seat++][static_cast<int>(CardSigns::Clubs)] = static_cast<DoubleDummy::Holding>(1u << rank);
    auto thrown = [](auto call) {
        try {
            call();
        } catch (const std::runtime_error& e) {
            return std::string(e.what());
        }
        return std::string("nothing thrown");
    };
    EXPECT_EQ(thrown([&] { DoubleDummy::SolveTricks(lastSet); }), why);
    EXPECT_EQ(thrown([&] { DoubleDummy::SolveEveryCard(lastSet); }), why);
    EXPECT_EQ(thrown([] { DoubleDummy::Configure(2, 32); }), why);
}

}  // namespace
