#!/usr/bin/python3
# The remote view in a real browser: Debian's chromium, headless, driven through its DevTools
# protocol (Debian's python3-websocket), on the loopback only. One host run (-PIE=2 with the demo
# and input mode on) serves the stories one after the other:
#   - a wrong token gets 403;
#   - the page lists Editor, PIEContext0 and PIEContext1 and shows them, with no click needed;
#   - a click on PIEContext1's "Demo Window" button (after taking control) opens the demo window
#     in PIEContext1 only;
#   - typed text reaches the field it is typed into;
#   - "Module Reload ImGui" is followed by the page without a reload: frames keep coming;
#   - the Play-In-Editor session ended (its stop key) and started again (the editor's Play button)
#     is followed by the page without a reload: PIEContext0 and PIEContext1 leave its list and come
#     back, and frames keep coming for the new PIEContext1;
#   - each view's last picture matches the host's own screenshot of its context (at least 98% of
#     the pixels within 8 levels).
#
# The story depends on the desktop: -Desktop=1280x720, the viewports' size, so each context's canvas
# (the desktop's size, extended to its viewport) and so its view on the page are 1280 x 720, and
# three views fit the browser's window.
#
#   RemoteViewBrowserStory.py <TarnwickEditor> <repository root> [picture.png]
# With a picture path, the page's screenshot (two contexts side by side) is written there.
import json, os, shutil, signal, struct, subprocess, sys, tempfile, threading, time, urllib.error, urllib.request, zlib, base64
import websocket

Host, Source = sys.argv[1], sys.argv[2]
PicturePath = sys.argv[3] if len(sys.argv) > 3 else None
Frames = 1500  # 25 seconds at the 60 frames a second of a remote view run
ReloadFrame = 1000
StopFrame = 1100
PlayFrame = 1200


def fail(message):
    print("FAILED: " + message, file=sys.stderr)
    sys.exit(1)


def wait_until(what, condition, seconds):
    deadline = time.time() + seconds
    while time.time() < deadline:
        value = condition()
        if value:
            return value
        time.sleep(0.1)
    fail("timed out waiting for " + what)


