#!/usr/bin/python3
"""The game in a phone's browser, played by touch: serves build/web/, opens it in headless
chromium emulating a phone held in landscape (844 x 390 CSS pixels, three device pixels to one,
touch events), and plays as a person does, reading the page through the game's probe
(tarneeb_probe): the start scene, the menus, a whole round (the bid, the trump when the bid is
won, thirteen cards by drags and taps) and the score banner; then a whole game to the game-over
banner with the game clock sped up (?clock=K); then the page held upright (the turn-your-phone
screen, the game clock standing still) and the tab in the background (no frame drawn).

It fails on any error in the browser's console, on a stall (the game's state not moving for
--stall seconds while it is not waiting on the player), and on a blank page. Pictures of the
moments worth seeing go into the folder given by --shots.

    /usr/bin/python3 tests/web/browser_test.py [--web-dir build/web] [--shots build/web-test-shots]
"""

import argparse
import json
import os
import sys
import threading
import time
from concurrent.futures import ThreadPoolExecutor

sys.dont_write_bytecode = True  # nothing written beside the sources
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from webpage import PageServer, Phone, TestFailure  # noqa: E402
from storage_case import case_storage  # noqa: E402
from resume_case import case_resume  # noqa: E402

LANDSCAPE = (844, 390)
PORTRAIT = (390, 844)
RATIO = 3
SUITS = {"h": "HeartsButton", "d": "DiamondsButton", "s": "SpadesButton", "c": "ClubsButton"}


_out = threading.local()


def log(line):
    """A line of the running case's report (kept until the case ends, as cases run side by side)."""
    lines = getattr(_out, "lines", None)
    if lines is None:
        print(line, flush=True)
    else:
        lines.append(line)


