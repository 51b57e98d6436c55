// The web build in headless chromium, played as a child would: through real touch events only, at
// places that the build's automation hook reports in page coordinates. One browser profile for the
// whole run, so that reloads find what the game stored in IndexedDB and what the service worker cached.
//
// Settings (environment): MIRVALDEX_WEB_SITE, the web build's site folder; MIRVALDEX_REFERENCE_SHOTS,
// the desktop tool that renders the pictures to compare with; CHROMIUM, the browser (else found on
// PATH). Pictures of each run go to MIRVALDEX_WEB_SHOTS (default: a temporary folder, printed).
import assert from "node:assert/strict";
import {spawn, spawnSync} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before, test} from "node:test";
import {fileURLToPath} from "node:url";

import {PNG} from "pngjs";
import puppeteer from "puppeteer-core";

const here = path.dirname(fileURLToPath(import.meta.url));
const root = path.resolve(here, "../..");
const site = process.env.MIRVALDEX_WEB_SITE || path.join(root, "build-web/site");
const shots = process.env.MIRVALDEX_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-web-shots-"));
const portrait = {width: 480, height: 800, deviceScaleFactor: 1, hasTouch: true};
const landscape = {width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true};

// Lesson tags and names the game gives its buttons and clocks.
const kNextTag = 1003;

let server;
let url;
let browser;
let page;
const consoleErrors = [];

function findChromium() {
  if (process.env.CHROMIUM) {
    return process.env.CHROMIUM;
  }
  for (const folder of (process.env.PATH || "").split(path.delimiter)) {
    for (const name of ["chromium", "chromium-browser", "google-chrome"]) {
      const candidate = path.join(folder, name);
      if (fs.existsSync(candidate)) {
        return candidate;
      }
    }
  }
  throw new Error("no chromium on PATH: run scripts/setup.sh or set CHROMIUM");
}

// The site's own server script on a free loopback port.
function startServer() {
  return new Promise((resolve, reject) => {
    const child = spawn("python3", [path.join(root, "scripts/serve-web.py"), "--host", "127.0.0.1", "--port", "0", site]);
    child.on("error", reject);
    child.stderr.on("data", (data) => process.stderr.write(data));
    child.stdout.on("data", (data) => {
      const found = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(data));
      if (found) {
        resolve({child, url: found[1]});
      }
    });
    child.on("exit", (code) => reject(new Error(`the site server stopped (${code})`)));
  });
}

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function waitFor(what, check, seconds = 10) {
  const end = Date.now() + seconds * 1000;
  for (;;) {
    const value = await check();
    if (value) {
      return value;
    }
    if (Date.now() > end) {
      throw new Error(`timed out waiting for ${what}`);
    }
    await sleep(50);
  }
}

const hook = (method, ...args) =>
  page.evaluate((m, a) => (window.Module && Module.mirvaldex && Module.calledRun ? Module.mirvaldex[m](...a) : null),
                method, args);
const stats = () => hook("stats");
const node = (name) => hook("node", name);

// The running scene is a new one of the kind asked for, and no fade is under way.
let lastScene = null;
async function waitForScene(layerType, seconds = 10) {
  const now = await waitFor(`the ${layerType} scene`, async () => {
    const shown = await stats();
    return shown && shown.scene !== lastScene && shown.layerType.includes(layerType) && !shown.inTransition && shown;
  }, seconds);
  lastScene = now.scene;
}

function inViewport(described) {
  const viewport = page.viewport();
  const {x, y} = described.centre;
  return described.visible && x >= 0 && y >= 0 && x < viewport.width && y < viewport.height;
}

// A node that has come onto the screen and stopped sliding: the same place twice in a row.
async function settled(find, what) {
  let last = null;
  return waitFor(what, async () => {
    const now = await find();
    const still = now && last && inViewport(now) && now.centre.x === last.centre.x && now.centre.y === last.centre.y;
    last = now;
    return still ? now : null;
  });
}

async function tap(described) {
  await page.touchscreen.tap(described.centre.x, described.centre.y);
}

async function tapSettled(find, what) {
  await tap(await settled(find, what));
}

