#!/usr/bin/python3
# The remote view's costs, measured on the loopback with WebSocket viewers of Debian's
# python3-websocket (what a browser receives, without a browser's own costs):
#   - bytes a second to one viewer, demo window open and still, and while the mouse moves over it;
#   - frames from a click sent to the first frame received that shows its effect (at 60 fps);
#   - host memory per viewer (resident size with 8 viewers against none, divided by 8);
#   - host time per frame added by 1 and by 8 viewers (unpaced runs of 600 frames, whole run time).
# Prints "figure | name | value | goal | verdict" lines, as the benchmark programs do.
#   RemoteViewBench.py <TarnwickEditor> <repository root>
import json, os, shutil, subprocess, sys, tempfile, threading, time, urllib.parse, zlib
import websocket

Host, Source = sys.argv[1], sys.argv[2]
Work = tempfile.mkdtemp(prefix="RemoteViewBench")


def project():
    root = os.path.join(Work, "Project")
    if not os.path.exists(root):
        os.makedirs(os.path.join(root, "Config"))
        os.makedirs(os.path.join(root, "Source", "ImGui"))
        shutil.copy(os.path.join(Source, "Tarnwick.uproject"), root)
        shutil.copy(os.path.join(Source, "Config", "DefaultEngine.ini"), os.path.join(root, "Config"))
        shutil.copy(os.path.join(Source, "Source", "ImGui", "ImGui.uplugin"), os.path.join(root, "Source", "ImGui"))
    return os.path.join(root, "Tarnwick.uproject")


def start_host(*extra, env=None):
    process = subprocess.Popen([Host, project(), "-PIE=2", "-Desktop=1280x720", "-RemoteView=0", "-ExecCmds=ImGui.ToggleDemo, ImGui.ToggleInput"] + list(extra),
                               stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True, env=env)
    lines = []
    threading.Thread(target=lambda: [lines.append(l) for l in process.stderr], daemon=True).start()
    for _ in range(300):
        found = [l.split(": ", 1)[1].strip() for l in lines if l.startswith("ImGui remote view: http://")]
        if found:
            return process, found[0]
        time.sleep(0.1)
    raise SystemExit("no address from the host")


class Viewer:
    def __init__(self, url):
        q = urllib.parse.urlparse(url)
        self.socket = websocket.create_connection("ws://%s/ws?%s" % (q.netloc, q.query), timeout=10)
        self.bytes = 0
        self.frames = []  # (time, context index, raw)
        self.alive = True
        threading.Thread(target=self.read, daemon=True).start()

    def read(self):
        while self.alive:
            try:
                message = self.socket.recv()
            except Exception:
                return
            self.bytes += len(message)
            raw = zlib.decompress(message)
            if raw[0] == 3:
                self.frames.append((time.time(), int.from_bytes(raw[1:5], "little", signed=True), raw))

    def send(self, **message):
        self.socket.send(json.dumps(message))

    def close(self):
        self.alive = False
        self.socket.close()


def figure(name, value, unit, goal="(for the record)", met=None):
    verdict = "-" if met is None else ("met" if met else "MISSED")
    print("figure | %s (%s) | %s | %s | %s" % (name, unit, value, goal, verdict))


def rss_kib(pid):
    for line in open("/proc/%d/status" % pid):
        if line.startswith("VmRSS:"):
            return int(line.split()[1])
    return 0


def stop(process):
    process.terminate()
    try:
        process.wait(10)
    except subprocess.TimeoutExpired:
        process.kill()
        process.wait()


# Takes control of context 0, opens its demo window and measures five seconds of it standing still.
def still_bytes_per_second(url):
    viewer = Viewer(url)
    time.sleep(1.0)
    viewer.send(t="control", c=0, on=True)
    time.sleep(0.2)
    viewer.send(t="move", c=0, x=110, y=160)
    time.sleep(0.1)
    viewer.send(t="down", c=0, b=0, x=110, y=160)
    viewer.send(t="up", c=0, b=0, x=110, y=160)
    # The demo window's frame-rate text settles within its 120-frame average.
    time.sleep(4.0)
    start = viewer.bytes
    time.sleep(5.0)
    return viewer, (viewer.bytes - start) / 5.0