class Player:
    """Plays the page through the probe: looks, waits for the game, taps and drags where the
    probe says a control or a card is."""

    def __init__(self, phone, shots, stall):
        self.phone = phone
        self.shots = shots
        self.stall = stall
        self.last = None
        self.shot_names = []

    # ---- looking
    def look(self):
        self.phone.check_console()
        p = self.phone.probe()
        if p is not None:
            self.last = p
        return p

    @staticmethod
    def progress(p):
        """What changes whenever the game moves on (the game clock aside: a table that waits on
        nobody draws nothing and its clock may sleep)."""
        if p is None:
            return None
        hand = tuple((c["card"], c["playable"], c["raised"], c["atRest"]) for c in p["hand"])
        buttons = tuple((b["name"], tuple(b["rect"])) for b in p["buttons"])
        return (p["scene"], p["phase"], p.get("menu"), p.get("menuAtRest"), p["human"], p["turn"], p["set"],
                p["cardsDown"], p["trump"], p["highestBid"], json.dumps(p["scores"]), hand, buttons)

    def wait_for(self, predicate, what, timeout=120):
        """Looks until `predicate` holds of the probe. Fails when the game's state stands still
        for `stall` seconds meanwhile, or after `timeout` seconds."""
        start = moved = time.monotonic()
        seen = None
        while True:
            p = self.look()
            if p is not None and predicate(p):
                return p
            now = time.monotonic()
            sign = self.progress(p)
            if sign != seen:
                seen, moved = sign, now
            elif now - moved > self.stall:
                raise TestFailure("stall: the game stood still for %.0f s waiting for %s; last probe: %s"
                                  % (now - moved, what, json.dumps(self.last)))
            if now - start > timeout:
                raise TestFailure("no %s within %.0f s; last probe: %s" % (what, timeout, json.dumps(self.last)))
            time.sleep(0.03)

    def settled(self, predicate, what):
        """Waits for `predicate`, then until the controls and cards stand still (menus slide in,
        the bid buttons grow): the same in two looks a few frames apart."""
        p = self.wait_for(predicate, what)
        for _ in range(100):
            time.sleep(0.06)
            q = self.look()
            if q is not None and predicate(q) and q["buttons"] == p["buttons"] and q["hand"] == p["hand"]:
                return q
            p = q if q is not None else p
        raise TestFailure("%s never stood still; last probe: %s" % (what, json.dumps(self.last)))

    # ---- acting
    @staticmethod
    def control(p, name):
        for b in p["buttons"]:
            if b["name"] == name:
                return b
        return None

    def press(self, name, p=None):
        """Taps the control named `name` where the probe says a tap reaches it."""
        p = p or self.settled(lambda q: self.control(q, name) is not None, "the control " + name)
        b = self.control(p, name)
        x, y = self.phone.css_point(p, b["tap"])
        self.phone.tap(x, y)

    def shot(self, name, covered=0.97):
        path = os.path.join(self.shots, name + ".png")
        self.phone.screenshot(path)
        self.phone.check_not_blank(name, covered)
        self.shot_names.append(name)
        log("  picture: " + path)

    # ---- the start scene and the menus
    def menu_at_rest(self, menu, control):
        return self.settled(lambda q: q["phase"] == "menu" and q.get("menu") == menu and q["menuAtRest"]
                            and not q["dialog"] and self.control(q, control) is not None, "the menu " + menu)

    def back_keys(self):
        """On the place menu Escape goes back to the main menu; there the browser's back gesture
        opens the exit dialog, whose "no" closes it."""
        self.press("New", self.menu_at_rest("MainMenu", "New"))
        self.menu_at_rest("PlaceMenu", "Place1")
        self.phone.key("Escape")
        self.menu_at_rest("MainMenu", "New")
        self.phone.js("history.back()")
        p = self.settled(lambda q: q.get("dialog") is True and self.control(q, "ExitCancel") is not None,
                         "the exit dialog after the back gesture")
        self.press("ExitCancel", p)

    def through_menus(self, avatar="Driod", level="Easy", pictures=True, back_keys=False):
        """From the start scene (which a sped-up clock may have passed already) through the four
        menus to the table; with `back_keys`, a detour by the back key and gesture first."""
        p = self.wait_for(lambda q: q["scene"] in ("start", "menu"), "the start scene")
        if p["scene"] == "start":
            if pictures:
                time.sleep(0.3)
                self.shot("start")
            x, y = self.phone.css_point(p, (p["screen"]["width"] / 2, p["screen"]["height"] / 2))
            self.phone.tap(x, y)
        elif pictures:
            raise TestFailure("the start scene was never on show")
        if back_keys:
            self.back_keys()
        for menu, choice in (("MainMenu", "New"), ("PlaceMenu", "Place1"), ("AvatarMenu", avatar),
                             ("DifficaultyMenu", level)):
            p = self.menu_at_rest(menu, choice)
            if pictures and menu == "MainMenu" and "menu" not in self.shot_names:
                self.shot("menu")
            self.press(choice, p)
        self.wait_for(lambda q: q["scene"] == "game", "the table")

    # ---- the table
    @staticmethod
    def choose_bid(p, eager):
        names = [b["name"] for b in p["buttons"] if b["name"].startswith("Bid")]
        if eager and "Bid13" in names:
            return "Bid13"
        if "BidPass" in names:
            return "BidPass"
        offered = sorted((int(n[3:]) for n in names if n[3:].isdigit()))
        return "Bid%d" % offered[0]

    @staticmethod
    def choose_trump(p):
        count = {}
        for c in p["hand"]:
            count[c["card"][0]] = count.get(c["card"][0], 0) + 1
        return SUITS[max(sorted(count), key=lambda s: count[s])]

    def again_until(self, gesture, done, what, tries=3, patience=3.0):
        """Makes `gesture` (given the latest probe) until `done` holds of the probe. A gesture the
        game did not take is made again, up to `tries` times, as a person taps again: on this busy
        machine a finger may stay down past a tap's half second of game clock now and then."""
        p = self.look()
        for attempt in range(1, tries + 1):
            gesture(p)
            try:
                return self.wait_for(done, what, timeout=patience)
            except TestFailure:
                if attempt == tries:
                    raise
            log("  %s: not seen after the gesture (the last tap's finger was down %.0f ms), so once more"
                % (what, self.phone.last_tap_seconds * 1000))
            p = self.look()

    @staticmethod
    def card_in(p, name):
        return next((c for c in p["hand"] if c["card"] == name), None)

    def play_card(self, p, by_drag, choice="first"):
        """Plays a lit card: the first in the hand, the lowest or the highest; by a drag past the
        line, or by a tap that raises it and a second that plays it."""
        lit = [c for c in p["hand"] if c["playable"] and "tap" in c]
        if not lit:
            raise TestFailure("the human is to play but no lit card can be touched: %s" % json.dumps(p["hand"]))
        name = (lit[0] if choice == "first" else (min if choice == "lowest" else max)(
            lit, key=lambda c: int(c["card"][1:])))["card"]
        gone = lambda q: self.card_in(q, name) is None  # noqa: E731
        if by_drag:
            def drag(q):
                card = self.card_in(q, name)
                if card is None or "tap" not in card:
                    return
                # Up past the throw line: the card's middle a third of a card's height beyond it.
                rect = card["rect"]
                middle = rect[1] + rect[3] / 2
                to = card["tap"][1] - (middle - card["lineY"]) - rect[3] / 3
                x, y = self.phone.css_point(q, card["tap"])
                _, y1 = self.phone.css_point(q, (card["tap"][0], to))
                self.phone.drag(x, y, x, y1)
            self.again_until(drag, gone, "the card %s played" % name)
            return name

        def tap_if(raised):
            def tap(q):
                card = self.card_in(q, name)
                if card is not None and "tap" in card and card["raised"] == raised and card["atRest"]:
                    self.phone.tap(*self.phone.css_point(q, card["tap"]))
            return tap
        up = lambda q: gone(q) or (self.card_in(q, name)["raised"] and self.card_in(q, name)["atRest"])  # noqa: E731
        self.again_until(tap_if(False), up, "the card %s raised" % name)  # the first tap raises it
        self.again_until(tap_if(True), gone, "the card %s played" % name)  # the second plays it
        return name

    def play_round(self, eager_bid, drags, shots=False, choice="first"):
        """Plays the human's seat until the round's score banner is up; returns its probe."""
        played = 0
        while True:
            p = self.wait_for(lambda q: q["human"] != "" or q["phase"] in ("banner", "gameover"),
                              "the human's turn or the score banner")
            if p["phase"] in ("banner", "gameover"):
                p = self.settled(lambda q: self.control(q, "NextRound") is not None or q["phase"] == "gameover",
                                 "the score banner")
                if shots:
                    self.shot("banner")
                return p
            if p["human"] == "bid":
                p = self.settled(lambda q: q["human"] == "bid", "the bid buttons")
                if shots and "bidding" not in self.shot_names:
                    self.shot("bidding")
                bid = self.choose_bid(p, eager_bid)
                self.press(bid, p)
                self.wait_for(lambda q: q["human"] != "bid", "the bid %s taken" % bid)
            elif p["human"] == "trump":
                p = self.settled(lambda q: q["human"] == "trump", "the suit buttons")
                if shots:
                    self.shot("trump")
                suit = self.choose_trump(p)
                self.press(suit, p)
                self.wait_for(lambda q: q["trump"] != "", "the trump named")
            elif p["human"] == "play":
                p = self.settled(lambda q: q["human"] == "play", "the hand lit")
                self.play_card(p, by_drag=played < drags, choice=choice)
                played += 1
                if shots and "set" not in self.shot_names:
                    # A set on the table: the human's card with the three others before it goes.
                    q = self.wait_for(lambda r: r["cardsDown"] == 3 or r["set"] != p["set"] or r["human"] != "",
                                      "the set played on")
                    if q["cardsDown"] == 3:
                        self.shot("set")


