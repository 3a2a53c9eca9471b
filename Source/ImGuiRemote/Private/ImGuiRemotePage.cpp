/*
 * Holds the remote view's whole web page, markup, styles and script, as one string for the server
 * to hand out. In the script, messages are inflated one after another and sorted by their first
 * byte: 1 context list, 2 texture, 3 frame, 4 who has control. They update maps keyed by context
 * index or texture id and mark the views dirty. An animation loop draws each dirty view once per
 * browser frame, however many messages came in between. Mouse and keyboard events go back as JSON,
 * and only from the view that has control.
 */
#include "ImGuiRemotePage.h"

namespace
{
	// The page connects back to the address it came from with the token of its own address. Each
	// message is inflated with the browser's DecompressionStream, then parsed as ImGuiRemoteProtocol.h
	// lays it out; every view keeps the draw lists it last received and redraws them with WebGL.
	const char* const PageText = R"PAGE(<!DOCTYPE html>
<html><head><meta charset="utf-8"><title>ImGui remote view</title>
<style>
body { background: #1e1e1e; color: #ddd; font: 13px sans-serif; margin: 8px; }
#bar { margin-bottom: 8px; } #state { font-weight: bold; }
#contexts label { margin-right: 12px; }
#views { display: flex; flex-wrap: wrap; gap: 8px; align-items: flex-start; }
.view { border: 1px solid #555; padding: 4px; }
.view .title { margin-bottom: 4px; } .view canvas { display: block; outline: none; }
.view .stats { color: #aaa; margin-left: 8px; }
</style></head>
<body>
<div id="bar">Connection: <span id="state">connecting</span> <span id="contexts"></span></div>
<div id="views"></div>
<script>
"use strict";
const token = new URLSearchParams(location.search).get("token") || "";
const views = new Map();      // context index -> view
const hidden = new Set();     // context indices the person unticked
let received = new Map();     // context index -> its lists as last received
let textures = new Map();     // texture id -> {w, h, pixels}
let socket = null, controlled = -1, contextList = [];

function setState(text) { document.getElementById("state").textContent = text; }

async function inflate(buffer) {
  const stream = new Blob([buffer]).stream().pipeThrough(new DecompressionStream("deflate"));
  return new DataView(await new Response(stream).arrayBuffer());
}

function connect() {
  setState("connecting");
  socket = new WebSocket((location.protocol === "https:" ? "wss://" : "ws://") + location.host + "/ws?token=" + encodeURIComponent(token));
  socket.binaryType = "arraybuffer";
  let chain = Promise.resolve();
  socket.onopen = () => { received.clear(); setState("connected"); };
  socket.onclose = () => { setState("disconnected, reconnecting"); controlled = -1; updateControls(); setTimeout(connect, 1000); };
  socket.onmessage = (event) => {
    const bytes = event.data.byteLength;
    // Messages are handled in their order, though inflating is asynchronous.
    chain = chain.then(() => inflate(event.data)).then((data) => handle(data, bytes)).catch((e) => console.error(e));
  };
}

function send(object) { if (socket && socket.readyState === 1) socket.send(JSON.stringify(object)); }

function handle(data, wireBytes) {
  const type = data.getUint8(0);
  if (type === 1) readContextList(data);
  else if (type === 2) readTexture(data);
  else if (type === 3) readFrame(data, wireBytes);
  else if (type === 4) { controlled = data.getInt32(1, true); updateControls(); }
}

function readContextList(data) {
  const count = data.getUint32(1, true);
  let at = 5; const list = [];
  for (let i = 0; i < count; ++i) {
    const index = data.getInt32(at, true); const length = data.getUint16(at + 4, true); at += 6;
    const name = new TextDecoder().decode(new Uint8Array(data.buffer, at, length)); at += length;
    list.push({ index, name });
  }
  contextList = list;
  const box = document.getElementById("contexts"); box.textContent = "";
  for (const entry of list) {
    const label = document.createElement("label");
    const check = document.createElement("input"); check.type = "checkbox"; check.checked = !hidden.has(entry.index);
    check.onchange = () => { if (check.checked) hidden.delete(entry.index); else hidden.add(entry.index); syncViews(); };
    label.appendChild(check); label.appendChild(document.createTextNode(" " + entry.name)); box.appendChild(label);
  }
  syncViews();
}

function readTexture(data) {
  const id = data.getUint32(1, true), w = data.getUint32(5, true), h = data.getUint32(9, true);
  // No pixels: the texture is gone and its id draws with the fallback, as in the host.
  if (w === 0 || h === 0) textures.delete(id); else textures.set(id, { w, h, pixels: new Uint8Array(data.buffer, 13, w * h * 4), version: (textures.get(id)?.version || 0) + 1 });
  for (const view of views.values()) view.dirty = true;
}

// One list's bytes (as after marker 1) to what draw() takes; the bytes are kept for the next change.
function readList(raw) {
  const data = new DataView(raw.buffer);
  const vertices = data.getUint32(0, true), indices = data.getUint32(4, true), commands = data.getUint32(8, true);
  let at = 12;
  const cmds = [];
  for (let c = 0; c < commands; ++c) {
    cmds.push({ clip: [data.getFloat32(at, true), data.getFloat32(at + 4, true), data.getFloat32(at + 8, true), data.getFloat32(at + 12, true)],
                texture: data.getUint32(at + 16, true), count: data.getUint32(at + 20, true) });
    at += 24;
  }
  const vtx = raw.buffer.slice(at, at + vertices * 20); at += vertices * 20;
  const idx = raw.buffer.slice(at, at + indices * 2);
  return { cmds, vtx, idx, raw, uploaded: false };
}

function readFrame(data, wireBytes) {
  const index = data.getInt32(1, true);
  // Kept for every context, shown or not: the host sends changes against what it sent.
  const previous = received.get(index) || [];
  const width = data.getFloat32(5, true), height = data.getFloat32(9, true);
  const count = data.getUint32(13, true);
  let at = 17;
  const lists = [];
  for (let i = 0; i < count; ++i) {
    const marker = data.getUint8(at); at += 1;
    if (marker === 0) { lists.push(previous[i]); continue; }
    let raw;
    if (marker === 2) {
      // The bytes XORed with those of the list received last at this place.
      const length = data.getUint32(at, true); at += 4;
      const before = previous[i]?.raw;
      if (!before || before.length !== length) { at += length; lists.push(null); console.warn("a change of a list the page does not have"); continue; }
      raw = new Uint8Array(length);
      const change = new Uint8Array(data.buffer, data.byteOffset + at, length);
      for (let b = 0; b < length; ++b) raw[b] = before[b] ^ change[b];
      at += length;
    } else {
      const v = data.getUint32(at, true), n = data.getUint32(at + 4, true), c = data.getUint32(at + 8, true);
      const length = 12 + c * 24 + v * 20 + n * 2;
      raw = new Uint8Array(data.buffer.slice(data.byteOffset + at, data.byteOffset + at + length)); at += length;
    }
    lists.push(readList(raw));
  }
  received.set(index, lists);
  const view = views.get(index);
  if (!view) return;
  view.lists = lists;
  view.setSize(width, height);
  view.frames += 1; view.bytes += wireBytes;
  view.element.dataset.total = (Number(view.element.dataset.total) || 0) + 1;
  view.dirty = true;
}

function syncViews() {
  const wanted = new Set(contextList.filter((e) => !hidden.has(e.index)).map((e) => e.index));
  for (const [index, view] of views) if (!wanted.has(index)) { view.element.remove(); views.delete(index); }
  for (const entry of contextList) if (wanted.has(entry.index) && !views.has(entry.index)) views.set(entry.index, makeView(entry));
}

const vertexShader = `attribute vec2 p; attribute vec2 uv; attribute vec4 c; uniform vec2 size; varying vec2 fuv; varying vec4 fc;
void main() { fuv = uv; fc = c; gl_Position = vec4(p.x / size.x * 2.0 - 1.0, 1.0 - p.y / size.y * 2.0, 0.0, 1.0); }`;
const fragmentShader = `precision mediump float; uniform sampler2D t; varying vec2 fuv; varying vec4 fc;
void main() { gl_FragColor = fc * texture2D(t, fuv); }`;

function makeView(entry) {
  const element = document.createElement("div"); element.className = "view";
  element.dataset.context = entry.name;
  const title = document.createElement("div"); title.className = "title";
  const name = document.createElement("span"); name.textContent = entry.name;
  const button = document.createElement("button"); button.className = "control"; button.textContent = "Take control";
  const stats = document.createElement("span"); stats.className = "stats";
  title.append(name, " ", button, stats);
  const canvas = document.createElement("canvas"); canvas.width = 1; canvas.height = 1; canvas.tabIndex = 0;
  element.append(title, canvas);
  document.getElementById("views").appendChild(element);
  const gl = canvas.getContext("webgl", { preserveDrawingBuffer: true, antialias: false, premultipliedAlpha: false });
  const program = gl.createProgram();
  for (const [kind, source] of [[gl.VERTEX_SHADER, vertexShader], [gl.FRAGMENT_SHADER, fragmentShader]]) {
    const shader = gl.createShader(kind); gl.shaderSource(shader, source); gl.compileShader(shader); gl.attachShader(program, shader);
  }
  gl.linkProgram(program);
  const view = { index: entry.index, name: entry.name, element, canvas, gl, program, button, stats, lists: [], frames: 0, bytes: 0,
    dirty: false, glTextures: new Map(), vbo: gl.createBuffer(), ibo: gl.createBuffer(), width: 0, height: 0,
    setSize(w, h) { if (w !== this.width || h !== this.height) { this.width = w; this.height = h; canvas.width = w; canvas.height = h; } } };
  button.onclick = () => send({ t: "control", c: entry.index, on: controlled !== entry.index });
  attachInput(view);
  updateControls();
  return view;
}

function textureFor(view, id) {
  const source = textures.get(id);
  if (!source) return null;
  let entry = view.glTextures.get(id);
  const gl = view.gl;
  if (!entry || entry.version !== source.version) {
    const texture = entry ? entry.texture : gl.createTexture();
    gl.bindTexture(gl.TEXTURE_2D, texture);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, source.w, source.h, 0, gl.RGBA, gl.UNSIGNED_BYTE, source.pixels);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MIN_FILTER, gl.NEAREST); gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_MAG_FILTER, gl.NEAREST);
    gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_S, gl.CLAMP_TO_EDGE); gl.texParameteri(gl.TEXTURE_2D, gl.TEXTURE_WRAP_T, gl.CLAMP_TO_EDGE);
    entry = { texture, version: source.version }; view.glTextures.set(id, entry);
  }
  return entry.texture;
}

