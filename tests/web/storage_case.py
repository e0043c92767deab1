"""The browser keeps the data folder: a setting changed on the settings screen is written to the
page's storage, and after the page is loaded again the settings screen shows it changed."""

import time


def case_storage(args, url, h):
    """`h` is the browser test's module (its Player, phones and log)."""
    phone = h.new_phone(args, h.LANDSCAPE)
    try:
        phone.open(url + "?scene=menu")
        player = h.Player(phone, args.shots, args.stall)

        def sound_caption():
            player.press("Settings", player.menu_at_rest("MainMenu", "Settings"))
            p = player.menu_at_rest("SettingsMenu", "ToggleSound")
            return p, player.control(p, "ToggleSound")["caption"]

        p, before = sound_caption()
        writes = phone.js("return window.tarneebStorageWrites || 0")
        player.press("ToggleSound", p)
        p = player.settled(lambda q: (player.control(q, "ToggleSound") or {}).get("caption") not in (None, before),
                           "the sound switched on the settings screen")
        after = player.control(p, "ToggleSound")["caption"]
        deadline = time.monotonic() + 15
        while phone.js("return window.tarneebStorageWrites || 0") <= writes:
            if time.monotonic() > deadline:
                raise h.TestFailure("the changed setting was never written to the page's storage")
            time.sleep(0.05)
        h.log("  the sound switched (%r -> %r) and written to the page's storage" % (before, after))

        phone.driver.refresh()
        _, again = sound_caption()
        if again != after:
            raise h.TestFailure("after the page was loaded again the sound reads %r, not %r" % (again, after))
        h.log("  after the page was loaded again the settings screen still reads %r" % again)
        phone.check_console()
    finally:
        h.close_phone(phone, args, "storage")
