// The web build in headless chromium, played as a child would: through real touch events only, at
// places that the build's automation hook reports in page coordinates. One browser profile for the
// whole run, so that reloads find what the game stored in IndexedDB and what the service worker cached.
//
// Settings (environment): MIRVALDEX_WEB_SITE, the web build's site folder; MIRVALDEX_REFERENCE_SHOTS,
// the desktop tool that renders the pictures to compare with; CHROMIUM, the browser (else found on
// PATH). Pictures of each run go to MIRVALDEX_WEB_SHOTS (the ctest: shots/ in its build folder;
// else a temporary folder, printed).
import assert from "node:assert/strict";
import fs from "node:fs";
import http from "node:http";
import os from "node:os";
import path from "node:path";
import {after, before, test} from "node:test";

import {PNG} from "pngjs";

import {runDesktopTool} from "./DesktopTool.mjs";
import {closeBrowser, GamePage, launchBrowser, portrait, site, sleep, startServer, waitFor} from "./GamePage.mjs";

const shots = process.env.MIRVALDEX_WEB_SHOTS || fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-web-shots-"));
fs.mkdirSync(shots, {recursive: true});
const landscape = {width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true};

// The lesson's tags for its ending buttons.
const kReplayTag = 1001;
const kNextTag = 1003;

let server;
let url;
let browser;
let page;
let game;
const consoleErrors = [];
const scratch = [];  // temporary folders, removed at the end