def start_xvfb():
    if not shutil.which("Xvfb"):
        return None, None
    read, write = os.pipe()
    server = subprocess.Popen(["Xvfb", "-displayfd", str(write), "-screen", "0", "1920x1080x24", "-nolisten", "tcp"],
                              pass_fds=(write,), stderr=subprocess.DEVNULL)
    os.close(write)
    display = os.read(read, 32).decode().strip()
    os.close(read)
    return server, display


try:
    # A window run steps its clock by the measured frame time: the demo window's frame-rate text
    # changes from frame to frame, as on a desk (a headless run's fixed step keeps it still).
    xvfb, display = start_xvfb()
    if display:
        host, url = start_host("-Window", env=dict(os.environ, DISPLAY=":" + display))
        viewer, idle = still_bytes_per_second(url)
        figure("Remote view to one viewer, demo window open and still, -Window under Xvfb (frame-rate text changing)", "%.0f" % idle, "B/s",
               "below 12288", idle < 12288)
        viewer.close()
        stop(host)
        xvfb.terminate()
        xvfb.wait()

    host, url = start_host()
    viewer, idle = still_bytes_per_second(url)
    figure("Remote view to one viewer, demo window open and still (3 contexts)", "%.0f" % idle, "B/s", "below 12288", idle < 12288)

    start = viewer.bytes
    began = time.time()
    step = 0
    while time.time() - began < 5.0:
        step += 1
        viewer.send(t="move", c=0, x=700 + (step * 7) % 400, y=100 + (step * 3) % 400)
        time.sleep(1 / 60)
    figure("Remote view bytes/s, mouse moving over the demo window", "%.0f" % ((viewer.bytes - start) / 5.0), "B/s")

    # Click latency: "Another Window" opens a window; the first frame of context 0 received after
    # the click that differs from the one before it.
    time.sleep(1.0)
    viewer.send(t="move", c=0, x=120, y=183)
    time.sleep(0.2)
    count = len(viewer.frames)
    clicked = time.time()
    viewer.send(t="down", c=0, b=0, x=120, y=183)
    viewer.send(t="up", c=0, b=0, x=120, y=183)
    seen = None
    for _ in range(300):
        later = [f for f in viewer.frames[count:] if f[1] == 0 and len(f[2]) > 60]
        if later:
            seen = later[0][0]
            break
        time.sleep(0.005)
    if seen:
        figure("Remote view click to changed frame received", "%.1f" % ((seen - clicked) * 60.0), "frames at 60 fps")

    before = rss_kib(host.pid)
    viewers = [Viewer(url) for _ in range(7)]
    time.sleep(2.0)
    after = rss_kib(host.pid)
    figure("Remote view host memory per viewer", "%.0f" % ((after - before) / 7.0), "KiB")
    for each in viewers + [viewer]:
        each.close()
    stop(host)

    # Whole-run time of unpaced runs: none, one and eight viewers watching.
    times = {}
    for count in (0, 1, 8):
        process, address = start_host("-MaxFPS=0", "-Frames=1200")
        watchers = [Viewer(address) for _ in range(count)]
        began = time.time()
        process.wait(120)
        times[count] = time.time() - began
        for each in watchers:
            each.close()
    for count in (1, 8):
        added = (times[count] - times[0]) / 1200 * 1000.0
        # At most 5% of a frame at 60 frames a second.
        figure("Remote view host time per frame added by %d viewer(s)" % count, "%.3f" % added, "ms", "at most 0.833", added <= 0.833)
    figure("Host time per frame, no viewer (unpaced, -PIE=2)", "%.3f" % (times[0] / 1200 * 1000.0), "ms")
finally:
    shutil.rmtree(Work, ignore_errors=True)
