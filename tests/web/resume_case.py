"""The browser keeps the game in progress: two cards into a round, at the human's turn, the page is
loaded again (as a phone's browser does when it drops a page in the background); the main menu
then offers "continue", and continue brings back the same table: the same hand, the same cards on
the table, the same set and scores, and the human's turn again. The human then plays on."""

import time


def case_resume(args, url, h):
    """`h` is the browser test's module (its Player, phones and log)."""
    phone = h.new_phone(args, h.LANDSCAPE)
    try:
        phone.open(url)
        player = h.Player(phone, args.shots, args.stall)
        player.through_menus(pictures=False)
        played = 0
        while True:
            p = player.wait_for(lambda q: q["human"] != "" or q["phase"] in ("banner", "gameover"),
                                "the human's turn")
            if p["phase"] in ("banner", "gameover"):
                raise h.TestFailure("the round ended before the human played two cards")
            if p["human"] == "bid":
                p = player.settled(lambda q: q["human"] == "bid", "the bid buttons")
                bid = player.choose_bid(p, False)
                player.press(bid, p)
                player.wait_for(lambda q: q["human"] != "bid", "the bid %s taken" % bid)
            elif p["human"] == "trump":
                p = player.settled(lambda q: q["human"] == "trump", "the suit buttons")
                player.press(player.choose_trump(p), p)
                player.wait_for(lambda q: q["trump"] != "", "the trump named")
            elif p["human"] == "play":
                p = player.settled(lambda q: q["human"] == "play", "the hand lit")
                if played == 2:
                    break
                player.play_card(p, by_drag=False)
                played += 1

        # The human's turn with two cards played: let the last decision reach the page's storage.
        def writes():
            return phone.js("return window.tarneebStorageWrites || 0")
        quiet_since, seen = time.monotonic(), writes()
        while time.monotonic() - quiet_since < 1.0:
            time.sleep(0.1)
            now = writes()
            if now != seen:
                quiet_since, seen = time.monotonic(), now
        if seen == 0:
            raise h.TestFailure("the game in progress was never written to the page's storage")
        before = player.settled(lambda q: q["human"] == "play", "the hand lit")
        player.shot("resume-before")
        hand = [c["card"] for c in before["hand"]]
        h.log("  at the human's turn, set %d with %d cards down, hand %s"
              % (before["set"], before["cardsDown"], " ".join(hand)))

        phone.driver.get(url + "?scene=menu")
        p = player.menu_at_rest("MainMenu", "Continue")
        player.press("Continue", p)
        after = player.settled(lambda q: q["scene"] == "game" and q["human"] == "play", "the resumed human's turn")
        player.shot("resume-after")
        for what in ("set", "cardsDown", "trump", "highestBid", "scores", "declarer"):
            if after.get(what) != before.get(what):
                raise h.TestFailure("after continue the table's %s is %r, not %r as before"
                                    % (what, after.get(what), before.get(what)))
        again = [c["card"] for c in after["hand"]]
        if again != hand:
            raise h.TestFailure("after continue the hand is %s, not %s" % (" ".join(again), " ".join(hand)))
        h.log("  after the page was loaded again, continue brought back the same hand, set and scores")
        player.play_card(after, by_drag=False)
        player.wait_for(lambda q: len(q["hand"]) == len(hand) - 1, "the resumed game playing on")
        phone.check_console()
    finally:
        h.close_phone(phone, args, "resume")