# ---------------------------------------------------------------- the cases

def new_phone(args, size):
    phone = Phone(args.chromium, args.driver)
    phone.hold(*size, ratio=RATIO)
    return phone


def close_phone(phone, args, case):
    """Closes the browser; after a failure, first keeps a picture of what the page showed."""
    if sys.exc_info()[0] is not None:
        try:
            path = os.path.join(args.shots, "failed-%s.png" % case)
            phone.screenshot(path)
            log("  picture of the failure: " + path)
        except Exception:  # the browser is gone
            pass
    phone.close()


def check_first_frame(phone):
    ms = phone.js("return window.tarneebFirstFrameMs === undefined ? -1 : window.tarneebFirstFrameMs")
    log("  first frame at %.0f ms after the page began loading" % ms if ms and ms >= 0 else "  first frame: unknown")


def case_round(args, url):
    """Landscape: the start scene, the menus (and the back key and gesture there), a whole round
    by touch, the score banner."""
    phone = new_phone(args, LANDSCAPE)
    try:
        phone.open(url)
        player = Player(phone, args.shots, args.stall)
        if args.break_check == "console":
            phone.js("console.error('tarneeb web test: an error put in on purpose')")
        if args.break_check == "blank":
            phone.js("var c = document.querySelector('canvas'); c.style.visibility = 'hidden';")
        if args.break_check == "stall":
            # Touches land nowhere: the canvas no longer hears them.
            phone.js("document.querySelector('canvas').style.pointerEvents = 'none';")
        player.through_menus(back_keys=True)
        check_first_frame(phone)
        p = player.play_round(eager_bid=True, drags=3, shots=True)
        if p["phase"] != "banner":
            raise TestFailure("the round ended in %s, not on the score banner" % p["phase"])
        if p["scores"]["usRound"] + p["scores"]["themRound"] != 13:
            raise TestFailure("the round's sets do not add up to 13: %s" % p["scores"])
        if p["declarer"] != -1 and p["declarer"] != 0:
            raise TestFailure("the human bid 13 but seat %d declared" % p["declarer"])
        player.press("NextRound", p)
        player.wait_for(lambda q: q["phase"] in ("dealing", "bidding"), "the next round's deal")
        phone.check_console()
    finally:
        close_phone(phone, args, "round")


