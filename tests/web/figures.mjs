// A timed run of the web build, for the figures the web version is held to (not a test; it asserts
// nothing). A phone on a slow network, as a new user meets the game: the site's own server shapes the
// link to Slow 4G (1.6 Mbit/s down, 150 ms round trip, the service worker's downloads sharing it) and
// the DevTools protocol slows the CPU four times. It prints:
// - what the site is as sent (each file's brotli copy where the build made one), the program and the
//   packages apart;
// - a first visit: the time from navigation to the first drawn frame, the bytes sent before it and in
//   the whole visit (until the later resources and the offline copy are in), the voice's clips apart,
//   and a repeat visit from the offline copy;
// - a still main menu and a still lesson: WebGL calls and main-thread busy time per second;
// - the lesson with four analog clocks on a 360 x 740 phone at 3 device pixels per CSS pixel, drawn
//   every frame: the canvas's size, the 95th percentile of the time between animation frames and of
//   the game's own frame, and SwiftShader's drawing;
// - the closing garden at full growth, with draw calls and vertices.
//     node tests/web/figures.mjs
// MIRVALDEX_WEB_SITE as for the browser test; MIRVALDEX_CLOSING_STATE, the desktop build's
// web_closing_state tool (default: build/tests/web/web_closing_state).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";

import {runDesktopTool} from "./DesktopTool.mjs";
import {closeBrowser, GamePage, kNextTag, launchBrowser, portrait, root, site, sleep, startServer, waitFor} from "./GamePage.mjs";

const kSlow4G = ["--down-kbit", "1600", "--rtt-ms", "150"];
const kCpuSlowdown = 4;
const kVisits = 3;
const kFrameSeconds = 5;
const phone = {width: 360, height: 740, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function percentile(values, share) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.min(sorted.length - 1, Math.floor(sorted.length * share))];
}

const kb = (bytes) => `${(bytes / 1000).toFixed(0)} KB`;

// Each file of the site (the voice's clips in voice/ too) as it stands and as sent.
function asSent() {
  const sizes = {files: 0, sent: 0, voice: 0};
  const names = fs.readdirSync(site, {recursive: true}).filter((each) => !/\.(br|gz)$|(^|\/)\.copied$/.test(each));
  for (const name of names.filter((each) => fs.statSync(path.join(site, each)).isFile())) {
    const size = (file) => (fs.existsSync(file) ? fs.statSync(file).size : null);
    const plain = size(path.join(site, name));
    const sent = size(path.join(site, name + ".br")) ?? plain;
    sizes.files += plain;
    sizes[name.startsWith("voice/") ? "voice" : "sent"] += sent;
    if (/\.(wasm|data)$/.test(name) || name === "mirvaldex.js") {
      console.log(`${name}: ${kb(plain)}, ${kb(sent)} as sent`);
    }
  }
  console.log(`site: ${kb(sizes.files)} as files; as sent (brotli where the build made a copy) ${kb(sizes.sent)} ` +
              `besides the voice, and the voice ${kb(sizes.voice)}`);
}

async function slowPage(browser, viewport = portrait) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(viewport);
  const session = await page.createCDPSession();
  await session.send("Emulation.setCPUThrottlingRate", {rate: kCpuSlowdown});
  return {context, page, session, game: new GamePage(page)};
}

// When the first frame was drawn, in epoch milliseconds, and how long after navigation.
async function firstFrame(game) {
  const stats = await waitFor("the first frame", async () => {
    const now = await game.stats().catch(() => null);
    return now?.frames > 0 && now;
  }, 120);
  const origin = await game.page.evaluate(() => performance.timeOrigin);
  return {after: stats.firstFrameAt, at: origin + stats.firstFrameAt};
}

// The offline copy complete and the later resources in: the end of a first visit.
function visitDone(page) {
  return waitFor("the offline copy", () => page.evaluate(async () => {
    const names = await caches.keys();
    const later = !window.Module?.mirvaldexResources || !Module.mirvaldexResources.pending;
    return later && names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8 &&
           navigator.serviceWorker.controller !== null;
  }).catch(() => false), 120);
}

