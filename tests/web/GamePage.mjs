// The web build in headless chromium, as the browser tests and the figures tool drive it: the site's
// own server on a loopback port, the browser, and a page of the game seen through the build's
// automation hook, touched through real touch events only; for a test file, a session of its own.
import assert from "node:assert/strict";
import {spawn} from "node:child_process";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, before} from "node:test";
import {fileURLToPath} from "node:url";

import {PNG} from "pngjs";
import puppeteer from "puppeteer-core";

export const root = path.resolve(path.dirname(fileURLToPath(import.meta.url)), "../..");
export const site = process.env.MIRVALDEX_WEB_SITE || path.join(root, "build-web/site");
export const portrait = {width: 480, height: 800, deviceScaleFactor: 1, hasTouch: true};
// The narrowest phone a child holds: a 360 x 740 CSS px screen at 3 device pixels per CSS pixel.
export const phone = {width: 360, height: 740, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// The lesson's tags for its ending buttons.
export const kReplayTag = 1001;
export const kNextTag = 1003;

// The game's language table, whose texts the page was built with.
export const languageTable = JSON.parse(fs.readFileSync(path.join(root, "state/languages.json"), "utf8")).languages;

export function siteManifest() {
  return JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
}

// "#8FD0F5" as the browser computes it: "rgb(143, 208, 245)".
export function cssColour(hex) {
  const [r, g, b] = [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
  return `rgb(${r}, ${g}, ${b})`;
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export async function waitFor(what, check, seconds = 10) {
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

// scripts/serve-web.py on a loopback port (0: a free one), serving `folder`, with further `options` of
// the server; each line it prints goes to `onLine`: {child, url}.
export function startServer({port = 0, folder = site, options = [], onLine = () => {}} = {}) {
  if (!fs.existsSync(path.join(folder, "index.html"))) {
    throw new Error(`no web build in ${folder}: run scripts/web.sh`);
  }
  return new Promise((resolve, reject) => {
    const child = spawn("python3",
                        [path.join(root, "scripts/serve-web.py"), "--host", "127.0.0.1", "--port", String(port), ...options,
                         folder]);
    child.on("error", reject);
    child.stderr.on("data", (data) => process.stderr.write(data));
    let pending = "";
    child.stdout.on("data", (data) => {
      const found = /at (http:\/\/127\.0\.0\.1:\d+\/)/.exec(String(data));
      if (found) {
        resolve({child, url: found[1]});
      }
      const lines = (pending + String(data)).split("\n");
      pending = lines.pop();
      lines.forEach(onLine);
    });
    child.on("exit", (code) => reject(new Error(`the site server stopped (${code})`)));
  });
}

// Headless chromium with WebGL on SwiftShader and a fresh profile of its own, removed by closeBrowser;
// `more` are further switches.
export async function launchBrowser(more = []) {
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-chromium-"));
  const args = ["--use-angle=swiftshader", "--enable-unsafe-swiftshader", "--no-first-run",
                "--disable-background-networking", "--disable-component-update", "--disable-sync",
                "--disable-quic", "--lang=en-US", ...more];
  if (process.getuid?.() === 0) {
    args.push("--no-sandbox");
  }
  const browser = await puppeteer.launch({executablePath: findChromium(), headless: true, userDataDir: profile, args});
  profiles.set(browser, profile);
  return browser;
}

const profiles = new Map();

export async function closeBrowser(browser) {
  await browser.close();
  fs.rmSync(profiles.get(browser), {recursive: true, force: true, maxRetries: 5});
}

// Every record of the data folder's stored copy in IndexedDB: key: {mode, bytes}, the bytes as text
// ("1,2,3"), either null where the record lacks it; null where there is no stored copy at all.
export function storedRecords(of) {
  return of.evaluate(() => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data");
    // Looking makes nothing: a database that is not there stays away.
    opening.onupgradeneeded = () => opening.transaction.abort();
    opening.onerror = () => (opening.error.name === "AbortError" ? resolve(null) : reject(opening.error));
    opening.onsuccess = () => {
      const db = opening.result;
      const records = {};
      const reading = db.transaction("FILE_DATA").objectStore("FILE_DATA").openCursor();
      reading.onerror = () => reject(reading.error);
      reading.onsuccess = () => {
        const cursor = reading.result;
        if (!cursor) {
          db.close();
          resolve(records);
          return;
        }
        const {mode, contents} = cursor.value;
        records[cursor.key] = {mode: typeof mode === "number" ? mode : null,
                               bytes: contents ? Array.from(contents).join(",") : null};
        cursor.continue();
      };
    };
  }));
}

// The state file as IndexedDB holds it, byte for byte; null when none is stored.
export async function storedState(of) {
  const records = await storedRecords(of);
  return records?.["/data/mirvaldex.dat"]?.bytes ?? null;
}

// Counts what the game tells the page of progress not kept, from now on.
export function countProgressNotices(opened) {
  return opened.evaluate(() => {
    const tell = Module.onProgressNotKept;
    window.progressNotices = [];
    Module.onProgressNotKept = (forTheRun) => {
      progressNotices.push(forTheRun);
      return tell && tell(forTheRun);
    };
  });
}

// What the page says while the browser refuses the saves.
export const notSavedNow = /^The browser is not keeping the game's progress right now \(its storage may be full\)\. The game tries again after the next level\.$/;

// What one browser test file plays on: the site's server on a port of its own, a browser with a
// profile of its own, and the game's page in it (not yet loaded), so that files run side by side share
// nothing. The console errors of every page it watches go where the tests check them; its scratch
// folders go at the end.
export class BrowserSession {
  consoleErrors = [];
  #scratch = [];
  #shots = process.env.MIRVALDEX_WEB_SHOTS;

  async start() {
    ({child: this.server, url: this.url} = await startServer());
    this.browser = await launchBrowser();
    this.page = await this.watchedPage();
    this.game = new GamePage(this.page);
  }

  async stop() {
    if (this.browser) {
      await closeBrowser(this.browser);
    }
    this.server?.kill();
    for (const folder of this.#scratch) {
      fs.rmSync(folder, {recursive: true, force: true});
    }
  }

  watch = (opened) => {
    opened.on("console", (message) => {
      if (message.type() === "error") {
        this.consoleErrors.push(message.text());
      }
    });
    opened.on("pageerror", (error) => this.consoleErrors.push(String(error)));
  };

  watchedPage = async () => {
    const opened = await this.browser.newPage();
    await opened.setViewport(portrait);
    this.watch(opened);
    return opened;
  };

  // A page in a browser context of its own (no stored progress, no offline copy), made ready by
  // `prepare`.
  pageApart = async (prepare = async () => {}, within = this.browser) => {
    const context = await within.createBrowserContext();
    const opened = await context.newPage();
    await opened.setViewport(portrait);
    await prepare(opened);
    return opened;
  };

  scratchFolder = (name) => {
    const folder = fs.mkdtempSync(path.join(os.tmpdir(), name));
    this.#scratch.push(folder);
    return folder;
  };

  // The game's page as a picture, kept in MIRVALDEX_WEB_SHOTS (the ctests: shots/ in their build
  // folder), else in a temporary folder, printed.
  screenshot = async (name, clip) => {
    if (!this.#shots) {
      this.#shots = fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-web-shots-"));
      console.log(`pictures of this run: ${this.#shots}`);
    }
    fs.mkdirSync(this.#shots, {recursive: true});
    const file = path.join(this.#shots, name);
    await this.page.screenshot({path: file, clip});
    return PNG.sync.read(fs.readFileSync(file));
  };
}

// The session of the test file that asks for it, started before its first test and stopped after its
// last; `started` is given it once it has started.
export function testSession(started = () => {}) {
  const session = new BrowserSession();
  before(async () => {
    await session.start();
    started(session);
  });
  after(() => session.stop());
  return session;
}

export class GamePage {
  constructor(page) {
    this.page = page;
    this.lastScene = null;
  }

  hook(method, ...args) {
    return this.page.evaluate(
        (m, a) => (window.Module && Module.mirvaldex && Module.calledRun ? Module.mirvaldex[m](...a) : null), method,
        args);
  }

  stats() {
    return this.hook("stats");
  }

  node(name) {
    return this.hook("node", name);
  }

  // Navigation to the page and its first frame; the main menu on screen.
  async load(url) {
    await this.page.goto(url);
    await this.started();
  }

  async started() {
    this.lastScene = null;
    await waitFor("the first frame", async () => (await this.stats())?.frames > 0, 20);
    await this.waitForScene("MainMenu");
  }

  // What the page itself shows over the game, null where it shows nothing: the loading sign (true),
  // the message in its place, the notice at the foot of the game.
  signs() {
    return this.page.evaluate(() => {
      const shown = (id) => document.getElementById(id).checkVisibility();
      const text = (id) => (shown(id) ? document.getElementById(id).textContent : null);
      return {loading: shown("loading") || null, message: text("message"), notice: text("notice")};
    });
  }

  async reload() {
    this.lastScene = null;
    await this.page.reload();
    await this.waitForScene("MainMenu", 20);
  }

  // The running scene is a new one of the kind asked for, and no fade is under way.
  async waitForScene(layerType, seconds = 10) {
    const now = await waitFor(`the ${layerType} scene`, async () => {
      const shown = await this.stats();
      return shown && shown.scene !== this.lastScene && shown.layerType.includes(layerType) && !shown.inTransition &&
             shown;
    }, seconds);
    this.lastScene = now.scene;
  }

  inViewport(described) {
    const viewport = this.page.viewport();
    const {x, y} = described.centre;
    return described.visible && x >= 0 && y >= 0 && x < viewport.width && y < viewport.height;
  }

  // A node that has come onto the screen and stopped sliding: the same place twice in a row.
  async settled(find, what) {
    let last = null;
    return waitFor(what, async () => {
      const now = await find();
      const still = now && last && this.inViewport(now) && now.centre.x === last.centre.x &&
                    now.centre.y === last.centre.y;
      last = now;
      return still ? now : null;
    });
  }

  async tap(described) {
    await this.page.touchscreen.tap(described.centre.x, described.centre.y);
  }

  async tapSettled(find, what) {
    await this.tap(await this.settled(find, what));
  }

  // From the main menu: the block's button, then the level's button in the level menu.
  async openLevel(block, level) {
    await this.tapSettled(() => this.node(`b_${block}`), `block ${block}'s button`);
    await this.waitForScene("LevelMenu");
    await this.tapSettled(() => this.node(`b_${level}`), `level ${level}'s button`);
    await this.waitForScene("ClockScene");
  }

  // A clock's time as a child reads it, on the hour's twelve: a digital clock's four digit images, or
  // an analog clock's hands (the minute hand, when shown, gives the minutes, the hour hand the rest).
  async timeOn(clockName) {
    if (await this.node(`${clockName}/h_0`)) {
      const digits = [];
      for (const place of ["h_0", "h_1", "m_0", "m_1"]) {
        const {texture} = await this.node(`${clockName}/${place}`);
        digits.push(await this.digitShown(texture));
      }
      return {hour: (digits[0] * 10 + digits[1]) % 12, minute: digits[2] * 10 + digits[3]};
    }
    const hourHand = await this.node(`${clockName}/HOUR ARROW`);
    const minuteHand = await this.node(`${clockName}/MINUTE ARROW`);
    // Rotations come in -180..180 degrees.
    const wrap = (value, turn) => ((value % turn) + turn) % turn;
    const minute = minuteHand && minuteHand.visible ? wrap(Math.round(minuteHand.rotation / 6), 60) : 0;
    const hour = wrap(Math.round((hourHand.rotation - minute / 2) / 30), 12);
    return {hour, minute};
  }

  async digitShown(texture) {
    for (let digit = 0; digit <= 9; digit++) {
      if ((await this.hook("image", `img/d_${digit}.png`)).texture === texture) {
        return digit;
      }
    }
    throw new Error("a digit that shows no digit image");
  }

  async choiceClocks() {
    const {layer} = await this.stats();
    return layer.children.filter((name) => name.startsWith("testclock_"));
  }

  // In a lesson where the child picks a clock: the name of one that shows the reference clock's time
  // (`right`) or another time.
  async clockToPick(right) {
    const target = await this.timeOn("etalon");
    for (const name of await this.choiceClocks()) {
      const shown = await this.timeOn(name);
      if ((shown.hour === target.hour && shown.minute === target.minute) === right) {
        return name;
      }
    }
    throw new Error(`no clock shows ${right ? "" : "other than "}${target.hour}:${target.minute}`);
  }

  async pick(right) {
    const name = await this.clockToPick(right);
    await this.tapSettled(() => this.node(name), right ? "the right clock" : "a wrong clock");
  }

  // Level 0 of block 0 played to its end with `wrong` wrong answers first, then on to level 1.
  async playLevelZero(wrong = 0) {
    await this.openLevel(0, 0);
    for (let i = 0; i < wrong; i++) {
      await this.pick(false);
      await this.settled(() => this.node("etalon"), "the reference clock at rest");
      await waitFor("the clocks to pick again", async () => (await this.choiceClocks()).length >= 2);
      await sleep(400);
    }
    await this.pick(true);
    await this.tapSettled(() => this.hook("tagged", kNextTag), "the next button");
    await this.waitForScene("ClockScene");
  }

  // The right clock picked, and the lesson's ending buttons on screen: the game playing on.
  async winLesson() {
    await this.pick(true);
    await this.settled(() => this.hook("tagged", kReplayTag), "the replay button");
  }

  // From the main menu, in block 0's level menu: the first `won` levels show three earned stars, the
  // next one is open and the one after it still locked; back to the main menu.
  async checkProgress(won) {
    await this.tapSettled(() => this.node("b_0"), "the hours button");
    await this.waitForScene("LevelMenu");
    const earned = (await this.hook("image", "img/sstar.png")).texture;
    for (let level = 0; level < won; level++) {
      for (const star of [1, 2, 3]) {
        const shown = await this.settled(() => this.node(`s_${level}_${star}`), `star ${star} of level ${level}`);
        assert.equal(shown.texture, earned, `star ${star} of level ${level} is earned`);
      }
    }
    assert.equal((await this.node(`b_${won}`)).bright, true, `level ${won} is open`);
    assert.equal((await this.node(`l_${won}`)).visible, false, "and shows no lock");
    assert.equal((await this.node(`l_${won + 1}`)).visible, true, `level ${won + 1} is still locked`);
    await this.tapSettled(() => this.node("back"), "the back button");
    await this.waitForScene("MainMenu");
  }

  // What the page shows over the game once it shows a message.
  messageShown(what) {
    return waitFor(what, async () => {
      const now = await this.signs();
      return now.message && now;
    });
  }

  // The page's audio: its context's state ("not made" before there is one), the sounds decoded, and
  // how many effects have started.
  audio() {
    return this.page.evaluate(() => ({state: Module.mirvaldexAudio.context?.state ?? "not made",
                                      decoded: Object.keys(Module.mirvaldexAudio.buffers).sort(),
                                      started: Module.mirvaldexAudio.started}));
  }
}
