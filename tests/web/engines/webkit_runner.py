#!/usr/bin/python3
"""One WebKitGTK page for the browser tests, under an X server (Xvfb).

Reads one JSON request a line on stdin and answers each with one JSON line on stdout:
  {"id": 1, "cmd": "open", "width": 390, "height": 844, "language": "de"}
  {"id": 2, "cmd": "load", "url": ...}
  {"id": 3, "cmd": "eval", "script": "<expression, may give a promise>"}  -> {"value": "<JSON>"}
  {"id": 4, "cmd": "pointer", "steps": [{"type": "down"|"move"|"up", "x", "y"} | {"type": "wait", "ms"}]}
  {"id": 5, "cmd": "snapshot"}                                            -> {"png": "<base64>"}
  {"id": 6, "cmd": "resize", "width": 844, "height": 390}
  {"id": 7, "cmd": "close"}
Sizes and points are CSS px; the device pixel ratio is GDK_SCALE, a whole number, fixed for
the process. The pointer is the X server's, moved and pressed through XTest: WebKitGTK takes
no synthetic touches, so the page sees a mouse.
"""
import base64
import io
import json
import os
import sys

import gi

gi.require_version("Gtk", "3.0")
gi.require_version("WebKit2", "4.1")
from gi.repository import GLib, Gtk, WebKit2  # noqa: E402
from Xlib import X  # noqa: E402
from Xlib import display as xdisplay  # noqa: E402
from Xlib.ext import xtest  # noqa: E402

out = sys.stdout
# Nothing but replies may reach stdout: the web process's chatter goes to stderr.
sys.stdout = sys.stderr


def reply(rid, **fields):
    fields["id"] = rid
    out.write(json.dumps(fields) + "\n")
    out.flush()


class Runner:
    def __init__(self):
        self.scale = int(os.environ.get("GDK_SCALE", "1") or 1)
        self.window = None
        self.view = None
        self.x = xdisplay.Display()
        self.buffer = b""

    # ---- requests ----
    def handle(self, request):
        rid = request.get("id")
        try:
            getattr(self, "do_" + request["cmd"])(rid, request)
        except Exception as e:  # a bad request fails that request, not the runner
            reply(rid, error="%s: %s" % (type(e).__name__, e))

    def do_open(self, rid, req):
        context = WebKit2.WebContext.get_default()
        if req.get("language") is not None:
            context.set_preferred_languages([req["language"]])
        context.set_cache_model(WebKit2.CacheModel.DOCUMENT_VIEWER)
        self.view = WebKit2.WebView.new_with_context(context)
        settings = self.view.get_settings()
        settings.set_enable_webgl(True)
        settings.set_media_playback_requires_user_gesture(False)
        settings.set_enable_write_console_messages_to_stdout(False)
        settings.set_hardware_acceleration_policy(WebKit2.HardwareAccelerationPolicy.NEVER)
        self.window = Gtk.Window()
        self.window.set_decorated(False)
        self.window.set_default_size(req["width"], req["height"])
        self.window.move(0, 0)
        self.window.add(self.view)
        self.window.show_all()
        reply(rid, ok=True)

    def do_load(self, rid, req):
        self.view.load_uri(req["url"])
        reply(rid, ok=True)

    def do_eval(self, rid, req):
        body = ("const v = await (%s);\nreturn JSON.stringify(v === undefined ? null : v);" % req["script"])

        def done(view, result):
            try:
                value = view.call_async_javascript_function_finish(result)
                reply(rid, value=value.to_string())
            except GLib.Error as e:
                reply(rid, error=e.message)

        self.view.call_async_javascript_function(body, -1, None, None, None, None, done)

    def do_snapshot(self, rid, req):
        def done(view, result):
            try:
                surface = view.get_snapshot_finish(result)
                png = io.BytesIO()
                surface.write_to_png(png)
                reply(rid, png=base64.b64encode(png.getvalue()).decode("ascii"))
            except GLib.Error as e:
                reply(rid, error=e.message)

        self.view.get_snapshot(WebKit2.SnapshotRegion.VISIBLE, WebKit2.SnapshotOptions.NONE, None, done)

    def do_resize(self, rid, req):
        self.window.resize(req["width"], req["height"])
        reply(rid, ok=True)

    def do_pointer(self, rid, req):
        steps = list(req["steps"])
        origin = self.view.get_window().get_origin()
        ox, oy = origin[-2], origin[-1]

        def press(kind, step):
            if "x" in step:
                x = int(round((ox + step["x"]) * self.scale))
                y = int(round((oy + step["y"]) * self.scale))
                xtest.fake_input(self.x, X.MotionNotify, x=x, y=y)
            if kind == "down":
                xtest.fake_input(self.x, X.ButtonPress, 1)
            elif kind == "up":
                xtest.fake_input(self.x, X.ButtonRelease, 1)
            self.x.sync()

        def next_step():
            while steps:
                step = steps.pop(0)
                if step["type"] == "wait":
                    GLib.timeout_add(max(1, int(step["ms"])), next_step)
                    return False
                press(step["type"], step)
            reply(rid, ok=True)
            return False

        next_step()

    def do_close(self, rid, req):
        reply(rid, ok=True)
        Gtk.main_quit()

    # ---- stdin ----
    def readable(self, fd, condition):
        chunk = os.read(fd, 1 << 16)
        if not chunk:
            Gtk.main_quit()
            return False
        self.buffer += chunk
        while b"\n" in self.buffer:
            line, self.buffer = self.buffer.split(b"\n", 1)
            if line.strip():
                self.handle(json.loads(line))
        return True


def main():
    runner = Runner()
    GLib.io_add_watch(sys.stdin.fileno(), GLib.IO_IN | GLib.IO_HUP, runner.readable)
    Gtk.main()


if __name__ == "__main__":
    main()
