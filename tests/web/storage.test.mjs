// The browser tests, saving: reloads that keep the progress, browsers that keep no data, a second copy
// of the game, and saves that the browser refuses or has no room for (tests/web/README.md lists every
// file).
import assert from "node:assert/strict";
import {test} from "node:test";

import {countProgressNotices, GamePage, kReplayTag, notSavedNow, portrait, sleep, storedState, testSession, waitFor}
    from "./GamePage.mjs";

let page;
let game;
let url;
const session = testSession((started) => ({page, game, url} = started));
const {consoleErrors, pageApart, watch, watchedPage} = session;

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
  const shown = await waiting.messageShown("the second copy's message");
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
  await waiting.checkProgress(1);
  assert.deepEqual(await waiting.signs(), {loading: null, message: null, notice: null});
  await second.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

test("a reload keeps the stars and the opened level", async () => {
  await game.load(url);
  await game.playLevelZero();
  await game.reload();
  await game.checkProgress(1);
  assert.deepEqual(consoleErrors, []);
});

test("a save the browser refuses keeps the old progress and is made at the next save point", async () => {
  await game.openLevel(0, 1);
  const before = await storedState(page);
  await page.evaluate(() => {
    IDBObjectStore.prototype.keptPut = IDBObjectStore.prototype.put;
    IDBObjectStore.prototype.put = () => {
      throw new DOMException("the test's storage is full", "QuotaExceededError");
    };
  });
  await game.pick(true);
  await game.settled(() => game.hook("tagged", kReplayTag), "the replay button");
  assert.equal(await storedState(page), before, "the refused save left the stored progress as it was");
  assert.ok(consoleErrors.some((line) => line.includes("cannot save progress")), "and said so");
  consoleErrors.length = 0;

  await page.evaluate(() => {
    IDBObjectStore.prototype.put = IDBObjectStore.prototype.keptPut;
  });
  await game.tapSettled(() => game.hook("tagged", kReplayTag), "the replay button");
  await game.waitForScene("ClockScene");
  await game.pick(true);
  await game.settled(() => game.hook("tagged", kReplayTag), "the replay button");
  assert.notEqual(await storedState(page), before, "the next save point stored the progress");
  await game.reload();
  await game.checkProgress(2);
  assert.deepEqual(consoleErrors, []);
});

// [SECTION] Storage without room, through the browser's own IndexedDB: the quota that DevTools sets
// before the page opens, mid-game and on a first visit.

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
  await winning.winLesson();
  const before = await storedState(first);
  await first.close();

  const full = await watchedPage();
  await overrideQuota(full, address, 1);
  await sleep(3000);
  const playing = new GamePage(full);
  await playing.load(address);
  await playing.openLevel(0, 1);
  await countProgressNotices(full);
  await playing.winLesson();
  assert.match((await playing.signs()).notice, notSavedNow, "the page says that progress is not kept now");
  assert.equal(await storedState(full), before, "the refused save left the stored progress as it was");
  assert.ok(consoleErrors.some((line) => line.includes("cannot keep the changes in /data: the browser did not keep them: QuotaExceededError")),
            `the log says why: ${consoleErrors.join("\n")}`);
  consoleErrors.length = 0;

  await playing.tapSettled(() => playing.hook("tagged", kReplayTag), "the replay button");
  await playing.waitForScene("ClockScene");
  await playing.winLesson();
  assert.deepEqual(await full.evaluate(() => progressNotices), [false], "said once, for now, not at every refusal");
  assert.equal(await storedState(full), before, "still the old progress");
  consoleErrors.length = 0;

  await overrideQuota(full, address);
  await playing.tapSettled(() => playing.hook("tagged", kReplayTag), "the replay button");
  await playing.waitForScene("ClockScene");
  await playing.winLesson();
  assert.notEqual(await storedState(full), before, "the next save point stored the progress");
  await playing.reload();
  await playing.checkProgress(2);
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
  await playing.playLevelZero();
  assert.equal(await storedState(visiting), null, "no state file stored");
  await visiting.browserContext().close();
  assert.ok(consoleErrors.some((line) => line.includes("QuotaExceededError")), "the log says why");
  consoleErrors.length = 0;
});
