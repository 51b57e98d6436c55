// A timed run of the web build, for the figures the web version is held to (not a test; it asserts
// nothing): what a first visit downloads, compressed as a web server would send it; the time from
// navigation to the first drawn frame in headless chromium; the time each animation frame takes in
// the lesson with four analog clocks, with its draw calls and vertices.
//     node tests/web/figures.mjs          (MIRVALDEX_WEB_SITE as for the browser test)
import fs from "node:fs";
import path from "node:path";
import zlib from "node:zlib";

import {GamePage, launchBrowser, portrait, site, sleep, startServer} from "./GamePage.mjs";

const kStartRuns = 5;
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

async function lessonFrames(browser, url) {
  const {context, game} = await freshPage(browser);
  await game.load(url);
  await game.openLevel(0, 0);
  await sleep(kFrameSeconds * 1000);
  const stats = await game.stats();
  const recent = stats.frameMilliseconds.slice(-kFrameSeconds * 50);
  console.log(`frame, lesson with four analog clocks: median ${median(recent).toFixed(2)} ms, ` +
              `worst ${Math.max(...recent).toFixed(2)} ms over ${recent.length} frames; ` +
              `${stats.drawCalls} draw calls, ${stats.quads} quads (${stats.quads * 4} vertices) and ` +
              `${stats.customVertices} mesh vertices`);
  await context.close();
}

const {child: server, url} = await startServer();
const browser = await launchBrowser();
try {
  download();
  await start(browser, url);
  await lessonFrames(browser, url);
} finally {
  await browser.close();
  server.kill();
}
