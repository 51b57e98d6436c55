// The browser tests, start-up and loading: the first frame and the loading sign, the server's
// compressed copies, a still main menu, a lost WebGL context, the page's language, and starts that
// fail or stall (tests/web/README.md lists every file).
import assert from "node:assert/strict";
import http from "node:http";
import fs from "node:fs";
import path from "node:path";
import {test} from "node:test";

import {closeBrowser, cssColour, GamePage, languageTable, launchBrowser, site, siteManifest, testSession, waitFor}
    from "./GamePage.mjs";

let page;
let game;
let url;
const session = testSession((started) => ({page, game, url} = started));
const {consoleErrors, pageApart, screenshot} = session;
const manifest = siteManifest();

function preferLanguages(opened, languages) {
  return opened.evaluateOnNewDocument((preferred) => {
    Object.defineProperty(navigator, "languages", {get: () => preferred});
    Object.defineProperty(navigator, "language", {get: () => preferred[0]});
  }, languages);
}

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

test("a lang query that names a language of the table chooses it over the browser's", async () => {
  const unspoken = unspokenLanguage();
  const cases = [[["en-US"], "?lang=ru", "ИГРАТЬ", "ru"], [["ru-RU"], "?lang=en", "FREE PLAY", "en"],
                 [["ru-RU"], `?lang=${unspoken}`, "ИГРАТЬ", "ru"], [["en-US"], "?lang=RU&from=home", "ИГРАТЬ", "ru"]];
  for (const [preferred, query, freePlay, lang] of cases) {
    const other = await pageApart((opened) => preferLanguages(opened, preferred));
    const speaking = new GamePage(other);
    await speaking.load(url + query);
    const what = `${preferred[0]} with ${query}`;
    assert.ok(await speaking.hook("showing", freePlay), `${what}: the free-play button says ${freePlay}`);
    assert.equal(await other.evaluate(() => document.documentElement.lang), lang, `${what}: the page's language`);
    assert.equal(await other.evaluate(() => document.getElementById("canvas").getAttribute("aria-label")),
                 languageTable.find((row) => row.code === lang).page.canvas, `${what}: the canvas's label`);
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
      const shown = await new GamePage(failing).messageShown(`${what}: the message`);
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