async function visits(browser, url, sent) {
  const firsts = [];
  const repeats = [];
  for (let visit = 0; visit < kVisits; visit++) {
    const {context, page, game} = await slowPage(browser);
    sent.length = 0;
    await page.goto(url);
    const first = await firstFrame(game);
    await visitDone(page);
    await sleep(500);
    const bytes = (answers) => answers.reduce((sum, answer) => sum + answer.bytes, 0);
    const isVoice = (answer) => answer.file.startsWith("/voice/");
    const before = bytes(sent.filter((answer) => answer.at <= first.at));
    firsts.push({after: first.after, before, total: bytes(sent.filter((answer) => !isVoice(answer))),
                 voice: bytes(sent.filter(isVoice))});
    await page.reload();
    repeats.push((await firstFrame(game)).after);
    await context.close();
  }
  const show = (values, unit) => values.map((value) => value.toFixed(0)).join(", ") + unit;
  console.log(`first visit, Slow 4G and ${kCpuSlowdown}x CPU, median of ${kVisits}: first frame ` +
              `${median(firsts.map((f) => f.after)).toFixed(0)} ms (${show(firsts.map((f) => f.after), " ms")}); ` +
              `${kb(median(firsts.map((f) => f.before)))} sent before it, ${kb(median(firsts.map((f) => f.total)))} ` +
              `in the whole visit besides the voice, whose clips the offline copy adds (${kb(median(firsts.map((f) => f.voice)))})`);
  console.log(`repeat visit from the offline copy, ${kCpuSlowdown}x CPU: first frame ${median(repeats).toFixed(0)} ms ` +
              `(${show(repeats, " ms")})`);
}

// Counts the calls on every WebGL context of the page, from its start (run before the page's scripts).
function countGlCalls() {
  window.glCalls = 0;
  const prototype = WebGLRenderingContext.prototype;
  for (const name of Object.getOwnPropertyNames(prototype)) {
    const method = Object.getOwnPropertyDescriptor(prototype, name);
    if (typeof method.value === "function" && name !== "constructor") {
      prototype[name] = function(...args) {
        window.glCalls++;
        return method.value.apply(this, args);
      };
    }
  }
}

async function still(session, page, what) {
  await sleep(3000);
  const taskSeconds = async () => (await session.send("Performance.getMetrics")).metrics
                                      .find((metric) => metric.name === "TaskDuration").value;
  const calls = await page.evaluate(() => window.glCalls);
  const busy = await taskSeconds();
  const start = Date.now();
  await sleep(5000);
  const seconds = (Date.now() - start) / 1000;
  const glPerSecond = (await page.evaluate(() => window.glCalls) - calls) / seconds;
  const busyShare = (await taskSeconds() - busy) / seconds;
  console.log(`still ${what}: ${glPerSecond.toFixed(1)} WebGL calls a second, main thread busy ` +
              `${(busyShare * 100).toFixed(2)} % of the time (CPU not slowed)`);
}

async function stillScenes(browser, url) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(portrait);
  await page.evaluateOnNewDocument(countGlCalls);
  const session = await page.createCDPSession();
  await session.send("Performance.enable");
  const game = new GamePage(page);
  await game.load(url);
  await still(session, page, "main menu");
  await game.openLevel(0, 0);
  await still(session, page, "lesson with four analog clocks");
  await context.close();
}

// How long SwiftShader takes to draw each frame that the game handed to WebGL: right after the
// animation frame, a one-pixel read waits until the frame is drawn.
function rasterTimes(page, count) {
  return page.evaluate((frames) => new Promise((resolve) => {
    const gl = document.getElementById("canvas").getContext("webgl");
    const pixel = new Uint8Array(4);
    const times = [];
    const measure = () => {
      setTimeout(() => {
        const start = performance.now();
        gl.readPixels(0, 0, 1, 1, gl.RGBA, gl.UNSIGNED_BYTE, pixel);
        times.push(performance.now() - start);
        if (times.length < frames) {
          requestAnimationFrame(measure);
        } else {
          resolve(times);
        }
      }, 0);
    };
    requestAnimationFrame(measure);
  }), count);
}

function animationFrameIntervals(page, seconds) {
  return page.evaluate((duration) => new Promise((resolve) => {
    const stamps = [];
    const end = performance.now() + duration * 1000;
    const tick = (now) => {
      stamps.push(now);
      if (now < end) {
        requestAnimationFrame(tick);
      } else {
        resolve(stamps.slice(1).map((stamp, i) => stamp - stamps[i]));
      }
    };
    requestAnimationFrame(tick);
  }), seconds);
}

// The game draws every frame while measured: a still scene otherwise draws none.
async function redrawn(game, on) {
  await game.page.evaluate((redraw) => Module.mirvaldex.redrawEveryFrame?.(redraw), on);
}