// A clock's time as a child reads it, on the hour's twelve: a digital clock's four digit images, or an
// analog clock's hands (the minute hand, when shown, gives the minutes, the hour hand the rest).
async function timeOn(clockName) {
  const firstDigit = await node(`${clockName}/h_0`);
  if (firstDigit) {
    const digits = [];
    for (const place of ["h_0", "h_1", "m_0", "m_1"]) {
      const {texture} = await node(`${clockName}/${place}`);
      digits.push(await digitShown(texture));
    }
    return {hour: (digits[0] * 10 + digits[1]) % 12, minute: digits[2] * 10 + digits[3]};
  }
  const hourHand = await node(`${clockName}/HOUR ARROW`);
  const minuteHand = await node(`${clockName}/MINUTE ARROW`);
  const minute = minuteHand && minuteHand.visible ? Math.round(minuteHand.rotation / 6) % 60 : 0;
  const hour = (Math.round((hourHand.rotation - minute / 2) / 30) % 12 + 12) % 12;
  return {hour, minute};
}

async function digitShown(texture) {
  for (let digit = 0; digit <= 9; digit++) {
    if ((await hook("image", `img/d_${digit}.png`)).texture === texture) {
      return digit;
    }
  }
  throw new Error("a digit that shows no digit image");
}

async function choiceClocks() {
  const {layer} = await stats();
  return layer.children.filter((name) => name.startsWith("testclock_"));
}

async function screenshot(name, clip) {
  const file = path.join(shots, name);
  await page.screenshot({path: file, clip});
  return PNG.sync.read(fs.readFileSync(file));
}


// Pixels whose colour differs by more than `threshold` in any channel, and the mean difference.
function difference(a, b, threshold = 48) {
  assert.equal(a.width, b.width);
  assert.equal(a.height, b.height);
  let differing = 0;
  let total = 0;
  for (let i = 0; i < a.data.length; i += 4) {
    let most = 0;
    for (let c = 0; c < 3; c++) {
      const d = Math.abs(a.data[i + c] - b.data[i + c]);
      total += d;
      most = Math.max(most, d);
    }
    if (most > threshold) {
      differing++;
    }
  }
  const pixels = a.width * a.height;
  return {share: differing / pixels, mean: total / (pixels * 3)};
}

async function openPage() {
  page = await browser.newPage();
  await page.setViewport(portrait);
  page.on("console", (message) => {
    if (message.type() === "error") {
      consoleErrors.push(message.text());
    }
  });
  page.on("pageerror", (error) => consoleErrors.push(String(error)));
}

async function load() {
  lastScene = null;
  await page.goto(url);
  await waitFor("the first frame", async () => (await stats())?.frames > 0, 20);
  await waitForScene("MainMenu");
}

before(async () => {
  assert.ok(fs.existsSync(path.join(site, "index.html")), `no web build in ${site}: run scripts/web.sh`);
  ({child: server, url} = await startServer());
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--lang=en-US"];
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  browser = await puppeteer.launch({executablePath: findChromium(), headless: true, userDataDir: profile, args});
  await openPage();
  console.log(`pictures of this run: ${shots}`);
});

after(async () => {
  await browser?.close();
  server?.kill();
});

test("the page loads with no console error and draws its first frame", async () => {
  await load();
  const image = await screenshot("first-frame.png");
  const colours = new Set();
  for (let i = 0; i < image.data.length; i += 4 * 97) {
    colours.add((image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2]);
  }
  assert.ok(colours.size > 20, "the first frame is drawn, not a blank canvas");
  assert.deepEqual(consoleErrors, []);
});

test("a lesson answered right earns three stars and opens the next level", async () => {
  await tapSettled(() => node("b_0"), "the hours button");
  await waitForScene("LevelMenu");
  await tapSettled(() => node("b_0"), "the first level's button");
  await waitForScene("ClockScene");

  const target = await timeOn("etalon");
  const names = await choiceClocks();
  assert.equal(names.length, 4, "four clocks to choose from");
  let right = null;
  for (const name of names) {
    const shown = await timeOn(name);
    if (shown.hour === target.hour && shown.minute === target.minute) {
      right = name;
    }
  }
  assert.ok(right, `a clock shows the reference clock's ${target.hour}:${target.minute}`);
  await tapSettled(() => node(right), "the right clock");
  await tapSettled(() => hook("tagged", kNextTag), "the next button");
  await waitForScene("ClockScene");
  assert.ok(await node("etalon"), "the next level's lesson is on screen");
  assert.deepEqual(consoleErrors, []);
});