function scratchFolder(name) {
  const folder = fs.mkdtempSync(path.join(os.tmpdir(), name));
  scratch.push(folder);
  return folder;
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

// The page's console errors go where the tests check them.
function watch(opened) {
  opened.on("console", (message) => {
    if (message.type() === "error") {
      consoleErrors.push(message.text());
    }
  });
  opened.on("pageerror", (error) => consoleErrors.push(String(error)));
}

async function watchedPage() {
  const opened = await browser.newPage();
  await opened.setViewport(portrait);
  watch(opened);
  return opened;
}

// A page in a browser context of its own (no stored progress, no offline copy), made ready by `prepare`.
async function pageApart(prepare = async () => {}, within = browser) {
  const context = await within.createBrowserContext();
  const opened = await context.newPage();
  await opened.setViewport(portrait);
  await prepare(opened);
  return opened;
}

function preferLanguages(opened, languages) {
  return opened.evaluateOnNewDocument((preferred) => {
    Object.defineProperty(navigator, "languages", {get: () => preferred});
    Object.defineProperty(navigator, "language", {get: () => preferred[0]});
  }, languages);
}

const manifest = JSON.parse(fs.readFileSync(path.join(site, "manifest.webmanifest"), "utf8"));
// The game's language table, whose texts the page was built with.
const languageTable = JSON.parse(fs.readFileSync(new URL("../../state/languages.json", import.meta.url), "utf8")).languages;

// A language the game does not speak: the first two-letter code from "aa" on that the table lacks, so
// that a language added to the table never becomes the example.
function unspokenLanguage() {
  const letters = "abcdefghijklmnopqrstuvwxyz";
  for (const first of letters) {
    for (const second of letters) {
      if (!languageTable.some((row) => row.code === first + second)) {
        return first + second;
      }
    }
  }
  throw new Error("the language table holds every two-letter code");
}

// "#8FD0F5" as the browser computes it: "rgb(143, 208, 245)".
function cssColour(hex) {
  const [r, g, b] = [1, 3, 5].map((at) => parseInt(hex.slice(at, at + 2), 16));
  return `rgb(${r}, ${g}, ${b})`;
}

// What the page shows over the game once it shows a message.
function messageOn(gamePage, what) {
  return waitFor(what, async () => {
    const now = await gamePage.signs();
    return now.message && now;
  });
}

before(async () => {
  ({child: server, url} = await startServer());
  browser = await launchBrowser();
  page = await watchedPage();
  game = new GamePage(page);
  console.log(`pictures of this run: ${shots}`);
});

after(async () => {
  if (browser) {
    await closeBrowser(browser);
  }
  server?.kill();
  for (const folder of scratch) {
    fs.rmSync(folder, {recursive: true, force: true});
  }
});

test("the page loads with no console error and draws its first frame", async () => {
  await game.load(url);
  const image = await screenshot("first-frame.png");
  const colours = new Set();
  for (let i = 0; i < image.data.length; i += 4 * 97) {
    colours.add((image.data[i] << 16) | (image.data[i + 1] << 8) | image.data[i + 2]);
  }
  assert.ok(colours.size > 20, "the first frame is drawn, not a blank canvas");
  assert.deepEqual(await game.signs(), {loading: null, message: null, notice: null},
                   "the loading sign is gone once the game draws");
  assert.equal(await page.evaluate(() => getComputedStyle(document.body).backgroundColor),
               cssColour(manifest.background_color), "the page under the game is the sky, as the app's splash");
  assert.deepEqual(consoleErrors, []);
});

test("while loading the page counts what has come and says so in its language; at the first frame all has come", async () => {
  const shown = await page.evaluate(() => ({
    text: document.getElementById("loading-text").textContent,
    value: document.getElementById("progress").value,
    max: document.getElementById("progress").max,
  }));
  assert.equal(shown.text, languageTable[0].page.loading);
  assert.ok(shown.max > 1e6, `the program and the first package are counted (${shown.max} bytes)`);
  assert.equal(shown.value, shown.max);
});

test("the server sends the build's compressed copies with the file's type and Vary", async () => {
  for (const [encoding, file, type] of [["br", "mirvaldex.wasm", "application/wasm"], ["gzip", "mirvaldex.data", "application/octet-stream"],
                                        ["identity", "mirvaldex.js", "text/javascript"], ["br", "", "text/html"]]) {
    const headers = await new Promise((resolve, reject) => {
      http.get(url + file, {headers: {"Accept-Encoding": encoding}}, (response) => {
        response.resume();
        response.on("end", () => resolve(response.headers));
      }).on("error", reject);
    });
    const what = file || "the site's address";
    assert.equal(headers["content-encoding"], encoding === "identity" ? undefined : encoding, what);
    assert.equal(headers["content-type"], type, what);
    assert.equal(headers.vary, "Accept-Encoding", what);
  }
});

test("a still main menu makes no WebGL calls", async () => {
  await game.settled(() => game.node("b_0"), "the hours button");
  await waitFor("the loop at rest", async () => (await game.stats()).resting);
  const calls = await page.evaluate(() => new Promise((resolve) => {
    const prototype = WebGLRenderingContext.prototype;
    const kept = {};
    let count = 0;
    for (const name of Object.getOwnPropertyNames(prototype)) {
      const method = Object.getOwnPropertyDescriptor(prototype, name);
      if (typeof method.value === "function" && name !== "constructor") {
        kept[name] = method.value;
        prototype[name] = function(...args) {
          count++;
          return kept[name].apply(this, args);
        };
      }
    }
    setTimeout(() => {
      Object.assign(prototype, kept);
      resolve(count);
    }, 1000);
  }));
  assert.equal(calls, 0);
});

const audio = () => page.evaluate(() => ({state: Module.mirvaldexAudio.context?.state ?? "not made",
                                          decoded: Object.keys(Module.mirvaldexAudio.buffers).sort(),
                                          started: Module.mirvaldexAudio.started}));

// Pinch zoom is kept off the game by touch-action, not forbidden to the page, which would shut out a
// reader who needs it.
test("the page is the game alone: no scrolling, zooming of the game, selection or long-press menu", async () => {
  const shown = await page.evaluate(() => {
    const menu = new MouseEvent("contextmenu", {bubbles: true, cancelable: true});
    document.getElementById("canvas").dispatchEvent(menu);
    const body = getComputedStyle(document.body);
    return {
      scrolls: document.documentElement.scrollHeight > innerHeight || document.documentElement.scrollWidth > innerWidth,
      overflow: getComputedStyle(document.documentElement).overflow,
      select: body.userSelect,
      touchAction: getComputedStyle(document.getElementById("canvas")).touchAction,
      viewport: document.querySelector("meta[name=viewport]").content,
      menuPrevented: menu.defaultPrevented,
    };
  });
  assert.equal(shown.scrolls, false);
  assert.equal(shown.overflow, "hidden");
  assert.equal(shown.select, "none");
  assert.equal(shown.touchAction, "none");
  assert.doesNotMatch(shown.viewport, /user-scalable=no|maximum-scale/);
  assert.equal(shown.menuPrevented, true, "a long press opens no menu");
});

test("on a high-density screen the canvas has a pixel for each device pixel", async () => {
  await page.setViewport({...portrait, deviceScaleFactor: 2});
  await waitFor("the canvas at twice the size", () => page.evaluate(() => {
    const canvas = document.getElementById("canvas");
    return canvas.width === 960 && canvas.height === 1600;
  }));
  const hours = await game.settled(() => game.node("b_0"), "the hours button");
  assert.ok(hours.centre.x < portrait.width && hours.centre.y < portrait.height, "still placed in CSS pixels");
  await page.setViewport(portrait);
});

test("a lost WebGL context brings the game back afresh once the browser restores it", async () => {
  await page.evaluate(() => {
    window.beforeTheLoss = true;
    const lose = document.getElementById("canvas").getContext("webgl").getExtension("WEBGL_lose_context");
    lose.loseContext();
    setTimeout(() => lose.restoreContext(), 100);
  });
  game.lastScene = null;
  // The page reloads under the check: an evaluation the navigation cuts off counts as "not yet".
  await waitFor("a new page", () => page.evaluate(() => !window.beforeTheLoss).catch(() => false));
  await game.waitForScene("MainMenu", 20);
  assert.deepEqual(consoleErrors, []);
});

test("a browser that prefers Russian gets the game in Russian, a language the game does not speak English", async () => {
  const unspoken = unspokenLanguage();
  const cases = [[["ru-RU", "en"], "ИГРАТЬ", "ru"], [[`${unspoken}-${unspoken.toUpperCase()}`, "ru"], "FREE PLAY", "en"]];
  for (const [preferred, freePlay, lang] of cases) {
    const other = await pageApart((opened) => preferLanguages(opened, preferred));
    const speaking = new GamePage(other);
    await speaking.load(url);
    assert.ok(await speaking.hook("showing", freePlay), `${preferred[0]}: the free-play button says ${freePlay}`);
    assert.equal(await other.evaluate(() => document.documentElement.lang), lang, `${preferred[0]}: the page's language`);
    const loadingSays = languageTable.find((row) => row.code === lang).page.loading;
    assert.equal(await other.evaluate(() => document.getElementById("loading-text").textContent), loadingSays,
                 `${preferred[0]}: the loading sign's words`);
    await other.browserContext().close();
  }
});

// A page whose request for the site's `file` fails, as a download cut off or made with no network.
function withoutFile(opened, file) {
  opened.on("request", (request) => (request.url().endsWith(file) ? request.abort() : request.continue()));
  return opened.setRequestInterception(true);
}

// A page whose first resource package holds `file` (a resource path) with its bytes zeroed, as a damaged
// copy. The package is its index's length (four bytes, little-endian), the index, then the files' bytes
// in the index's order (app/web/PackResources.py).
function withDamagedResource(opened, file) {
  const damaged = fs.readFileSync(path.join(site, "mirvaldex.data"));
  const indexLength = damaged.readUInt32LE(0);
  const index = JSON.parse(damaged.subarray(4, 4 + indexLength).toString("utf8"));
  let start = 4 + indexLength;
  for (const entry of index.files.slice(0, index.files.findIndex((each) => each.path === file))) {
    start += entry.size;
  }
  damaged.fill(0, start, start + index.files.find((each) => each.path === file).size);
  opened.on("request", (request) => (request.url().endsWith("mirvaldex.data")
                                         ? request.respond({status: 200, contentType: "application/octet-stream", body: damaged})
                                         : request.continue()));
  return opened.setRequestInterception(true);
}

test("a game that cannot start says so on the sky instead of leaving the page blank", async () => {
  const noWebGL = await launchBrowser(["--disable-webgl"]);
  const cases = [
    ["no WebGL", () => pageApart(undefined, noWebGL), /^Mirvaldex could not start\./],
    ["no program", () => pageApart((opened) => withoutFile(opened, "mirvaldex.wasm")), /^Mirvaldex could not start\./],
    ["no resource package, in Russian", () => pageApart(async (opened) => {
      await preferLanguages(opened, ["ru"]);
      await withoutFile(opened, "mirvaldex.data");
    }), /^Не\u00a0удалось запустить Мирвалдекс\./],
    ["a damaged image the launch needs", () => pageApart((opened) => withDamagedResource(opened, "img/lock.png")),
     /^Mirvaldex could not start\./],
    ["a damaged font", () => pageApart((opened) => withDamagedResource(opened, "fonts/foo_regular.ttf")),
     /^Mirvaldex could not start\./],
  ];
  try {
    for (const [what, open, said] of cases) {
      const failing = await open();
      await failing.goto(url);
      const shown = await messageOn(new GamePage(failing), `${what}: the message`);
      assert.match(shown.message, said, what);
      assert.equal(shown.loading, null, `${what}: the message replaces the loading sign`);
      await failing.browserContext().close();
    }
  } finally {
    await closeBrowser(noWebGL);
  }
});

// The first package's request left unanswered, as on a network that has stopped: once no byte has come
// for a while the loading sign says so in the page's language, and it stays up.
test("a download that stalls is said to have stalled instead of loading for ever", async () => {
  const stalled = await pageApart(async (opened) => {
    await preferLanguages(opened, ["ru"]);
    opened.on("request", (request) => {
      if (!request.url().endsWith("mirvaldex.data")) {
        request.continue();
      }
    });
    await opened.setRequestInterception(true);
  });
  await stalled.goto(url);
  const says = languageTable.find((row) => row.code === "ru").page.stalled;
  await waitFor("the stall notice", () => stalled.evaluate(
      (expected) => document.getElementById("loading-text").textContent === expected, says), 20);
  assert.equal(await stalled.evaluate(() => document.getElementById("cover").hidden), false, "the game has not started");
  await stalled.browserContext().close();
});

// Blocked site data makes the browser refuse both Web Locks and IndexedDB.
test("a browser that keeps no data, or has no Web Locks, plays, and says for a while that progress is not kept", async () => {
  const cases = [
    ["no Web Locks, IndexedDB refused", () => {
      delete Navigator.prototype.locks;
      IDBFactory.prototype.open = () => {
        throw new DOMException("the test's private mode", "InvalidStateError");
      };
    }],
    ["site data blocked", () => {
      LockManager.prototype.request = () => Promise.reject(new DOMException("the test's blocked data", "SecurityError"));
      IDBFactory.prototype.open = () => {
        throw new DOMException("the test's blocked data", "SecurityError");
      };
    }],
    ["no IndexedDB at all", () => {
      delete window.indexedDB;
    }],
  ];
  const bare = [];
  for (const [what, bareness] of cases) {
    const playing = new GamePage(await pageApart((opened) => opened.evaluateOnNewDocument(bareness)));
    await playing.load(url);
    assert.match((await playing.signs()).notice, /^In this browser mode the game's progress will not be kept\.$/, what);
    bare.push([what, playing]);
  }
  for (const [what, playing] of bare) {
    await waitFor(`${what}: the notice gone`, async () => (await playing.signs()).notice === null);
    await playing.page.browserContext().close();
  }
});

// Two copies of the game in one browser: two tabs, or the installed app and a tab.
test("a second copy waits while the first plays, also through its reload, and once the first closes starts with all it won", async () => {
  const first = await pageApart(watch);
  const playing = new GamePage(first);
  await playing.load(url);
  const second = await first.browserContext().newPage();
  await second.setViewport(portrait);
  watch(second);
  const waiting = new GamePage(second);
  await second.goto(url);
  const shown = await messageOn(waiting, "the second copy's message");
  assert.match(shown.message, /^Mirvaldex is already open in another window or tab\./);
  assert.equal(shown.loading, null);

  await first.bringToFront();
  await playing.openLevel(0, 0);
  await playing.pick(true);
  await playing.settled(() => playing.hook("tagged", kReplayTag), "the replay button");
  assert.equal(await waiting.stats(), null, "the second copy has not started");
  const won = await storedState(first);

  // A reload of the copy in view keeps the game there, not in the one in the background.
  await waitFor("the second copy hidden", () => second.evaluate(() => document.visibilityState === "hidden"));
  await playing.reload();
  assert.equal(await waiting.stats(), null, "the second copy has not started");
  assert.match((await waiting.signs()).message, /^Mirvaldex is already open/);

  await first.close();
  await second.bringToFront();
  await waiting.started();
  assert.equal(await storedState(second), won, "the second copy's start kept the first's progress");
  await checkProgress(1, waiting);
  assert.deepEqual(await waiting.signs(), {loading: null, message: null, notice: null});
  await second.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

// A phone's browser holds audio back until the first touch; the game makes its audio context only then,
// everywhere, and decodes the sounds it loaded at start once it has one.
test("audio waits for the first touch, which starts it and has the four short sounds decoded", async () => {
  await waitFor("the later resources", () => page.evaluate(() => !Module.mirvaldexResources.pending));
  assert.deepEqual(await audio(), {state: "not made", decoded: [], started: 0}, "no audio before a touch");
  await page.touchscreen.tap(20, 20);  // the sky
  const decoded = await waitFor("the four sounds decoded", async () => {
    const now = await audio();
    return now.decoded.length === 4 && now.decoded;
  });
  assert.deepEqual(decoded, ["sound/xylophone-c2.mp3", "sound/xylophone-e1.mp3", "sound/xylophone-g.mp3",
                             "sound/xylophone-sweep.mp3"]);
  await waitFor("audio running", async () => (await audio()).state === "running");
});

test("a hidden page stops the loop and pauses the sounds; back in view both go on", async () => {
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor("the game's page hidden", () => page.evaluate(() => document.visibilityState === "hidden"));
  const hidden = await game.stats();
  await sleep(300);
  assert.equal((await game.stats()).frames, hidden.frames, "no frame while hidden");
  assert.equal(await page.evaluate(() => Module.mirvaldexAudio.paused), true, "the sounds are paused");
  await page.bringToFront();
  await other.close();
  await waitFor("frames again", async () => (await game.stats()).frames > hidden.frames + 10);
  assert.equal(await page.evaluate(() => Module.mirvaldexAudio.paused), false, "the sounds go on");
});

test("the voice stays out of the first download; after a touch a phrase of its clips plays whole, cut by the next", async () => {
  const voiceFetched = () => page.evaluate(
      () => performance.getEntriesByType("resource").filter((entry) => entry.name.includes("/voice/")).length);
  assert.equal(await voiceFetched(), 0, "nothing of the voice before the game speaks");
  await page.touchscreen.tap(20, 20);  // the sky: it unlocks the audio
  await waitFor("audio unlocked", async () => (await audio()).state === "running");
  const phrase = () => page.evaluate(() => {
    const voice = Module.mirvaldexAudio;
    return {started: voice.phrases || 0, clips: voice.phrase.sources.length,
            seconds: voice.phrase.end - voice.context.currentTime};
  });
  const before = (await phrase()).started;
  const clips = ["voice/en/lead-find_the_clock_that_shows.mp3", "voice/en/lead-twenty-five_past.mp3",
                 "voice/en/end-three.mp3"];
  assert.deepEqual(await game.hook("speak", clips), {heard: true});
  const playing = await waitFor("the phrase under way", async () => {
    const now = await phrase();
    return now.started === before + 1 && now;
  });
  assert.equal(playing.clips, 3);
  assert.ok(playing.seconds > 1.5 && playing.seconds < 5, `the phrase lasts ${playing.seconds} s`);
  assert.equal((await game.stats()).speaking, true);
  assert.equal(await voiceFetched(), 3, "each clip fetched when first spoken");
  assert.deepEqual(await game.hook("speak", ["voice/en/end-great.mp3"]), {heard: true});
  const next = await waitFor("the next phrase", async () => {
    const now = await phrase();
    return now.started === before + 2 && now;
  });
  assert.equal(next.clips, 1, "the first phrase was cut");
  await waitFor("the end of the phrase", async () => !(await game.stats()).speaking, 5);

  // Hiding the page cuts a phrase under way.
  assert.deepEqual(await game.hook("speak", clips), {heard: true});
  await waitFor("a phrase under way again", async () => (await game.stats()).speaking);
  const other = await browser.newPage();
  await other.bringToFront();
  await waitFor("the game's page hidden", () => page.evaluate(() => document.visibilityState === "hidden"));
  assert.equal((await game.stats()).speaking, false, "still speaking while hidden");
  await page.bringToFront();
  await other.close();
  await waitFor("the sounds going on", () => page.evaluate(() => Module.mirvaldexAudio.paused === false));
  assert.deepEqual(consoleErrors, []);
});

// Audio waits for the first touch: the touches that open a level let the voice speak, and the lesson
// starts by saying what to find.
test("after the first touch a lesson starts by saying which clock to find", async () => {
  const fresh = await pageApart(watch);
  const playing = new GamePage(fresh);
  await playing.load(url);
  const heard = () => fresh.evaluate(() => ({
    phrases: Module.mirvaldexAudio.phrases || 0,
    playing: Module.mirvaldexAudio.phrase.sources.length,
    clips: performance.getEntriesByType("resource").map((entry) => new URL(entry.name).pathname.slice(1))
        .filter((name) => name.startsWith("voice/")),
  }));
  assert.deepEqual(await heard(), {phrases: 0, playing: 0, clips: []}, "nothing said before a touch");
  await playing.openLevel(0, 0);
  // Block 0 opens with an hour to find on an analog clock: "Find the clock that shows three o'clock".
  const {hour} = await playing.timeOn("etalon");
  const words = ["twelve", "one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten", "eleven"];
  const task = ["voice/en/lead-find_the_clock_that_shows.mp3", `voice/en/end-${words[hour]}_oclock.mp3`];
  const said = await waitFor("the lesson's task said", async () => {
    const now = await heard();
    return task.every((clip) => now.clips.includes(clip)) && now.playing === task.length && now;
  });
  assert.ok(said.clips.includes("voice/en/end-hours.mp3"), "the level menu said the block's name first");
  assert.equal((await playing.stats()).speaking, true);
  await fresh.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

test("a lesson answered right earns three stars and opens the next level", async () => {
  await game.openLevel(0, 0);
  assert.equal((await audio()).state, "running", "the first touch unlocked the sounds");
  assert.equal((await game.choiceClocks()).length, 4, "four clocks to choose from");
  await game.pick(true);
  await game.tapSettled(() => game.hook("tagged", kNextTag), "the next button");
  assert.ok((await audio()).started > 0, "the right answer rang");
  await game.waitForScene("ClockScene");
  assert.ok(await game.node("etalon"), "the next level's lesson is on screen");
  assert.deepEqual(consoleErrors, []);
});

// What the page's live region says now, without the no-break space that tells a repeat apart.
function liveText(of) {
  return of.evaluate(() => document.getElementById("live").textContent.replace(/\u00a0$/, ""));
}

// Presses the key and waits until the live region says something again: its words.
async function pressAndHear(of, key) {
  const before = await of.evaluate(() => document.getElementById("live").textContent);
  await of.keyboard.press(key);
  await waitFor(`words after ${key}`, () => of.evaluate((was) => document.getElementById("live").textContent !== was, before));
  return liveText(of);
}

test("a lesson answered with keys alone, the live region saying each step in words", async () => {
  const keyed = await pageApart(watch);
  const playing = new GamePage(keyed);
  await playing.load(url);
  const shown = await keyed.evaluate(() => {
    const canvas = document.getElementById("canvas");
    const live = document.getElementById("live");
    const box = live.getBoundingClientRect();
    return {role: canvas.getAttribute("role"), label: canvas.getAttribute("aria-label"), focused: document.activeElement === canvas,
            polite: live.getAttribute("aria-live"), width: box.width, height: box.height};
  });
  const english = languageTable.find((row) => row.code === "en").page;
  assert.deepEqual(shown, {role: "application", label: english.canvas, focused: true, polite: "polite", width: 1, height: 1},
                   "the canvas is an application with its keys in its label; the live region is heard, not seen");
  await waitFor("the main menu said", async () => (await liveText(keyed)) === "Free play");
  assert.equal(await pressAndHear(keyed, "Tab"), "Free play", "the first key shows the ring where the focus is");
  assert.equal(await pressAndHear(keyed, "Tab"), "Hours");
  assert.equal(await pressAndHear(keyed, "Enter"), "Level 1, open, no stars");
  await playing.waitForScene("LevelMenu");
  const task = await pressAndHear(keyed, "Enter");
  await playing.waitForScene("ClockScene");
  const asked = /^Find the clock that shows (.+?)\. Clock 1 shows (.+)$/.exec(task);
  assert.ok(asked, `the task and the first clock: "${task}"`);
  let shows = asked[2];
  for (let clock = 2; shows !== asked[1]; clock++) {
    assert.ok(clock <= 4, `no clock shows ${asked[1]}`);
    const heard = await pressAndHear(keyed, "Tab");
    const said = new RegExp(`^Clock ${clock} shows (.+)$`).exec(heard);
    assert.ok(said, `clock ${clock}: "${heard}"`);
    shows = said[1];
  }
  assert.equal(await pressAndHear(keyed, "Enter"), "Right! Three stars. Next level", "the answer, then the way on");
  await playing.settled(() => playing.hook("tagged", kNextTag), "the next button");
  assert.match(await pressAndHear(keyed, "Enter"), /^Find the clock that shows .+\. Clock 1 shows .+$/,
               "the next lesson's task, then its first clock");
  await keyed.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

test("a wrong answer shakes the reference clock, and the wrong clock drops once its time has been said", async () => {
  const wrong = await game.clockToPick(false);
  const rest = (await game.settled(() => game.node("etalon"), "the reference clock")).centre;
  await game.tapSettled(() => game.node(wrong), "a wrong clock");
  // In view while the voice says its time: the sound of a wrong answer rings first.
  await waitFor("the wrong clock waiting for its time to be said", () => game.node("picked_wrong"), 1);
  let moved = 0;
  for (let i = 0; i < 20; i++) {
    const now = (await game.node("etalon")).centre;
    moved = Math.max(moved, Math.hypot(now.x - rest.x, now.y - rest.y));
    await sleep(25);
  }
  assert.ok(moved > 2, `the reference clock shook (moved ${moved.toFixed(1)} px)`);
  const back = (await game.settled(() => game.node("etalon"), "the reference clock at rest")).centre;
  assert.deepEqual(back, rest, "and came back to its place");
  await waitFor("the wrong clock to drop", async () => !(await game.node("picked_wrong")));
});

test("the browser's back and the back button both go back", async () => {
  await page.evaluate(() => history.back());
  await game.waitForScene("LevelMenu");
  await game.tapSettled(() => game.node("back"), "the level menu's back button");
  await game.waitForScene("MainMenu");
  assert.deepEqual(consoleErrors, []);
});

// In block 0's level menu: the first `won` levels show three earned stars, the next one is open and the
// one after it still locked.
async function checkProgress(won, on = game) {
  await on.tapSettled(() => on.node("b_0"), "the hours button");
  await on.waitForScene("LevelMenu");
  const earned = (await on.hook("image", "img/sstar.png")).texture;
  for (let level = 0; level < won; level++) {
    for (const star of [1, 2, 3]) {
      const shown = await on.settled(() => on.node(`s_${level}_${star}`), `star ${star} of level ${level}`);
      assert.equal(shown.texture, earned, `star ${star} of level ${level} is earned`);
    }
  }
  assert.equal((await on.node(`b_${won}`)).bright, true, `level ${won} is open`);
  assert.equal((await on.node(`l_${won}`)).visible, false, "and shows no lock");
  assert.equal((await on.node(`l_${won + 1}`)).visible, true, `level ${won + 1} is still locked`);
  await on.tapSettled(() => on.node("back"), "the back button");
  await on.waitForScene("MainMenu");
}

// Every record of the data folder's stored copy in IndexedDB: key: {mode, bytes}, the bytes as text
// ("1,2,3"), either null where the record lacks it; null where there is no stored copy at all.
function storedRecords(of = page) {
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
async function storedState(of = page) {
  const records = await storedRecords(of);
  return records?.["/data/mirvaldex.dat"]?.bytes ?? null;
}

test("a reload keeps the stars and the opened level", async () => {
  await game.reload();
  await checkProgress(1);
  assert.deepEqual(consoleErrors, []);
});

test("a save the browser refuses keeps the old progress and is made at the next save point", async () => {
  await game.openLevel(0, 1);
  const before = await storedState();
  await page.evaluate(() => {
    IDBObjectStore.prototype.keptPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => {
      throw new DOMException("the test's storage is full", "QuotaExceededError");
    };
  });
  await game.pick(true);
  await game.settled(() => game.hook("tagged", kReplayTag), "the replay button");
  assert.equal(await storedState(), before, "the refused save left the stored progress as it was");
  assert.ok(consoleErrors.some((line) => line.includes("cannot save progress")), "and said so");
  consoleErrors.length = 0;

  await page.evaluate(() => {
    IDBObjectStore.prototype.put = IDBObjectStore.prototype.keptPut;
  });
  await game.tapSettled(() => game.hook("tagged", kReplayTag), "the replay button");
  await game.waitForScene("ClockScene");
  await game.pick(true);
  await game.settled(() => game.hook("tagged", kReplayTag), "the replay button");
  assert.notEqual(await storedState(), before, "the next save point stored the progress");
  await game.reload();
  await checkProgress(2);
  assert.deepEqual(consoleErrors, []);
});

// [SECTION] Storage that refuses, fails or goes away, through the browser's own IndexedDB: the quota
// that DevTools sets before the page opens (mid-game and on a first visit), an open that fails, a
// record that cannot be restored, a database deleted under the game and a transaction held up past
// the save's time limit.

// The storage quota of the site at `address`, set through DevTools (`bytes` undefined: the browser's
// own again). The override lasts while its session does, so the session is kept.
const quotaSessions = new Map();
async function overrideQuota(opened, address, bytes) {
  if (!quotaSessions.has(opened)) {
    quotaSessions.set(opened, await opened.createCDPSession());
  }
  const origin = new URL(address).origin;
  await quotaSessions.get(opened).send("Storage.overrideQuotaForOrigin",
                                       bytes === undefined ? {origin} : {origin, quotaSize: bytes});
}

// Counts what the game tells the page of progress not kept, from now on.
function countProgressNotices(opened = page) {
  return opened.evaluate(() => {
    const tell = Module.onProgressNotKept;
    window.progressNotices = [];
    Module.onProgressNotKept = (forTheRun) => {
      progressNotices.push(forTheRun);
      return tell && tell(forTheRun);
    };
  });
}

// The right clock picked, and how long until the lesson's ending buttons stand on screen: the game
// playing on.
async function winTimed(on, what) {
  const start = Date.now();
  await on.pick(true);
  await on.settled(() => on.hook("tagged", kReplayTag), "the replay button");
  const took = Date.now() - start;
  console.log(`${what}: the replay button stood ${took} ms after the right answer`);
  return took;
}

const notSavedNow = /^The browser is not keeping the game's progress right now \(its storage may be full\)\. The game tries again after the next level\.$/;

// Level 0 won with three stars in a browser of its own: the stored copy's records, made once.
let threeStarsRecords = null;
async function threeStarsStored() {
  if (!threeStarsRecords) {
    const winning = await pageApart(watch);
    const playing = new GamePage(winning);
    await playing.load(url);
    await playing.openLevel(0, 0);
    await winTimed(playing, "storage as usual");
    threeStarsRecords = await storedRecords(winning);
    await winning.browserContext().close();
  }
  return threeStarsRecords;
}

// Puts `records` (as storedRecords gives them; a null mode or bytes left out) into the stored copy
// in the layout the file system of earlier builds made, from a page of the site that is not the game.
async function storeRecords(opened, records) {
  await opened.goto(`${url}manifest.webmanifest`);
  await opened.evaluate((records) => new Promise((resolve, reject) => {
    const opening = indexedDB.open("/data", 21);
    opening.onupgradeneeded = () => {
      opening.result.createObjectStore("FILE_DATA").createIndex("timestamp", "timestamp", {unique: false});
    };
    opening.onerror = () => reject(opening.error);
    opening.onsuccess = () => {
      const db = opening.result;
      const writing = db.transaction("FILE_DATA", "readwrite");
      for (const [key, {mode, bytes}] of Object.entries(records)) {
        const record = {timestamp: new Date()};
        if (mode !== null) {
          record.mode = mode;
        }
        if (bytes !== null) {
          record.contents = new Uint8Array(bytes.split(",").map(Number));
        }
        writing.objectStore("FILE_DATA").put(record, key);
      }
      writing.oncomplete = () => {
        db.close();
        resolve();
      };
      writing.onabort = () => reject(writing.error);
    };
  }), records);
}

// A browser of its own whose stored copy holds `records`, its page made ready by `prepare`.
function pageStoring(records, prepare = async () => {}) {
  return pageApart(async (opened) => {
    watch(opened);
    await storeRecords(opened, records);
    await prepare(opened);
  });
}

// Another page of the game in the same browser, once `opened` is closed (one copy plays at a time).
async function reopenedGame(opened) {
  const context = opened.browserContext();
  await opened.close();
  const again = await context.newPage();
  await again.setViewport(portrait);
  watch(again);
  const playing = new GamePage(again);
  await playing.load(url);
  return playing;
}

// Level 0 of block 0 played to its end with `wrong` wrong answers first, then on to level 1.
async function playLevelZero(playing, wrong) {
  await playing.openLevel(0, 0);
  for (let i = 0; i < wrong; i++) {
    await playing.pick(false);
    await playing.settled(() => playing.node("etalon"), "the reference clock at rest");
    await waitFor("the clocks to pick again", async () => (await playing.choiceClocks()).length >= 2);
    await sleep(400);
  }
  await playing.pick(true);
  await playing.tapSettled(() => playing.hook("tagged", kNextTag), "the next button");
  await playing.waitForScene("ClockScene");
}

// The browser holds to a quota only for a database it opens after the quota is set, and keeps an open
// database a moment after its last page closes; a browser context of its own keeps it in memory for
// ever. So this game is the site at another address (its storage its own) in the browser's own profile,
// closed while the quota is set and the database let go.
test("a save the browser refuses for want of room keeps the old progress, says so once, and is made at the next save point", async () => {
  const address = url.replace("127.0.0.1", "localhost");
  const first = await watchedPage();
  const winning = new GamePage(first);
  await winning.load(address);
  await winning.openLevel(0, 0);
  await winTimed(winning, "storage as usual");
  const before = await storedState(first);
  await first.close();

  const full = await watchedPage();
  await overrideQuota(full, address, 1);
  await sleep(3000);
  const playing = new GamePage(full);
  await playing.load(address);
  await playing.openLevel(0, 1);
  await countProgressNotices(full);
  await winTimed(playing, "storage full");
  assert.match((await playing.signs()).notice, notSavedNow, "the page says that progress is not kept now");
  assert.equal(await storedState(full), before, "the refused save left the stored progress as it was");
  assert.ok(consoleErrors.some((line) => line.includes("cannot keep the changes in /data: the browser did not keep them: QuotaExceededError")),
            `the log says why: ${consoleErrors.join("\n")}`);
  consoleErrors.length = 0;

  await playing.tapSettled(() => playing.hook("tagged", kReplayTag), "the replay button");
  await playing.waitForScene("ClockScene");
  await winTimed(playing, "storage still full");
  assert.deepEqual(await full.evaluate(() => progressNotices), [false], "said once, for now, not at every refusal");
  assert.equal(await storedState(full), before, "still the old progress");
  consoleErrors.length = 0;

  await overrideQuota(full, address);
  await playing.tapSettled(() => playing.hook("tagged", kReplayTag), "the replay button");
  await playing.waitForScene("ClockScene");
  await winTimed(playing, "room again");
  assert.notEqual(await storedState(full), before, "the next save point stored the progress");
  await playing.reload();
  await checkProgress(2, playing);
  await full.close();
  await page.bringToFront();
  assert.deepEqual(consoleErrors, []);
});

test("a first visit with no room plays without keeping progress and says so", async () => {
  const visiting = await pageApart(async (opened) => {
    watch(opened);
    await overrideQuota(opened, url, 1);
  });
  const playing = new GamePage(visiting);
  await playing.load(url);
  assert.match((await playing.signs()).notice,
               /^The browser did not keep the game's progress \(its storage may be full\): this time it will not be kept\.$/);
  await playLevelZero(playing, 0);
  assert.equal(await storedState(visiting), null, "no state file stored");
  await visiting.browserContext().close();
  assert.ok(consoleErrors.some((line) => line.includes("QuotaExceededError")), "the log says why");
  consoleErrors.length = 0;
});

test("a start whose stored progress cannot be opened plays from the start and leaves that progress for the next start", async () => {
  const stored = await threeStarsStored();
  const failing = await pageStoring(stored, (opened) => opened.evaluateOnNewDocument(() => {
    const open = IDBFactory.prototype.open;
    let failed = false;
    IDBFactory.prototype.open = function(...args) {
      if (!failed && args[0] === "/data") {
        failed = true;
        throw new DOMException("the test's backing store fails once", "UnknownError");
      }
      return open.apply(this, args);
    };
  }));
  const playing = new GamePage(failing);
  await playing.load(url);
  assert.match((await playing.signs()).notice,
               /^The browser could not open the saved progress this time\. The game plays from the start, and what was saved waits for the next visit\.$/);
  await checkProgress(0, playing);
  await playLevelZero(playing, 1);
  assert.deepEqual(await storedRecords(failing), stored, "nothing stored over the progress");
  const next = await reopenedGame(failing);
  await checkProgress(1, next);
  assert.equal((await next.signs()).notice, null);
  await next.page.browserContext().close();
  consoleErrors.length = 0;  // the failed open, logged
});

test("a stored record that cannot be restored is kept aside, and the state file beside it still loads", async () => {
  const stored = await threeStarsStored();
  const damaged = Array.from(Buffer.from("an old file")).join(",");
  const state = stored["/data/mirvaldex.dat"];
  const cases = [
    ["a record beside the state file", {...stored, "/data/mirvaldex.dat.bad": {mode: null, bytes: damaged}},
     "/data/mirvaldex.dat.bad", "/data/mirvaldex.dat.bad.bad", damaged, 1],
    ["the state file's own record", {"/data/mirvaldex.dat": {mode: null, bytes: state.bytes}},
     "/data/mirvaldex.dat", "/data/mirvaldex.dat.bad", state.bytes, 0],
  ];
  for (const [what, records, broken, keptAs, kept, won] of cases) {
    const opened = await pageStoring(records);
    const playing = new GamePage(opened);
    await playing.load(url);
    assert.equal((await playing.signs()).notice, null, `${what}: nothing to say on screen`);
    await checkProgress(won, playing);
    const loaded = await storedRecords(opened);
    assert.equal(loaded[keptAs]?.bytes, kept, `${what}: what it held is kept aside as ${keptAs}`);
    assert.equal(typeof loaded[keptAs].mode, "number", `${what}: as a file that can be restored`);
    if (won === 1) {
      assert.equal(loaded[broken], undefined, `${what}: the record is gone from ${broken}`);
    }
    const before = await storedState(opened);
    await playing.openLevel(0, won);
    await winTimed(playing, what);
    const after = await storedRecords(opened);
    assert.notEqual(after["/data/mirvaldex.dat"].bytes, before, `${what}: the next save is stored`);
    assert.deepEqual(after[keptAs], loaded[keptAs], `${what}: and leaves what was kept aside`);
    await opened.browserContext().close();
  }
});

test("a database deleted while the game plays receives the whole progress at the next save", async () => {
  const stored = await threeStarsStored();
  const cases = [
    ["the site's data cleared", async (opened) => {
      const session = await opened.createCDPSession();
      await session.send("Storage.clearDataForOrigin", {origin: new URL(url).origin, storageTypes: "indexeddb"});
      await session.detach();
    }],
    ["the database deleted by another page", async (opened) => {
      const other = await opened.browserContext().newPage();
      await other.goto(`${url}manifest.webmanifest`);
      await other.evaluate(() => new Promise((resolve, reject) => {
        const deleting = indexedDB.deleteDatabase("/data");
        deleting.onsuccess = resolve;
        deleting.onerror = () => reject(deleting.error);
      }));
      await other.close();
      await opened.bringToFront();
    }],
  ];
  for (const [what, deleteDatabase] of cases) {
    const opened = await pageStoring(stored);
    const playing = new GamePage(opened);
    await playing.load(url);
    await deleteDatabase(opened);
    assert.equal(await storedRecords(opened), null, `${what}: nothing stored any more`);
    await playing.openLevel(0, 1);
    await winTimed(playing, what);
    assert.notEqual(await storedState(opened), null, `${what}: the save stored the state file afresh`);
    assert.equal((await playing.signs()).notice, null, `${what}: nothing to say on screen`);
    const next = await reopenedGame(opened);
    await checkProgress(2, next);
    await next.page.browserContext().close();
  }
  assert.deepEqual(consoleErrors, []);
});

test("a save the browser holds up past the time limit counts as refused, and the game plays on", async () => {
  const opened = await pageStoring(await threeStarsStored());
  const playing = new GamePage(opened);
  await playing.load(url);
  await playing.openLevel(0, 1);
  const before = await storedState(opened);
  // Another page keeps a transaction of the store busy: the game's own waits behind it.
  const holder = await opened.browserContext().newPage();
  await holder.goto(`${url}manifest.webmanifest`);
  await holder.evaluate(() => new Promise((resolve) => {
    const opening = indexedDB.open("/data");
    opening.onsuccess = () => {
      const store = opening.result.transaction("FILE_DATA", "readwrite").objectStore("FILE_DATA");
      const spin = () => {
        if (!window.released) {
          store.get("nothing").onsuccess = spin;
        }
      };
      spin();
      resolve();
    };
  }));
  await opened.bringToFront();
  await countProgressNotices(opened);
  const took = await winTimed(playing, "storage held up");
  assert.ok(took < 6000, `the game went on within the time limit (${took} ms)`);
  assert.match((await playing.signs()).notice, notSavedNow);
  assert.deepEqual(await opened.evaluate(() => progressNotices), [false]);
  assert.ok(consoleErrors.some((line) => line.includes("TimeoutError")), `the log says why: ${consoleErrors.join("\n")}`);
  consoleErrors.length = 0;

  await holder.evaluate(() => {
    window.released = true;
  });
  await holder.close();
  await playing.tapSettled(() => playing.hook("tagged", kReplayTag), "the replay button");
  await playing.waitForScene("ClockScene");
  await playing.pick(true);
  await playing.settled(() => playing.hook("tagged", kReplayTag), "the replay button");
  assert.notEqual(await storedState(opened), before, "the next save point stored the progress");
  await opened.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

test("the main menu and free play look as on the desktop", async () => {
  const reference = scratchFolder("mirvaldex-reference-");
  const made = runDesktopTool("MIRVALDEX_REFERENCE_SHOTS", [path.join(reference, "data"), reference]);
  assert.equal(made.status, 0, "the desktop pictures were made");
  const settle = 2000;
  await sleep(settle);
  const menu = difference(await screenshot("main-menu.png"),
                          PNG.sync.read(fs.readFileSync(path.join(reference, "main-menu.png"))));
  const freePlay = await game.hook("showing", "FREE PLAY");
  await game.tap(freePlay);
  await game.waitForScene("ClockScene");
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
  await game.waitForScene("MainMenu");
});

// [On the narrowest phone a child holds: a 360 x 740 CSS px screen at 3 device pixels per CSS pixel]

const phone = {width: 360, height: 740, deviceScaleFactor: 3, hasTouch: true, isMobile: true};

// A page of its own on the phone, the screen's hidden edges (CSS px) as its browser reports them.
async function phonePage(insets = null, viewport = phone) {
  const opened = await pageApart(async (fresh) => {
    await fresh.setViewport(viewport);
    watch(fresh);
    if (insets) {
      await (await fresh.createCDPSession()).send("Emulation.setSafeAreaInsetsOverride", {insets});
    }
  });
  await opened.bringToFront();
  const playing = new GamePage(opened);
  await playing.load(url);
  return playing;
}

// The box lies inside the part of the viewport that the insets leave.
function assertInside(box, insets, viewport, what) {
  const safe = {left: insets.left ?? 0, top: insets.top ?? 0, right: viewport.width - (insets.right ?? 0),
                bottom: viewport.height - (insets.bottom ?? 0)};
  assert.ok(box.topLeft.x >= safe.left - 0.5 && box.topLeft.y >= safe.top - 0.5 &&
            box.bottomRight.x <= safe.right + 0.5 && box.bottomRight.y <= safe.bottom + 0.5,
            `${what} (${box.topLeft.x.toFixed(1)}, ${box.topLeft.y.toFixed(1)})..(${box.bottomRight.x.toFixed(1)}, ` +
            `${box.bottomRight.y.toFixed(1)}) lies outside the safe area`);
}

test("on a phone with a notch and a home bar, nothing to tap lies under them, and bands fill those edges", async () => {
  const cases = [
    ["portrait", {top: 44, bottom: 34}, phone],
    ["landscape", {left: 44, right: 44, bottom: 21}, {...phone, width: phone.height, height: phone.width}],
  ];
  for (const [what, insets, viewport] of cases) {
    const playing = await phonePage(insets, viewport);
    const inside = async (find, thing) => assertInside(await playing.settled(find, `${what}: ${thing}`), insets, viewport,
                                                       `${what}: ${thing}`);
    for (const block of [0, 1, 2]) {
      await inside(() => playing.node(`b_${block}`), `block ${block}'s button`);
    }
    for (const title of ["FREE PLAY", "STATISTICS"]) {
      await inside(() => playing.hook("showing", title), `the ${title} button's title`);
    }
    await playing.tapSettled(() => playing.node("b_0"), `${what}: the hours button`);
    await playing.waitForScene("LevelMenu");
    await inside(() => playing.node("back"), "the level menu's back button");
    await playing.tapSettled(() => playing.node("b_0"), `${what}: the first level`);
    await playing.waitForScene("ClockScene");
    // Where the bands leave room beside the play area, a clock still waiting to fly in stands still there.
    await sleep(2500);
    for (const clock of await playing.choiceClocks()) {
      await inside(() => playing.node(clock), clock);
    }
    await playing.pick(true);
    for (const tag of [kReplayTag, kNextTag]) {
      await inside(() => playing.hook("tagged", tag), `the ending button ${tag}`);
    }
    // The hidden edges show the bands' dark navy, not the sky or the grass.
    const image = PNG.sync.read(await playing.page.screenshot());
    const ratio = viewport.deviceScaleFactor;
    const edge = insets.top ? [Math.round(viewport.width / 2 * ratio), Math.round(insets.top / 2 * ratio)]
                            : [Math.round(insets.left / 2 * ratio), Math.round(viewport.height / 2 * ratio)];
    const at = (edge[1] * image.width + edge[0]) * 4;
    assert.ok(image.data[at] + image.data[at + 1] + image.data[at + 2] < 200,
              `${what}: a dark band under the hidden edge, not rgb(${image.data.slice(at, at + 3).join(", ")})`);
    await playing.page.browserContext().close();
  }
  assert.deepEqual(consoleErrors, []);
});

// Free play's analog clock starts at 12:00 with both hands up: their boxes are upright, and each hand
// turns about the point 21 % of its height from its foot.
async function uprightHands(playing) {
  const hands = {};
  for (const [hand, name] of [["minute", "MINUTE ARROW"], ["hour", "HOUR ARROW"]]) {
    const box = await playing.settled(() => playing.node(name), `the ${hand} hand`);
    const length = box.bottomRight.y - box.topLeft.y;
    hands[hand] = {length, pivot: {x: box.centre.x, y: box.bottomRight.y - 0.21 * length}};
  }
  return hands;
}

// A finger `beside` CSS px clockwise of the hand at `degrees`, `along` its length from the pivot, turned
// by `turn` degrees about the pivot through real touch events; the hand's rotation afterwards.
async function dragBeside(playing, name, pivot, degrees, along, beside, turn) {
  const point = (angle, offset) => {
    const radians = angle * Math.PI / 180;
    return {x: pivot.x + along * Math.sin(radians) + offset * Math.cos(radians),
            y: pivot.y - along * Math.cos(radians) + offset * Math.sin(radians)};
  };
  const touch = playing.page.touchscreen;
  const start = point(degrees, beside);
  await touch.touchStart(start.x, start.y);
  for (let step = 1; step <= 10; step++) {
    const next = point(degrees + turn * step / 10, beside);
    await touch.touchMove(next.x, next.y);
  }
  await touch.touchEnd();
  return waitFor(`the ${name} at rest`, async () => {
    const now = (await playing.node(name)).rotation;
    await sleep(100);
    return now === (await playing.node(name)).rotation && {rotation: now};
  });
}

test("on the phone a finger 20 px beside a hand takes it and turns it", async () => {
  const playing = await phonePage();
  await playing.tapSettled(() => playing.hook("showing", "FREE PLAY"), "the free-play button");
  await playing.waitForScene("ClockScene");
  const hands = await uprightHands(playing);
  // 12:00 to 12:15: the minute hand, taken 20 px clockwise of it, two thirds of the way to its tip.
  const minute = await dragBeside(playing, "MINUTE ARROW", hands.minute.pivot, 0, 0.6 * hands.minute.length, 20, 90);
  assert.ok(Math.abs(minute.rotation - 90) < 1, `the minute hand turned to 3 (${minute.rotation})`);
  // 12:15 to 2:15: the hour hand, taken 20 px anticlockwise of it, halfway along.
  const hourAt = (await playing.node("HOUR ARROW")).rotation;
  const hour = await dragBeside(playing, "HOUR ARROW", hands.hour.pivot, hourAt, 0.5 * hands.hour.length, -20, 60);
  assert.ok(Math.abs(hour.rotation - (hourAt + 60)) < 1, `the hour hand turned by two hours (${hourAt} to ${hour.rotation})`);
  assert.ok(Math.abs((await playing.node("MINUTE ARROW")).rotation - 90) < 1, "and the minutes stayed");
  assert.deepEqual(await playing.timeOn(""), {hour: 2, minute: 15}, "the digital clock follows: 2:15");
  await playing.page.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

test("with the network off the game still starts", async () => {
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor("the offline copy", () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8;
  }));
  server.kill();
  await page.setOfflineMode(true);
  await game.reload();
  await checkProgress(2);
  assert.deepEqual(consoleErrors, []);
});

test("a landscape screen shows the portrait play area and takes touches on its buttons", async () => {
  await page.setViewport(landscape);
  // The game shows at least 640 of its 480-wide units in height.
  const playWidth = landscape.height * 480 / 640;
  const left = (landscape.width - playWidth) / 2;
  const hours = await game.settled(() => game.node("b_0"), "the hours button");
  assert.ok(hours.topLeft.x >= left - 1 && hours.bottomRight.x <= left + playWidth + 1,
            `the hours button lies in the centred play area (${hours.topLeft.x}..${hours.bottomRight.x})`);
  await screenshot("landscape.png");
  await game.tap(hours);
  await game.waitForScene("LevelMenu");
  assert.deepEqual(consoleErrors, []);
});

test("the back key on the main menu leaves the page for the one before it", async () => {
  await page.setViewport(portrait);
  await page.goto("about:blank");
  await game.load(url);
  await page.keyboard.press("Escape");
  await waitFor("the page before the game", () => page.url() === "about:blank");
  assert.deepEqual(consoleErrors, []);
});

// A copy of the site as the next version: another page, and the service worker of another version
// (sent uncompressed: their compressed copies would be the old version's).
function publishNextVersion() {
  const next = scratchFolder("mirvaldex-next-site-");
  fs.cpSync(site, next, {recursive: true, filter: (file) => !/^(index\.html|sw\.js)\.(br|gz)$/.test(path.basename(file))});
  const page = path.join(next, "index.html");
  fs.writeFileSync(page, fs.readFileSync(page, "utf8").replace("</body>", "<!-- the next version --></body>"));
  const worker = path.join(next, "sw.js");
  fs.writeFileSync(worker, fs.readFileSync(worker, "utf8").replace(/const version = "[^"]*"/, 'const version = "next"'));
  return next;
}

test("the app's icons: some for any use, others for launchers that cut them, with the clock in their safe circle", async () => {
  const sizes = (purpose) => manifest.icons.filter((icon) => icon.purpose === purpose).map((icon) => icon.sizes);
  assert.deepEqual(sizes("any"), ["192x192", "512x512"]);
  assert.deepEqual(sizes("maskable"), ["192x192", "512x512"]);
  for (const icon of manifest.icons.filter((each) => each.purpose === "maskable")) {
    const image = PNG.sync.read(fs.readFileSync(path.join(site, icon.src)));
    const sky = image.data.slice(0, 3);
    const centre = image.width / 2;
    let outside = 0;
    let inside = 0;
    let circle = 0;
    for (let y = 0; y < image.height; y++) {
      for (let x = 0; x < image.width; x++) {
        const at = (y * image.width + x) * 4;
        const differs = [0, 1, 2].some((c) => Math.abs(image.data[at + c] - sky[c]) > 8);
        if (Math.hypot(x + 0.5 - centre, y + 0.5 - centre) > 0.4 * image.width) {
          outside += differs;
        } else {
          circle++;
          inside += differs;
        }
      }
    }
    assert.equal(outside, 0, `${icon.src}: pixels of the clock outside the safe circle`);
    // The clock fills most of the circle (about 70 %): the check above alone passes an icon of sky, or a
    // clock shrunk to a dot.
    assert.ok(inside >= 0.5 * circle,
              `${icon.src}: the clock covers ${inside} of the circle's ${circle} pixels`);
    assert.equal(cssColour("#" + Buffer.from(sky).toString("hex")), cssColour(manifest.background_color),
                 `${icon.src}: the background is the app's sky`);
  }
});

test("a newly published version takes over at the next start", async () => {
  await page.setOfflineMode(false);
  ({child: server} = await startServer({port: Number(new URL(url).port), folder: publishNextVersion()}));
  await game.load(url);
  await waitFor("the next version's offline copy", () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === "mirvaldex-next";
  }), 20);
  await game.reload();
  assert.ok((await page.content()).includes("the next version"), "the page is the next version's");
  assert.deepEqual(consoleErrors, []);
});