// What the host draws an id without a texture with: magenta.
function fallbackTexture(view) {
  if (!view.fallback) {
    const gl = view.gl; view.fallback = gl.createTexture(); gl.bindTexture(gl.TEXTURE_2D, view.fallback);
    gl.texImage2D(gl.TEXTURE_2D, 0, gl.RGBA, 1, 1, 0, gl.RGBA, gl.UNSIGNED_BYTE, new Uint8Array([255, 0, 255, 255]));
  }
  return view.fallback;
}

function draw(view) {
  const gl = view.gl, program = view.program;
  gl.viewport(0, 0, view.canvas.width, view.canvas.height);
  gl.clearColor(0, 0, 0, 1); gl.clear(gl.COLOR_BUFFER_BIT);
  gl.useProgram(program);
  gl.enable(gl.BLEND); gl.blendFuncSeparate(gl.SRC_ALPHA, gl.ONE_MINUS_SRC_ALPHA, gl.ONE, gl.ONE_MINUS_SRC_ALPHA);
  gl.enable(gl.SCISSOR_TEST);
  gl.uniform2f(gl.getUniformLocation(program, "size"), view.canvas.width, view.canvas.height);
  const p = gl.getAttribLocation(program, "p"), uv = gl.getAttribLocation(program, "uv"), c = gl.getAttribLocation(program, "c");
  for (const list of view.lists) {
    if (!list) continue;
    gl.bindBuffer(gl.ARRAY_BUFFER, view.vbo); gl.bufferData(gl.ARRAY_BUFFER, list.vtx, gl.STREAM_DRAW);
    gl.bindBuffer(gl.ELEMENT_ARRAY_BUFFER, view.ibo); gl.bufferData(gl.ELEMENT_ARRAY_BUFFER, list.idx, gl.STREAM_DRAW);
    gl.enableVertexAttribArray(p); gl.vertexAttribPointer(p, 2, gl.FLOAT, false, 20, 0);
    gl.enableVertexAttribArray(uv); gl.vertexAttribPointer(uv, 2, gl.FLOAT, false, 20, 8);
    gl.enableVertexAttribArray(c); gl.vertexAttribPointer(c, 4, gl.UNSIGNED_BYTE, true, 20, 16);
    let offset = 0;
    for (const cmd of list.cmds) {
      const [x0, y0, x1, y1] = cmd.clip;
      if (x1 > x0 && y1 > y0 && cmd.count > 0) {
        gl.scissor(Math.max(0, x0), Math.max(0, view.canvas.height - y1), Math.max(0, x1 - x0), Math.max(0, y1 - y0));
        gl.bindTexture(gl.TEXTURE_2D, textureFor(view, cmd.texture) || fallbackTexture(view));
        gl.drawElements(gl.TRIANGLES, cmd.count, gl.UNSIGNED_SHORT, offset * 2);
      }
      offset += cmd.count;
    }
  }
  gl.disable(gl.SCISSOR_TEST);
  view.element.dataset.drawn = (Number(view.element.dataset.drawn) || 0) + 1;
}

