// The bus: listener order, duplicates, depth-first re-entrant posts, removal by an equal
// listener, whether anyone listens, a fresh centre, the two errors, and the post in progress.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <typeinfo>
#include <vector>

#include "core/EnemyBidNotification.h"
#include "core/EnemyPlayNotification.h"
#include "core/NotificationCenter.h"
#include "tests/support/LogCapture.h"

namespace {

// Drives the process-wide notification centre with small listeners that append "name:kind" to this
// one shared list, so a test checks order, duplicates and stopped posts by comparing the list with
// the expected strings. The fixture empties the list and replaces the centre before its tests,
// which keeps them independent of each other. A listener can also post, remove itself or add
// others while it is being called, which is how the re-entrant cases are made. The last tests
// leave the bus aside and check what a record carries and which types it can be read as.
std::vector<std::string> calls;

struct Listener {
    std::string name;
    // TotalNotifications stands for "post nothing" here.
    NotificationType postsOnCall = NotificationType::TotalNotifications;
    bool removeSelf = false;
    int addOthers = 0;  ///< listeners to add on each call

    // The call is recorded before anything else happens, so a nested post's entries land after
    // this one and the list shows the true nesting. If the nested post throws, the removal and the
    // additions below it are not reached.
    void On(const Notification& note) {
        calls.push_back(name + ":" + NotificationTypeName(note.type));
        auto& bus = NotificationCenter::defaultCenter();
        if (postsOnCall != NotificationType::TotalNotifications) bus.postNotification(postsOnCall);
        if (removeSelf) bus.removeListener(me(), note.type);
        // The additions go to the kind being delivered and use Other, so a walk that wrongly ran
        // on into them would show up as "name:other" in the list.
        for (int i = 0; i < addOthers; ++i)
            bus.addListener(OnNotificationDelegate::of<&Listener::Other>(this), note.type);
    }
    void Other(const Notification&) { calls.push_back(name + ":other"); }
    // Builds a new delegate on each call; removal works because delegates compare by object and
    // method, not by identity.
    OnNotificationDelegate me() { return OnNotificationDelegate::of<&Listener::On>(this); }
};

class NotificationCenterTest : public ::testing::Test {
protected:
    NotificationCenterTest() {
        calls.clear();
        // The centre outlives a test but a, b and c do not, so listeners left registered must be
        // gone before the next post.
        NotificationCenter::defaultCenter().clearAllListeners();
    }
    // Asks for the centre each time, because clearAllListeners puts another one in its place and a
    // kept reference would still name the old one.
    NotificationCenter& bus() { return NotificationCenter::defaultCenter(); }
    Listener a{"a"}, b{"b"}, c{"c"};
};

TEST_F(NotificationCenterTest, ListenersAreCalledInTheOrderAddedAndDuplicatesTwice) {
    bus().addListener(a.me(), NotificationType::OnBid);
    bus().addListener(b.me(), NotificationType::OnBid);
    bus().addListener(a.me(), NotificationType::OnBid);
    bus().postNotification(NotificationType::OnBid);
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnBid", "b:OnBid", "a:OnBid"}));

    calls.clear();
    // Only the first match goes: a, b, a becomes b, a. Dropping the last match would leave a, b,
    // and dropping both would leave b alone.
    bus().removeListener(a.me(), NotificationType::OnBid);  // an equal delegate, built anew
    bus().postNotification(NotificationType::OnBid);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:OnBid", "a:OnBid"}));
}

TEST_F(NotificationCenterTest, ListenersAreEqualOnlyForTheSameObjectAndMethod) {
    EXPECT_EQ(a.me(), a.me());
    EXPECT_FALSE(a.me() == b.me());
    EXPECT_FALSE(a.me() == OnNotificationDelegate::of<&Listener::Other>(&a));
    bus().addListener(a.me(), NotificationType::OnBid);
    // Neither removal finds a match, the first because the method differs, the second because that
    // kind has no list. Both must pass quietly and leave the count at 1.
    bus().removeListener(OnNotificationDelegate::of<&Listener::Other>(&a), NotificationType::OnBid);
    bus().removeListener(b.me(), NotificationType::OnSetDone);  // a kind without a list
    EXPECT_EQ(bus().listenerCount(NotificationType::OnBid), 1u);
}

// Three different listeners show that the gap is closed by shifting: filling it with the last
// entry would call c before b.
TEST_F(NotificationCenterTest, RemovingTheFirstOfThreeKeepsTheOthersInOrder) {
    for (Listener* l : {&a, &b, &c}) bus().addListener(l->me(), NotificationType::OnSetDone);
    bus().removeListener(a.me(), NotificationType::OnSetDone);
    bus().postNotification(NotificationType::OnSetDone);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:OnSetDone", "c:OnSetDone"}));
}

TEST_F(NotificationCenterTest, APostInsideAListenerIsDeliveredDepthFirst) {
    a.postsOnCall = NotificationType::OnStartPlaying;
    bus().addListener(a.me(), NotificationType::OnSetDone);
    bus().addListener(b.me(), NotificationType::OnSetDone);
    bus().addListener(c.me(), NotificationType::OnStartPlaying);
    bus().addListener(b.me(), NotificationType::OnStartPlaying);
    bus().postNotification(NotificationType::OnSetDone);
    // The post made by a runs through its whole list, c then b, before the outer walk goes on to
    // b. Queued delivery would put b:OnSetDone second.
    EXPECT_EQ(calls, (std::vector<std::string>{"a:OnSetDone", "c:OnStartPlaying", "b:OnStartPlaying", "b:OnSetDone"}));
}

TEST_F(NotificationCenterTest, AListLeftEmptyIsGoneAndALaterAddStartsANewOne) {
    EXPECT_FALSE(bus().hasListeners(NotificationType::OnBid));
    bus().addListener(a.me(), NotificationType::OnBid);
    EXPECT_TRUE(bus().hasListeners(NotificationType::OnBid));
    bus().removeListener(a.me(), NotificationType::OnBid);
    EXPECT_FALSE(bus().hasListeners(NotificationType::OnBid));
    // Posting a kind nobody listens to is no error and calls no one.
    bus().postNotification(NotificationType::OnBid);
    EXPECT_TRUE(calls.empty());
    bus().addListener(b.me(), NotificationType::OnBid);
    bus().postNotification(NotificationType::OnBid);
    EXPECT_EQ(calls, (std::vector<std::string>{"b:OnBid"}));
}

TEST_F(NotificationCenterTest, ClearAllListenersYieldsAFreshCentre) {
    NotificationCenter* before = &bus();
    bus().addListener(a.me(), NotificationType::OnBid);
    bus().clearAllListeners();
    NotificationCenter* after = &bus();
    EXPECT_NE(before, after);
    after->postNotification(NotificationType::OnBid);
    EXPECT_TRUE(calls.empty());
    // Reads the replaced centre through the old pointer, so the test depends on clearAllListeners
    // keeping that object alive.
    EXPECT_EQ(before->listenerCount(NotificationType::OnBid), 1u) << "the old lists are left as they were";
}

TEST_F(NotificationCenterTest, ASecondCentreIsReportedAndNotUsed) {
    LogCapture logs;
    NotificationCenter* first = &bus();
    {
        // The inner block ends this centre's life before the last check, so both its construction
        // and its destruction are shown to leave the live one alone.
        NotificationCenter second;
        EXPECT_EQ(logs.count("NotificationCenter instance is not null"), 1);
        EXPECT_EQ(&bus(), first);
    }
    EXPECT_EQ(&bus(), first) << "destroying the unused centre leaves the live one in place";
}

TEST_F(NotificationCenterTest, KindsOutsideTheTableAreRejected) {
    // Each of the five calls has to check the kind itself; the two queries throw as well, rather
    // than answer 0 or false.
    for (int kind : {-1, 24, 99}) {
        const auto type = static_cast<NotificationType>(kind);
        EXPECT_THROW(bus().addListener(a.me(), type), NotificationError) << kind;
        EXPECT_THROW(bus().removeListener(a.me(), type), NotificationError) << kind;
        EXPECT_THROW(bus().postNotification(type), NotificationError) << kind;
        EXPECT_THROW(static_cast<void>(bus().listenerCount(type)), NotificationError) << kind;
        EXPECT_THROW(static_cast<void>(bus().hasListeners(type)), NotificationError) << kind;
    }
}

TEST_F(NotificationCenterTest, ChangingTheListDuringItsWalkStopsTheWalkWithAnError) {
    // The walk must not read the list after it changed: the last two cases empty it and move it
    // elsewhere in memory, which the sanitizers' build reports if the walk looks again.
    struct Case {
        const char* what;
        bool removeSelf;
        int addOthers;
        bool alone;  ///< the changer is the list's only listener
        std::vector<std::string> called;
        // The change itself stays although the post fails: from a, changer, b, removing one leaves
        // 2, adding one gives 4, adding 64 gives 67; the lone changer leaves 0.
        std::size_t listenersAfter;
    };
    // The changer sits between a and b, so the missing b shows that the walk stopped right after
    // the change.
    const std::vector<std::string> both{"a:OnCardThrow", "changer:OnCardThrow"};
    for (const Case& k : {Case{"removes itself", true, 0, false, both, 2},
                          Case{"adds a listener", false, 1, false, both, 4},
                          Case{"removes itself, the only one", true, 0, true, {"changer:OnCardThrow"}, 0},
                          Case{"adds enough listeners to move the list", false, 64, false, both, 67}}) {
        SCOPED_TRACE(k.what);
        bus().clearAllListeners();
        calls.clear();
        // Lives for one case only, which is why the centre is cleared again at the end of the loop
        // body.
        Listener changer{"changer"};
        changer.removeSelf = k.removeSelf;
        changer.addOthers = k.addOthers;
        if (!k.alone) bus().addListener(a.me(), NotificationType::OnCardThrow);
        bus().addListener(changer.me(), NotificationType::OnCardThrow);
        if (!k.alone) bus().addListener(b.me(), NotificationType::OnCardThrow);
        try {
            bus().postNotification(NotificationType::OnCardThrow);
            // Reached only if the post returns normally. The lone changer must cause the error
            // too, though no listener is left to call.
            ADD_FAILURE() << "no error";
        } catch (const NotificationError& e) {
            EXPECT_NE(std::string(e.what()).find("OnCardThrow"), std::string::npos);
        }
        EXPECT_EQ(calls, k.called);
        EXPECT_EQ(bus().listenerCount(NotificationType::OnCardThrow), k.listenersAfter);
        bus().clearAllListeners();
    }
}

TEST_F(NotificationCenterTest, AListenersOwnErrorReachesThePosterAndStopsThePost) {
    struct Thrower {
        void On(const Notification&) { throw std::runtime_error("bad card"); }
    } thrower;
    // Registered ahead of b, so an empty call list proves that b was never reached.
    bus().addListener(OnNotificationDelegate::of<&Thrower::On>(&thrower), NotificationType::OnBid);
    bus().addListener(b.me(), NotificationType::OnBid);
    EXPECT_THROW(bus().postNotification(NotificationType::OnBid), std::runtime_error);
    EXPECT_TRUE(calls.empty());
}

TEST_F(NotificationCenterTest, ThePostInProgressIsTheRecordTheListenerWasGivenAndTheOuterOneAfterANestedPost) {
    // A listener keeps the record it is given by sharing it from the bus: inside a nested post
    // that is the inner record, back in the outer listener the outer one again, also after the
    // inner post was stopped by an error; outside any post there is none.
    struct Keeper {
        std::vector<NotificationPtr> kept;
        std::vector<bool> same;
        bool nestAndThrow = false;
        void On(const Notification& note) {
            auto& bus = NotificationCenter::defaultCenter();
            // posting() is null outside a post and otherwise points to the shared record;
            // comparing addresses shows it is the very record passed in, not a copy.
            same.push_back(bus.posting() && bus.posting()->get() == &note);
            // Only OnBid posts again, so the nested OnSetDone call ends the recursion. The error
            // is caught here to let the outer listener carry on and check the bus afterwards.
            if (note.type == NotificationType::OnBid) {
                try {
                    bus.postNotification(MakeNote(NotificationType::OnSetDone, 7));
                } catch (const std::runtime_error&) {
                }
            }
            // The same question after the nested post: it fails in the outer call if the bus does
            // not go back to the outer record, whether the inner post returned or threw.
            same.push_back(bus.posting() && bus.posting()->get() == &note);
            kept.push_back(*bus.posting());
            // Throws only after recording, so both rounds expect the same contents in same and
            // kept.
            if (note.type == NotificationType::OnSetDone && nestAndThrow) throw std::runtime_error("lost card");
        }
    };
    for (const bool nestAndThrow : {false, true}) {
        SCOPED_TRACE(nestAndThrow ? "the inner post stopped by an error" : "the inner post done");
        bus().clearAllListeners();
        Keeper keeper{{}, {}, nestAndThrow};
        bus().addListener(OnNotificationDelegate::of<&Keeper::On>(&keeper), NotificationType::OnBid);
        bus().addListener(OnNotificationDelegate::of<&Keeper::On>(&keeper), NotificationType::OnSetDone);
        EXPECT_EQ(bus().posting(), nullptr);
        const NotificationPtr outer = MakeNote(NotificationType::OnBid, 3);
        bus().postNotification(outer);
        EXPECT_EQ(bus().posting(), nullptr);
        // In order: outer before nesting, inner twice, outer after nesting.
        EXPECT_EQ(keeper.same, (std::vector<bool>{true, true, true, true}));
        ASSERT_EQ(keeper.kept.size(), 2u);
        // The inner call finishes first, so its record is kept at index 0 and the outer one at
        // index 1.
        EXPECT_EQ(keeper.kept[0]->intInfo(), 7) << "the inner record, kept while it was posted";
        EXPECT_EQ(keeper.kept[1], outer);
        // A share still held by the bus after the post would make this 3.
        EXPECT_EQ(outer.use_count(), 2) << "the kept share and the poster's";
    }
}

TEST(NotificationPayload, CarriesNumbersSuitsAndObjectHandles) {
    const auto seat = MakeNote(NotificationType::OnSetDone, 2);
    EXPECT_EQ(seat->intInfo(), 2);
    // A record made with a number reports NoSign as its suit.
    EXPECT_EQ(seat->signInfo(), CardSigns::NoSign);
    const auto suit = MakeNote(NotificationType::OnInputThrow, CardSigns::Clubs);
    EXPECT_EQ(suit->signInfo(), CardSigns::Clubs);
    EXPECT_FALSE(MakeNote(NotificationType::OnBid)->hasUserInfo());
}

TEST(NotificationPayload, ARecordReadsAsItsOwnTypeAndItsBaseAndNeverAsAnother) {
    const NotificationPtr bid = MakeNote<EnemyBidNotification>(NotificationType::OnSceneShowBid, 9, 3);
    EXPECT_EQ(bid->as<EnemyBidNotification>().enemyBid, 9);
    EXPECT_EQ(bid->as<EnemyBidNotification>().enemyNumber, 3);
    EXPECT_EQ(bid->as<Notification>().type, NotificationType::OnSceneShowBid);
    // Reading a record as its base gives the same object, not a copy.
    EXPECT_EQ(&bid->as<Notification>(), bid.get());
    EXPECT_THROW((void)bid->as<EnemyPlayNotification>(), std::bad_cast);
    const NotificationPtr plain = MakeNote(NotificationType::OnBid, 7);
    // The check works downwards too: a plain record cannot be read as a derived type it was not
    // made as.
    EXPECT_THROW((void)plain->as<EnemyBidNotification>(), std::bad_cast);
    EXPECT_EQ(plain->as<Notification>().intInfo(), 7);
}

}  // namespace