async function lessonOnPhone(browser, url) {
  const {context, page, game} = await slowPage(browser, phone);
  await page.goto(url);
  await game.started();
  await game.openLevel(0, 0);
  await sleep(2000);
  await redrawn(game, true);
  const intervals = await animationFrameIntervals(page, kFrameSeconds);
  const stats = await game.stats();
  const own = stats.frameMilliseconds.slice(-intervals.length);
  const canvas = await page.evaluate(() => [document.getElementById("canvas").width, document.getElementById("canvas").height]);
  await redrawn(game, false);
  console.log(`lesson with four analog clocks on a 360 x 740 phone at 3x, ${kCpuSlowdown}x CPU, drawn every frame: ` +
              `canvas ${canvas[0]} x ${canvas[1]} (${(canvas[0] * canvas[1] / 1e6).toFixed(2)} million pixels); ` +
              `frame p95 ${percentile(intervals, 0.95).toFixed(1)} ms (median ${median(intervals).toFixed(1)} ms over ` +
              `${intervals.length}), the game's own p95 ${percentile(own, 0.95).toFixed(2)} ms`);
  await context.close();
}

// The state file in IndexedDB, as the game's file system stores it, before the page loads it.
async function storeState(page, bytes) {
  await page.evaluate((contents) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const writing = db.transaction("FILE_DATA", "readwrite");
      writing.objectStore("FILE_DATA").put(
          {timestamp: new Date(), mode: 0o100644, contents: new Uint8Array(contents)}, "/data/mirvaldex.dat");
      writing.oncomplete = () => {
        db.close();
        resolve();
      };
      writing.onerror = () => reject(writing.error);
    };
  }), Array.from(bytes));
}

// Drags the level menu down until the level's button is on screen.
async function scrollTo(game, level) {
  for (let drag = 0; drag < 20; drag++) {
    const button = await game.node(`b_${level}`);
    if (button && game.inViewport(button) && button.centre.y > 100) {
      return;
    }
    await game.page.touchscreen.touchStart(240, 150);
    for (let y = 150; y <= 650; y += 50) {
      await game.page.touchscreen.touchMove(240, y);
    }
    await game.page.touchscreen.touchEnd();
    await sleep(300);
  }
}

// The last lesson of the game won, and the closing garden grows the tree to its full age.
async function gardenFrames(browser, url) {
  const data = fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-closing-"));
  const made = runDesktopTool("MIRVALDEX_CLOSING_STATE", [data],
                              path.join(root, "build/tests/web/web_closing_state"));
  if (made.status !== 0) {
    throw new Error("the MIRVALDEX_CLOSING_STATE tool made no state file");
  }
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(portrait);
  const game = new GamePage(page);
  await game.load(url);
  await storeState(game.page, fs.readFileSync(path.join(data, "mirvaldex.dat")));
  fs.rmSync(data, {recursive: true, force: true});
  await game.reload();
  await game.tapSettled(() => game.node("b_2"), "the time block's button");
  await game.waitForScene("LevelMenu");
  await scrollTo(game, 23);
  await game.tapSettled(() => game.node("b_23"), "the last level's button");
  await game.waitForScene("ClockScene");
  await game.pick(true);
  await game.tapSettled(() => game.hook("tagged", kNextTag), "the next button");
  await game.waitForScene("GrowScene");
  // Sixty units of growth at ten a second, then the tree stands full grown.
  await sleep(7000);
  await redrawn(game, true);
  await sleep(kFrameSeconds * 1000);
  const stats = await game.stats();
  const recent = stats.frameMilliseconds.slice(-kFrameSeconds * 50);
  const raster = await rasterTimes(page, 120);
  await redrawn(game, false);
  console.log(`closing garden at full growth: the game's frame median ${median(recent).toFixed(2)} ms ` +
              `(worst ${Math.max(...recent).toFixed(2)} ms over ${recent.length} frames), SwiftShader's drawing ` +
              `median ${median(raster).toFixed(2)} ms; ${stats.drawCalls} draw calls, ${stats.quads} quads ` +
              `(${stats.quads * 4} vertices) and ${stats.customVertices} mesh vertices`);
  await context.close();
}

const sent = [];
const {child: slowServer, url: slowUrl} = await startServer({
  options: [...kSlow4G, "--log"],
  onLine: (line) => {
    const [at, status, bytes, file] = line.split(" ");
    if (/^\d+$/.test(at)) {
      sent.push({at: Number(at), status: Number(status), bytes: Number(bytes), file});
    }
  },
});
const {child: server, url} = await startServer();
const browser = await launchBrowser();
try {
  asSent();
  await visits(browser, slowUrl, sent);
  await stillScenes(browser, url);
  await lessonOnPhone(browser, url);
  await gardenFrames(browser, url);
} finally {
  await closeBrowser(browser);
  slowServer.kill();
  server.kill();
}
