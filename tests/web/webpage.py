"""The browser side of the web test: a small static server for build/web/, a chromium driven
through selenium and the DevTools protocol that looks like a phone held in landscape, touch
gestures, the game's probe, the console, and pictures of the page.

Run with Debian's /usr/bin/python3 (python3-selenium, chromium, chromium-driver)."""

import base64
import functools
import http.server
import json
import os
import struct
import threading
import time
import zlib

from selenium import webdriver
from selenium.webdriver.chrome.service import Service


class TestFailure(Exception):
    """A check of the web test did not hold."""


# ---------------------------------------------------------------- the server

class _Handler(http.server.SimpleHTTPRequestHandler):
    # The page and its script are UTF-8 (Arabic captions); the .wasm must come as wasm to be
    # compiled while it streams.
    extensions_map = {
        **http.server.SimpleHTTPRequestHandler.extensions_map,
        ".html": "text/html; charset=utf-8",
        ".js": "text/javascript; charset=utf-8",
        ".wasm": "application/wasm",
        ".ttf": "font/ttf",
        ".woff2": "font/woff2",
    }

    def do_GET(self):
        # Browsers ask for an icon the page need not have: no content, and no error in the console.
        if self.path.split("?")[0] == "/favicon.ico" and not os.path.exists(
                os.path.join(self.directory, "favicon.ico")):
            self.send_response(204)
            self.end_headers()
            return
        super().do_GET()

    def end_headers(self):
        self.send_header("Cache-Control", "no-store")
        super().end_headers()

    def log_message(self, *args):
        pass


class PageServer:
    """Serves a folder on a free port of 127.0.0.1 from a thread of its own."""

    def __init__(self, folder):
        handler = functools.partial(_Handler, directory=folder)
        self.httpd = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
        self.thread = threading.Thread(target=self.httpd.serve_forever, daemon=True)
        self.thread.start()

    @property
    def url(self):
        return "http://127.0.0.1:%d/" % self.httpd.server_address[1]

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


# ---------------------------------------------------------------- pictures

def _unfilter(data, width, height, bpp):
    stride = width * bpp
    out = bytearray(height * stride)
    prev = bytearray(stride)
    pos = 0
    for row in range(height):
        kind = data[pos]
        line = bytearray(data[pos + 1:pos + 1 + stride])
        pos += 1 + stride
        if kind == 1:
            for i in range(bpp, stride):
                line[i] = (line[i] + line[i - bpp]) & 255
        elif kind == 2:
            for i in range(stride):
                line[i] = (line[i] + prev[i]) & 255
        elif kind == 3:
            for i in range(stride):
                left = line[i - bpp] if i >= bpp else 0
                line[i] = (line[i] + ((left + prev[i]) >> 1)) & 255
        elif kind == 4:
            for i in range(stride):
                a = line[i - bpp] if i >= bpp else 0
                b = prev[i]
                c = prev[i - bpp] if i >= bpp else 0
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                pred = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[i] = (line[i] + pred) & 255
        out[row * stride:(row + 1) * stride] = line
        prev = line
    return out