function updateControls() {
  for (const view of views.values()) {
    view.button.textContent = controlled === view.index ? "Release control" : "Take control";
    view.element.dataset.controlled = controlled === view.index ? "yes" : "no";
  }
}

function attachInput(view) {
  const canvas = view.canvas;
  const at = (e) => { const r = canvas.getBoundingClientRect(); return { x: (e.clientX - r.left) * canvas.width / r.width, y: (e.clientY - r.top) * canvas.height / r.height }; };
  const mine = () => controlled === view.index;
  canvas.addEventListener("mousemove", (e) => { if (mine()) send({ t: "move", c: view.index, ...at(e) }); });
  canvas.addEventListener("mousedown", (e) => { if (mine()) { canvas.focus(); send({ t: "down", c: view.index, b: [0, 2, 1][e.button] ?? 0, ...at(e) }); e.preventDefault(); } });
  canvas.addEventListener("mouseup", (e) => { if (mine()) send({ t: "up", c: view.index, b: [0, 2, 1][e.button] ?? 0, ...at(e) }); });
  canvas.addEventListener("contextmenu", (e) => { if (mine()) e.preventDefault(); });
  canvas.addEventListener("wheel", (e) => { if (mine()) { send({ t: "wheel", c: view.index, d: -Math.sign(e.deltaY), ...at(e) }); e.preventDefault(); } }, { passive: false });
  const keyName = (e) => {
    const named = { Enter: "Enter", Backspace: "BackSpace", Tab: "Tab", Escape: "Escape", Delete: "Delete", ArrowLeft: "Left", ArrowRight: "Right",
      ArrowUp: "Up", ArrowDown: "Down", Home: "Home", End: "End", PageUp: "PageUp", PageDown: "PageDown", " ": "SpaceBar",
      Shift: "LeftShift", Control: "LeftControl", Alt: "LeftAlt" };
    if (named[e.key]) return named[e.key];
    const digits = ["Zero", "One", "Two", "Three", "Four", "Five", "Six", "Seven", "Eight", "Nine"];
    if (/^[0-9]$/.test(e.key)) return digits[Number(e.key)];
    return e.key.length === 1 && /[a-z]/i.test(e.key) ? e.key.toUpperCase() : null;
  };
  canvas.addEventListener("keydown", (e) => {
    if (!mine()) return;
    const k = keyName(e); if (k) send({ t: "key", c: view.index, k, down: true });
    if (e.key.length === 1 && !e.ctrlKey && !e.metaKey) send({ t: "text", c: view.index, s: e.key });
    e.preventDefault();
  });
  canvas.addEventListener("keyup", (e) => { if (!mine()) return; const k = keyName(e); if (k) send({ t: "key", c: view.index, k, down: false }); e.preventDefault(); });
}

