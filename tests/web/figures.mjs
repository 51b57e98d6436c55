// A timed run of the web build, for the figures the web version is held to (not a test; it asserts
// nothing): what a first visit downloads, compressed as a web server would send it; the time from
// navigation to the first drawn frame in headless chromium; the time each animation frame takes in
// the lesson with four analog clocks and in the closing garden at full growth (the game's part, and
// SwiftShader's drawing of it), with draw calls and vertices.
//     node tests/web/figures.mjs
// MIRVALDEX_WEB_SITE as for the browser test; MIRVALDEX_CLOSING_STATE, the desktop build's
// web_closing_state tool (default: build/tests/web/web_closing_state).
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import zlib from "node:zlib";

import {runDesktopTool} from "./DesktopTool.mjs";
import {closeBrowser, GamePage, launchBrowser, portrait, root, site, sleep, startServer} from "./GamePage.mjs";

const kStartRuns = 5;
const kNextTag = 1003;
const kFrameSeconds = 5;

function median(values) {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
}

function download() {
  let gzip = 0;
  let brotli = 0;
  let raw = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    raw += bytes.length;
    gzip += zlib.gzipSync(bytes, {level: 9}).length;
    brotli += zlib.brotliCompressSync(bytes).length;
  }
  const mb = (bytes) => (bytes / 1e6).toFixed(2);
  console.log(`download: ${mb(raw)} MB as files, ${mb(gzip)} MB gzip -9, ${mb(brotli)} MB brotli`);
}

async function freshPage(browser) {
  const context = await browser.createBrowserContext();
  const page = await context.newPage();
  await page.setViewport(portrait);
  return {context, game: new GamePage(page)};
}

async function start(browser, url) {
  const times = [];
  for (let run = 0; run < kStartRuns; run++) {
    const {context, game} = await freshPage(browser);
    await game.load(url);
    times.push((await game.stats()).firstFrameAt);
    await context.close();
  }
  console.log(`start: navigation to the first drawn frame, median of ${kStartRuns} first visits: ` +
              `${median(times).toFixed(0)} ms (${times.map((t) => t.toFixed(0)).join(", ")})`);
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

async function frames(game, what) {
  await sleep(kFrameSeconds * 1000);
  const stats = await game.stats();
  const recent = stats.frameMilliseconds.slice(-kFrameSeconds * 50);
  const raster = await rasterTimes(game.page, 120);
  console.log(`frame, ${what}: the game's frame median ${median(recent).toFixed(2)} ms ` +
              `(worst ${Math.max(...recent).toFixed(2)} ms over ${recent.length} frames), SwiftShader's drawing ` +
              `median ${median(raster).toFixed(2)} ms; ${stats.drawCalls} draw calls, ${stats.quads} quads ` +
              `(${stats.quads * 4} vertices) and ${stats.customVertices} mesh vertices`);
}

async function lessonFrames(browser, url) {
  const {context, game} = await freshPage(browser);
  await game.load(url);
  await game.openLevel(0, 0);
  await frames(game, "lesson with four analog clocks");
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
  const {context, game} = await freshPage(browser);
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
  await frames(game, "closing garden at full growth");
  await context.close();
}

const {child: server, url} = await startServer();
const browser = await launchBrowser();
try {
  download();
  await start(browser, url);
  await lessonFrames(browser, url);
  await gardenFrames(browser, url);
} finally {
  await closeBrowser(browser);
  server.kill();
}