def case_game(args, url):
    """Landscape with the game clock sped up: a whole game to the game-over banner."""
    phone = new_phone(args, LANDSCAPE)
    try:
        phone.open(url + "?clock=%d" % args.clock)
        player = Player(phone, args.shots, args.stall)
        player.through_menus(avatar="Boy", level="Easy", pictures=False)
        rounds = 0
        while True:
            # Every card by a drag: a tap must end within half a second of the game clock, and at
            # this speed-up two frames are longer than that. The human bids 13 and names the trump
            # each round, then plays its lowest card: the other side takes most sets and the game
            # is over in a few rounds.
            p = player.play_round(eager_bid=True, drags=13, choice="lowest")
            rounds += 1
            if p["phase"] == "gameover" or p["scores"]["gameOver"]:
                break
            player.press("NextRound", p)
            player.wait_for(lambda q: q["phase"] not in ("banner",), "the next round")
        if p["phase"] != "gameover":
            player.press("NextRound", p)
        p = player.settled(lambda q: q["phase"] == "gameover" and player.control(q, "Restart") is not None,
                           "the game-over banner")
        player.shot("gameover")
        scores = p["scores"]
        if not (scores["gameOver"] and max(scores["us"], scores["them"]) > 50):
            raise TestFailure("game over without a side past 50: %s" % scores)
        log("  %d rounds, us %d them %d" % (rounds, scores["us"], scores["them"]))
        player.press("Exit", p)
        player.wait_for(lambda q: q["scene"] == "menu", "the menu after the game")
        phone.check_console()
    finally:
        close_phone(phone, args, "game")


def clock_stands(phone, player, seconds=2.0):
    """Whether neither the game clock nor the frames drawn move for `seconds`."""
    before = player.look()
    frames = phone.frames_drawn()
    time.sleep(seconds)
    after = player.look()
    return after["time"] == before["time"] and phone.frames_drawn() == frames, before, after


def case_portrait(args, url):
    """Upright: the turn-your-phone screen, the game clock stands; turned, the game goes on."""
    phone = new_phone(args, PORTRAIT)
    try:
        phone.open(url + "?scene=game")
        player = Player(phone, args.shots, args.stall)
        player.wait_for(lambda q: True, "the page")
        if args.break_check == "upright":
            phone.js("document.getElementById('turn').style.visibility = 'hidden';"
                     "document.getElementById('turn').style.display = 'none';")
        overlay = "var o = document.getElementById('turn'); return !!o && getComputedStyle(o).display !== 'none';"
        time.sleep(0.5)
        if not phone.js(overlay):
            raise TestFailure("held upright, the page shows no turn-your-phone screen")
        player.shot("portrait", covered=0.995)  # a plain screen with a drawing and a line on it
        still, before, after = clock_stands(phone, player)
        if not still:
            raise TestFailure("held upright, the game went on: clock %.3f -> %.3f" % (before["time"], after["time"]))
        phone.hold(*LANDSCAPE, ratio=RATIO)
        player.wait_for(lambda q: q["scene"] == "game" and q["time"] > before["time"] + 1, "the game turned")
        if phone.js(overlay):
            raise TestFailure("turned to landscape, the turn-your-phone screen stays")
        phone.hold(*PORTRAIT, ratio=RATIO)
        time.sleep(0.3)
        still, before, after = clock_stands(phone, player)
        if not still or not phone.js(overlay):
            raise TestFailure("upright again mid-game, the game went on: clock %.3f -> %.3f"
                              % (before["time"], after["time"]))
        phone.check_console()
    finally:
        close_phone(phone, args, "portrait")