def read_png(data):
    # 8-bit RGB or RGBA, not interlaced: what the host and chromium write.
    assert data[:8] == b"\x89PNG\r\n\x1a\n"
    at, idat, width, height, kind = 8, b"", 0, 0, 0
    while at < len(data):
        length, chunk = struct.unpack(">I4s", data[at:at + 8])
        body = data[at + 8:at + 8 + length]
        if chunk == b"IHDR":
            width, height, depth, kind = struct.unpack(">IIBB", body[:10])
            assert depth == 8 and kind in (2, 6)
        elif chunk == b"IDAT":
            idat += body
        at += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        filter_type = raw[y * (stride + 1)]
        line = bytearray(raw[y * (stride + 1) + 1:(y + 1) * (stride + 1)])
        for x in range(stride):
            a = line[x - channels] if x >= channels else 0
            b = previous[x]
            c = previous[x - channels] if x >= channels else 0
            if filter_type == 1:
                line[x] = (line[x] + a) & 255
            elif filter_type == 2:
                line[x] = (line[x] + b) & 255
            elif filter_type == 3:
                line[x] = (line[x] + (a + b) // 2) & 255
            elif filter_type == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                line[x] = (line[x] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 255
        rows.append(bytes(line))
        previous = line
    return width, height, channels, rows


def share_within(view_png, host_png, levels=8):
    vw, vh, vc, vrows = read_png(view_png)
    hw, hh, hc, hrows = read_png(host_png)
    if (vw, vh) != (hw, hh):
        fail("the view is %dx%d, the host's screenshot %dx%d" % (vw, vh, hw, hh))
    close = 0
    for y in range(vh):
        vr, hr = vrows[y], hrows[y]
        for x in range(vw):
            if all(abs(vr[x * vc + i] - hr[x * hc + i]) <= levels for i in range(3)):
                close += 1
    return close / (vw * vh)


class Browser:
    def __init__(self, profile):
        flags = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
                 "--disable-component-update", "--disable-sync", "--user-data-dir=" + profile,
                 "--remote-debugging-address=127.0.0.1", "--remote-debugging-port=0",
                 # WebGL without a GPU: the software renderer.
                 "--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--window-size=2700,1700"]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.profile = profile
        # A process group of its own: chromium's helper processes end with it.
        self.process = subprocess.Popen(["chromium"] + flags + ["about:blank"], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        start_new_session=True)
        port_file = os.path.join(profile, "DevToolsActivePort")
        wait_until("chromium's DevTools port", lambda: os.path.exists(port_file) and open(port_file).read().count("\n") >= 1, 30)
        port = int(open(port_file).read().split("\n")[0])
        pages = wait_until("chromium's page", lambda: [t for t in json.load(urllib.request.urlopen("http://127.0.0.1:%d/json/list" % port))
                                                       if t["type"] == "page"], 10)
        self.socket = websocket.create_connection(pages[0]["webSocketDebuggerUrl"], timeout=30, suppress_origin=True)
        self.next_id = 0

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        for _ in range(10000):
            message = json.loads(self.socket.recv())
            if message.get("id") == self.next_id:
                if "error" in message:
                    fail("%s: %s" % (method, message["error"]))
                return message.get("result", {})
        fail("no answer to " + method)

    def eval(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            fail("page script failed: %s" % result["exceptionDetails"])
        return result["result"].get("value")

    def click(self, x, y):
        self.call("Input.dispatchMouseEvent", type="mouseMoved", x=x, y=y)
        self.call("Input.dispatchMouseEvent", type="mousePressed", x=x, y=y, button="left", clickCount=1)
        self.call("Input.dispatchMouseEvent", type="mouseReleased", x=x, y=y, button="left", clickCount=1)

    def close(self):
        try:
            os.killpg(self.process.pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            os.killpg(self.process.pid, signal.SIGKILL)
            self.process.wait()
        # Chromium keeps its singleton socket in a folder of the temporary folder, linked from the
        # profile: it goes with the profile.
        link = os.path.join(self.profile, "SingletonSocket")
        if os.path.islink(link):
            shutil.rmtree(os.path.dirname(os.readlink(link)), ignore_errors=True)


def view_expr(name, body):
    return "(() => { const v = document.querySelector('.view[data-context=\"%s\"]'); if (!v) return null; %s })()" % (name, body)


# Non-black pixels of a view's canvas in a rectangle: what is drawn there.
def drawn_pixels(browser, name, x, y, w, h):
    return browser.eval(view_expr(name, """
        const c = v.querySelector('canvas'); const t = document.createElement('canvas'); t.width = %d; t.height = %d;
        const g = t.getContext('2d'); g.drawImage(c, %d, %d, %d, %d, 0, 0, %d, %d);
        const d = g.getImageData(0, 0, %d, %d).data; let n = 0;
        for (let i = 0; i < d.length; i += 4) if (d[i] + d[i + 1] + d[i + 2] > 30) ++n; return n;""" % (w, h, x, y, w, h, w, h, w, h)))


def canvas_origin(browser, name):
    return browser.eval(view_expr(name, "const r = v.querySelector('canvas').getBoundingClientRect(); return [r.left, r.top];"))


def main():
    work = tempfile.mkdtemp(prefix="RemoteViewStory")
    host = browser = None
    try:
        project = os.path.join(work, "Project")
        os.makedirs(os.path.join(project, "Config"))
        os.makedirs(os.path.join(project, "Source", "ImGui"))
        shutil.copy(os.path.join(Source, "Tarnwick.uproject"), project)
        shutil.copy(os.path.join(Source, "Config", "DefaultEngine.ini"), os.path.join(project, "Config"))
        shutil.copy(os.path.join(Source, "Source", "ImGui", "ImGui.uplugin"), os.path.join(project, "Source", "ImGui"))
        script = os.path.join(work, "input.txt")
        with open(script, "w") as f:
            f.write("%d PIEContext0 console Module Reload ImGui\n" % ReloadFrame)
            f.write("%d PIEContext0 key Escape\n" % StopFrame)
            f.write("%d Editor play\n" % PlayFrame)
            # The page gets a context's frames only when they change: the demo window's frame rate
            # does. Its button in the new PIEContext1 is where the browser clicked it before.
            f.write("%d PIEContext1 click Left 110 160\n" % (PlayFrame + 30))
        shots = os.path.join(work, "Shots")
        host = subprocess.Popen([Host, os.path.join(project, "Tarnwick.uproject"), "-PIE=2", "-Desktop=1280x720", "-RemoteView=0", "-Frames=%d" % Frames,
                                 "-Screenshot=" + shots, "-Input=" + script, "-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput"],
                                stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
        lines = []
        threading.Thread(target=lambda: [lines.append(l) for l in host.stderr], daemon=True).start()
        url = wait_until("the page's address", lambda: next((l.split(": ", 1)[1].strip() for l in lines
                                                              if l.startswith("ImGui remote view: http://127.0.0.1:")), None), 30)
        log_file = os.path.join(project, "Saved", "Logs", "Tarnwick.log")

        # A wrong token is refused.
        try:
            urllib.request.urlopen(url.split("token=")[0] + "token=" + "0" * 32, timeout=10)
            fail("a wrong token was accepted")
        except urllib.error.HTTPError as error:
            if error.code != 403:
                fail("a wrong token got %d, not 403" % error.code)
        wait_until("the log line of the refusal", lambda: any("refused a page request from 127.0.0.1" in l for l in lines), 5)

        browser = Browser(os.path.join(work, "Profile"))
        browser.call("Page.navigate", url=url)
        names = wait_until("the three views, drawn", lambda: browser.eval(
            "(() => { const v = [...document.querySelectorAll('.view')]; return v.length === 3 && v.every(e => e.dataset.drawn > 0) "
            "? v.map(e => e.dataset.context).sort() : null; })()"), 20)
        if names != ["Editor", "PIEContext0", "PIEContext1"]:
            fail("the page lists %s" % names)
        print("views:", names)
        # The page keeps each context list it shows, in order: the session's end and its new start
        # may come and go between two looks from here.
        browser.eval(
            "(() => { window.seenLists = []; setInterval(() => { const n = [...document.querySelectorAll('.view')]"
            ".map(e => e.dataset.context).sort().join(','); if (seenLists[seenLists.length - 1] !== n) seenLists.push(n); }, 10); })()")
        if drawn_pixels(browser, "PIEContext1", 650, 30, 300, 300) != 0:
            fail("something is drawn where the demo window opens, before the click")

        # Take control of PIEContext1 with its button, then click its "Demo Window" button.
        button = browser.eval(view_expr("PIEContext1", "const r = v.querySelector('button.control').getBoundingClientRect(); return [r.left + r.width / 2, r.top + r.height / 2];"))
        browser.click(*button)
        wait_until("control of PIEContext1", lambda: browser.eval(view_expr("PIEContext1", "return v.dataset.controlled === 'yes';")), 5)
        left, top = canvas_origin(browser, "PIEContext1")
        browser.click(left + 110, top + 160)
        wait_until("the demo window in PIEContext1", lambda: drawn_pixels(browser, "PIEContext1", 650, 30, 300, 300) > 5000, 10)
        time.sleep(0.5)
        if drawn_pixels(browser, "PIEContext0", 650, 30, 300, 300) != 0:
            fail("the demo window opened in PIEContext0 too")
        print("demo window opened in PIEContext1 only")

        # Typed text reaches a field: a click into the "float" slider with Ctrl held turns it into a
        # text field with its text selected; "0.5" and Enter set the value, and the slider's grab
        # moves from its left end to its middle.
        grab_x = lambda: browser.eval(view_expr("PIEContext1", """
            const c = v.querySelector('canvas'); const t = document.createElement('canvas'); t.width = 258; t.height = 1;
            const g = t.getContext('2d'); g.drawImage(c, 70, 108, 258, 1, 0, 0, 258, 1);
            const d = g.getImageData(0, 0, 258, 1).data; let best = -1, at = -1;
            for (let x = 0; x < 258; ++x) { const b = d[x * 4 + 2] - d[x * 4]; if (b > best) { best = b; at = x; } } return at;"""))
        if grab_x() > 20:
            fail("the slider's grab is not at its left end before typing")
        key = lambda kind, **args: browser.call("Input.dispatchKeyEvent", type=kind, **args)
        key("rawKeyDown", key="Control", code="ControlLeft", windowsVirtualKeyCode=17, modifiers=2)
        browser.call("Input.dispatchMouseEvent", type="mouseMoved", x=left + 200, y=top + 114, modifiers=2)
        browser.call("Input.dispatchMouseEvent", type="mousePressed", x=left + 200, y=top + 114, button="left", clickCount=1, modifiers=2)
        browser.call("Input.dispatchMouseEvent", type="mouseReleased", x=left + 200, y=top + 114, button="left", clickCount=1, modifiers=2)
        key("keyUp", key="Control", code="ControlLeft", windowsVirtualKeyCode=17)
        time.sleep(0.3)
        for character in "0.5":
            key("keyDown", key=character, text=character)
            key("keyUp", key=character)
        key("rawKeyDown", key="Enter", code="Enter", windowsVirtualKeyCode=13)
        key("keyUp", key="Enter", code="Enter", windowsVirtualKeyCode=13)
        wait_until("the typed value in the slider", lambda: 110 < grab_x() < 150, 10)
        print("typed text reached the slider's field")
        if PicturePath:
            # The page as it is now: two contexts side by side, the demo window open in one.
            shot = browser.call("Page.captureScreenshot", format="png", clip={"x": 0, "y": 0, "width": 2600, "height": 790, "scale": 0.5})
            open(PicturePath, "wb").write(base64.b64decode(shot["data"]))

        # The reload: the page follows it without being reloaded.
        wait_until("the reload", lambda: any("Module 'ImGui' reloaded" in l or "ImGui reloaded" in l for l in lines), 30)
        frames_at_reload = browser.eval(view_expr("PIEContext0", "return Number(v.dataset.total);"))
        wait_until("frames after the reload", lambda: browser.eval(view_expr("PIEContext0", "return Number(v.dataset.total);")) > frames_at_reload, 10)
        print("frames keep coming after the reload")

        # The session ends with its stop key and starts again with the editor's Play button: the page
        # loses the session's contexts and gets them back, and the new PIEContext1 draws (the script opens
        # its demo window).
        wait_until("the press of Play", lambda: any("Play pressed" in l for l in lines), 30)
        everyone, editor_only = "Editor,PIEContext0,PIEContext1", "Editor"

        def followed():
            seen = browser.eval("seenLists")
            return editor_only in seen and everyone in seen[seen.index(editor_only):]
        wait_until("the page to lose the session's contexts and get them back", followed, 10)
        print("context lists seen:", browser.eval("seenLists"))
        frames_of = lambda: browser.eval(view_expr("PIEContext1", "return Number(v.dataset.total) || 0;")) or 0
        first = wait_until("frames of the new PIEContext1", frames_of, 10)
        wait_until("more frames of the new PIEContext1", lambda: frames_of() > first, 10)
        print("frames keep coming for the new PIEContext1")

        # The end of the run: the host's screenshots against the views' last pictures.
        try:
            host.wait(60)
        except subprocess.TimeoutExpired:
            fail("the host did not end after its frames")
        if host.returncode != 0:
            fail("the host ended with %d" % host.returncode)
        time.sleep(0.5)
        for name in ["PIEContext0", "PIEContext1"]:
            data = browser.eval(view_expr(name, "return v.querySelector('canvas').toDataURL('image/png');"))
            view_png = base64.b64decode(data.split(",", 1)[1])
            share = share_within(view_png, open(os.path.join(shots, name + ".png"), "rb").read())
            print("%s: %.2f%% of the pixels within 8 levels of the host's screenshot" % (name, share * 100))
            if share < 0.98:
                fail("%s's view matches the host's screenshot in %.2f%% of its pixels only" % (name, share * 100))
        # The token went to the console once, and never into the log file.
        token = url.split("token=", 1)[1]
        if sum(token in l for l in lines) != 1:
            fail("the token is on the console %d times, not once" % sum(token in l for l in lines))
        if not os.path.exists(log_file) or token in open(log_file, errors="replace").read():
            fail("the log file is missing or holds the token")
        print("PASSED")
    finally:
        if browser:
            browser.close()
        if host and host.poll() is None:
            host.terminate()
            try:
                host.wait(10)
            except subprocess.TimeoutExpired:
                host.kill()
                host.wait()
        # A helper of chromium's that is still ending may write into its profile for a moment.
        for _ in range(50):
            shutil.rmtree(work, ignore_errors=True)
            if not os.path.exists(work):
                break
            time.sleep(0.1)


main()