function animate() {
  for (const view of views.values()) if (view.dirty) { view.dirty = false; draw(view); }
  requestAnimationFrame(animate);
}
setInterval(() => {
  for (const view of views.values()) {
    view.stats.textContent = " " + view.frames + " fps, " + (view.bytes / 1024).toFixed(1) + " KB/s";
    view.element.dataset.fps = view.frames; view.element.dataset.bytes = view.bytes;
    view.frames = 0; view.bytes = 0;
  }
}, 1000);
connect();
requestAnimationFrame(animate);
</script></body></html>
)PAGE";
}

// Gives the same text to every viewer: nothing is filled in per request. The script's byte offsets
// must match what the host writes. A list is three 32-bit counts (12 bytes), 24 bytes per command,
// 20 per vertex and 2 per index, so 4 vertices, 6 indices and 1 command take 12 + 24 + 80 + 12 =
// 128 bytes. Clip rectangles count from the top but WebGL's scissor from the bottom: with a canvas
// 600 high, a clip from y 100 to 150 becomes a scissor at 450 with height 50.
const std::string& ImGuiRemotePage::GetHtml()
{
	// Built from the literal on the first call and kept until the process ends; C++ makes this
	// first construction run once even if several threads call together. The constructor reads up
	// to the first zero byte, so the page must not contain one. Nor may it contain the closing
	// delimiter of the raw string, a parenthesis followed by PAGE and a quote, which would end the
	// literal early.
	static const std::string Html(PageText);
	// Callers get a reference to the one shared string, so serving the page copies nothing here,
	// and the reference stays good for as long as the static lives.
	return Html;
}