def case_hidden(args, url):
    """The tab in the background: no frame drawn, the clock stands; back, the game goes on."""
    phone = new_phone(args, LANDSCAPE)
    try:
        phone.open(url + "?scene=game")
        player = Player(phone, args.shots, args.stall)
        player.wait_for(lambda q: q["scene"] == "game" and q["time"] > 0.5 and phone.frames_drawn() > 0,
                        "the table dealing")
        phone.check_not_blank("the table")
        # A touch on the table lets the page make its sound (browsers allow it only from then on).
        p = player.look()
        phone.tap(*phone.css_point(p, (p["screen"]["width"] / 2, p["screen"]["height"] * 0.3)))
        time.sleep(0.5)
        sound = "return window.TarneebPage && TarneebPage.audio ? TarneebPage.audio.state : 'none';"
        if args.break_check == "background":
            # A page that runs the game on a timer whatever the tab does.
            phone.js("setInterval(function () { var c = document.querySelector('canvas');"
                     " if (document.hidden) Module._tarneeb_tick(performance.now(), c.width, c.height, 3); }, 50);")
        phone.driver.minimize_window()
        if not phone.js("return document.hidden"):
            raise TestFailure("the minimised window's page is not hidden: the case cannot be checked")
        still, before, after = clock_stands(phone, player)
        if not still:
            raise TestFailure("in the background the game went on: clock %.3f -> %.3f"
                              % (before["time"], after["time"]))
        if phone.js(sound) == "running":
            raise TestFailure("in the background the page's sound still runs")
        phone.driver.set_window_rect(0, 0, *LANDSCAPE)
        phone.hold(*LANDSCAPE, ratio=RATIO)
        player.wait_for(lambda q: q["time"] > before["time"] + 0.5, "the game back from the background", timeout=30)
        phone.check_console()
    finally:
        close_phone(phone, args, "hidden")


CASES = {"round": case_round, "game": case_game, "portrait": case_portrait, "hidden": case_hidden,
         "storage": lambda args, url: case_storage(args, url, sys.modules[__name__]),
         "resume": lambda args, url: case_resume(args, url, sys.modules[__name__])}


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.dirname(os.path.dirname(here))
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--web-dir", default=os.path.join(root, "build", "web"))
    parser.add_argument("--shots", default=os.path.join(root, "build", "web-test-shots"))
    parser.add_argument("--clock", type=int, default=50, help="game clock speed-up of the whole game (1 to 50)")
    parser.add_argument("--stall", type=float, default=20, help="seconds the game may stand still")
    parser.add_argument("--case", action="append", choices=sorted(CASES), help="run only these cases")
    parser.add_argument("--jobs", type=int, default=4, help="cases run side by side, each in its own browser")
    parser.add_argument("--chromium", default="/usr/bin/chromium")
    parser.add_argument("--driver", default="/usr/bin/chromedriver")
    parser.add_argument("--break", dest="break_check", choices=("console", "blank", "stall", "upright", "background"),
                        help="break the page on purpose, to see a check fail: console, blank and stall in the "
                             "round case, upright in the portrait case, background in the hidden case")
    args = parser.parse_args()
    if not os.path.isfile(os.path.join(args.web_dir, "index.html")):
        print("error: no %s/index.html: build the page first (make web)" % args.web_dir, file=sys.stderr)
        return 2
    os.makedirs(args.shots, exist_ok=True)
    server = PageServer(args.web_dir)

    def run(name):
        _out.lines = ["web test: %s" % name]
        start = time.monotonic()
        try:
            CASES[name](args, server.url)
            log("  passed (%.1f s)" % (time.monotonic() - start))
            return True, _out.lines
        except Exception as e:  # a check that failed, or the browser that did
            log("  FAILED (%.1f s): %s%s" % (time.monotonic() - start,
                                             "" if isinstance(e, TestFailure) else type(e).__name__ + ": ", e))
            return False, _out.lines

    names = args.case or ["round", "game", "portrait", "hidden", "storage", "resume"]
    failed = []
    try:
        # Each case has a browser of its own, so they run side by side.
        with ThreadPoolExecutor(max_workers=max(1, args.jobs)) as pool:
            for name, future in [(n, pool.submit(run, n)) for n in names]:
                ok, lines = future.result()
                print("\n".join(lines), flush=True)
                if not ok:
                    failed.append(name)
    finally:
        server.close()
    if failed:
        print("web test: %d of %d cases failed: %s" % (len(failed), len(names), ", ".join(failed)), flush=True)
        return 1
    print("web test: every case passed (%s)" % ", ".join(names), flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