def png_pixels(png):
    """The (width, height, list of (r, g, b)) of an 8-bit RGB or RGBA PNG."""
    if png[:8] != b"\x89PNG\r\n\x1a\n":
        raise TestFailure("the screenshot is no PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 0
    while pos < len(png):
        length, tag = struct.unpack(">I4s", png[pos:pos + 8])
        body = png[pos + 8:pos + 8 + length]
        if tag == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise TestFailure("unexpected PNG format %d/%d/%d" % (depth, kind, interlace))
        elif tag == b"IDAT":
            idat += body
        pos += 12 + length
    bpp = 4 if kind == 6 else 3
    raw = _unfilter(zlib.decompress(idat), width, height, bpp)
    pixels = [tuple(raw[i:i + 3]) for i in range(0, len(raw), bpp)]
    return width, height, pixels


# ---------------------------------------------------------------- the phone

class Phone:
    """A chromium page emulating a phone: CSS size, device pixel ratio, touch, orientation."""

    def __init__(self, chromium="/usr/bin/chromium", driver="/usr/bin/chromedriver"):
        options = webdriver.ChromeOptions()
        options.binary_location = chromium
        for arg in ("--headless=new", "--no-sandbox", "--disable-dev-shm-usage", "--window-size=844,390",
                    "--autoplay-policy=no-user-gesture-required", "--hide-scrollbars"):
            options.add_argument(arg)
        options.set_capability("goog:loggingPrefs", {"browser": "ALL"})
        self.driver = webdriver.Chrome(service=Service(driver), options=options)
        self.console = []  # every console entry seen so far
        self.ratio = 1.0
        self.width, self.height = 844, 390
        self.last_tap_seconds = 0.0

    def close(self):
        try:
            self.driver.quit()
        except Exception:  # the browser is gone already
            pass

    def cdp(self, command, params=None):
        return self.driver.execute_cdp_cmd(command, params or {})

    def hold(self, width, height, ratio=3):
        """Emulates a phone of `width` x `height` CSS pixels (landscape when wider), with touch."""
        self.width, self.height = width, height
        landscape = width > height
        self.cdp("Emulation.setDeviceMetricsOverride", {
            "width": width, "height": height, "deviceScaleFactor": ratio, "mobile": True,
            "screenWidth": width, "screenHeight": height,
            "screenOrientation": {"type": "landscapePrimary" if landscape else "portraitPrimary",
                                  "angle": 90 if landscape else 0}})
        self.cdp("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})

    def open(self, url):
        self.driver.get(url)

    def js(self, script, *args):
        return self.driver.execute_script(script, *args)

    # ---- the console
    def read_console(self):
        """The console entries since the last call (also kept in self.console)."""
        entries = self.driver.get_log("browser")
        self.console.extend(entries)
        return entries

    def check_console(self):
        """Fails on any error in the browser's console."""
        severe = [e for e in self.read_console() if e.get("level") == "SEVERE"]
        if severe:
            raise TestFailure("error in the browser's console: " + "; ".join(e["message"] for e in severe))

    # ---- the game's page
    def probe(self):
        """The game's snapshot (TestProbe), with where the canvas lies; None before the game runs."""
        found = self.js("""
            if (typeof window.tarneebProbe !== 'function' || !window.Module || !Module.calledRun) return null;
            var c = document.querySelector('canvas'), r = c.getBoundingClientRect();
            return [window.tarneebProbe(), c.width, r.width, r.left, r.top];""")
        if not found:
            return None
        text, pixels, css, left, top = found
        probe = json.loads(text)
        if "scene" not in probe:
            return None
        self.ratio = pixels / css if css else 1.0
        probe["_canvas"] = (left, top)
        return probe

    def frames_drawn(self):
        return self.js("return typeof window.tarneebFramesDrawn === 'function' ? window.tarneebFramesDrawn() : -1")

    def css_point(self, probe, point):
        """A point of the engine's screen (canvas pixels) in the page's CSS pixels."""
        left, top = probe["_canvas"]
        return left + point[0] / self.ratio, top + point[1] / self.ratio

    # ---- touch
    def _touch(self, kind, points):
        self.cdp("Input.dispatchTouchEvent", {
            "type": kind, "touchPoints": [{"x": x, "y": y, "id": 0, "radiusX": 4, "radiusY": 4, "force": 1}
                                          for x, y in points]})

    def tap(self, x, y):
        """A quick tap at CSS point (x, y); how long the finger was down (as sent) is kept in
        last_tap_seconds."""
        start = time.monotonic()
        self._touch("touchStart", [(x, y)])
        self._touch("touchEnd", [])
        self.last_tap_seconds = time.monotonic() - start

    def drag(self, x0, y0, x1, y1, steps=3, pause=0.015):
        """A finger put down at (x0, y0), moved in `steps` even steps to (x1, y1), lifted there;
        each step a few frames after the last, as a finger moves."""
        self._touch("touchStart", [(x0, y0)])
        time.sleep(pause)
        for i in range(1, steps + 1):
            t = i / steps
            self._touch("touchMove", [(x0 + (x1 - x0) * t, y0 + (y1 - y0) * t)])
            time.sleep(pause)
        self._touch("touchEnd", [])

    def key(self, name, code=27):
        """A key pressed and let go (Escape by default)."""
        for kind in ("rawKeyDown", "keyUp"):
            self.cdp("Input.dispatchKeyEvent", {"type": kind, "key": name, "code": name,
                                                "windowsVirtualKeyCode": code, "nativeVirtualKeyCode": code})

    # ---- pictures
    def screenshot(self, path):
        os.makedirs(os.path.dirname(path) or ".", exist_ok=True)
        png = self.cdp("Page.captureScreenshot", {"format": "png"})["data"]
        with open(path, "wb") as f:
            f.write(base64.b64decode(png))

    def colours(self):
        """The distinct colours of a small picture of the whole page, and the share of the
        commonest."""
        shot = self.cdp("Page.captureScreenshot", {"format": "png", "clip": {
            "x": 0, "y": 0, "width": self.width, "height": self.height, "scale": 0.1}})
        _, _, pixels = png_pixels(base64.b64decode(shot["data"]))
        counts = {}
        for p in pixels:
            counts[p] = counts.get(p, 0) + 1
        return len(counts), max(counts.values()) / len(pixels)

    def check_not_blank(self, what, covered=0.97):
        """Fails when the page shows one colour, or one colour covers more than `covered` of it."""
        distinct, commonest = self.colours()
        if distinct < 2 or commonest > covered:
            raise TestFailure("blank page at %s: %d colours, the commonest covers %.0f%%"
                              % (what, distinct, commonest * 100))