test("a wrong answer shakes the reference clock", async () => {
  const target = await timeOn("etalon");
  let wrong = null;
  for (const name of await choiceClocks()) {
    const shown = await timeOn(name);
    if (shown.hour !== target.hour || shown.minute !== target.minute) {
      wrong = name;
    }
  }
  assert.ok(wrong, "a clock shows another time");
  const rest = (await settled(() => node("etalon"), "the reference clock")).centre;
  await tapSettled(() => node(wrong), "a wrong clock");
  let moved = 0;
  for (let i = 0; i < 20; i++) {
    const now = (await node("etalon")).centre;
    moved = Math.max(moved, Math.hypot(now.x - rest.x, now.y - rest.y));
    await sleep(25);
  }
  assert.ok(moved > 2, `the reference clock shook (moved ${moved.toFixed(1)} px)`);
  const back = (await settled(() => node("etalon"), "the reference clock at rest")).centre;
  assert.deepEqual(back, rest, "and came back to its place");
});

test("the browser's back and the back button both go back", async () => {
  await page.evaluate(() => history.back());
  await waitForScene("LevelMenu");
  await tapSettled(() => node("back"), "the level menu's back button");
  await waitForScene("MainMenu");
  assert.deepEqual(consoleErrors, []);
});

async function checkProgress() {
  await tapSettled(() => node("b_0"), "the hours button");
  await waitForScene("LevelMenu");
  const earned = (await hook("image", "img/sstar.png")).texture;
  for (const star of [1, 2, 3]) {
    const shown = await settled(() => node(`s_0_${star}`), `star ${star} of level 0`);
    assert.equal(shown.texture, earned, `star ${star} of level 0 is earned`);
  }
  const second = await node("b_1");
  assert.equal(second.bright, true, "the second level is open");
  assert.equal((await node("l_1")).visible, false, "and shows no lock");
  assert.equal((await node("l_2")).visible, true, "the third level is still locked");
  await tapSettled(() => node("back"), "the back button");
  await waitForScene("MainMenu");
}

test("a reload keeps the stars and the opened level", async () => {
  lastScene = null;
  await page.reload();
  await waitForScene("MainMenu", 20);
  await checkProgress();
  assert.deepEqual(consoleErrors, []);
});

test("the main menu and free play look as on the desktop", async () => {
  const reference = fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-reference-"));
  const made = spawnSync(process.env.MIRVALDEX_REFERENCE_SHOTS, [path.join(reference, "data"), reference],
                         {stdio: "inherit", env: {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"}});
  assert.equal(made.status, 0, "the desktop pictures were made");
  const settle = 2000;
  await sleep(settle);
  const menu = difference(await screenshot("main-menu.png"),
                          PNG.sync.read(fs.readFileSync(path.join(reference, "main-menu.png"))));
  const freePlay = await hook("showing", "FREE PLAY");
  await tap(freePlay);
  await waitForScene("ClockScene");
  await sleep(settle);
  const lesson = difference(await screenshot("free-play.png"),
                            PNG.sync.read(fs.readFileSync(path.join(reference, "free-play.png"))));
  for (const [name, measured] of [["main menu", menu], ["free play", lesson]]) {
    console.log(`${name}: ${(measured.share * 100).toFixed(2)} % of pixels differ, mean difference ${measured.mean.toFixed(2)} of 255`);
    // Glyph edges from another rasteriser, nothing else.
    assert.ok(measured.share < 0.01, `${name}: ${(measured.share * 100).toFixed(2)} % of pixels differ`);
    assert.ok(measured.mean < 1.5, `${name}: mean difference ${measured.mean.toFixed(2)}`);
  }
  await page.evaluate(() => history.back());
  await waitForScene("MainMenu");
});

test("with the network off the game still starts", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor("the offline copy", () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8;
  }));
  server.kill();
  await page.setOfflineMode(true);
  lastScene = null;
  await page.reload();
  await waitForScene("MainMenu", 20);
  await checkProgress();
  assert.deepEqual(consoleErrors, []);
});

test("a landscape screen shows the portrait play area and takes touches on its buttons", async () => {
  await page.setViewport(landscape);
  // The game shows at least 640 of its 480-wide units in height.
  const playWidth = landscape.height * 480 / 640;
  const left = (landscape.width - playWidth) / 2;
  const hours = await settled(() => node("b_0"), "the hours button");
  assert.ok(hours.topLeft.x >= left - 1 && hours.bottomRight.x <= left + playWidth + 1,
            `the hours button lies in the centred play area (${hours.topLeft.x}..${hours.bottomRight.x})`);
  await screenshot("landscape.png");
  await tap(hours);
  await waitForScene("LevelMenu");
  assert.deepEqual(consoleErrors, []);
});
