// The browser tests, a stored copy that fails: progress that cannot be opened, a record that cannot be
// restored, a database deleted under the game and a save held up past its time limit, through the
// browser's own IndexedDB (tests/web/README.md lists every file).
import assert from "node:assert/strict";
import {test} from "node:test";

import {countProgressNotices, GamePage, kReplayTag, notSavedNow, portrait, storedRecords, storedState, testSession}
    from "./GamePage.mjs";

let url;
const session = testSession((started) => ({url} = started));
const {consoleErrors, pageApart, watch} = session;

// Level 0 won with three stars in a browser of its own: the stored copy's records, made once.
let threeStarsRecords = null;
async function threeStarsStored() {
  if (!threeStarsRecords) {
    const winning = await pageApart(watch);
    const playing = new GamePage(winning);
    await playing.load(url);
    await playing.openLevel(0, 0);
    await playing.winLesson();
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
  await playing.checkProgress(0);
  await playing.playLevelZero(1);
  assert.deepEqual(await storedRecords(failing), stored, "nothing stored over the progress");
  const next = await reopenedGame(failing);
  await next.checkProgress(1);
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
    await playing.checkProgress(won);
    const loaded = await storedRecords(opened);
    assert.equal(loaded[keptAs]?.bytes, kept, `${what}: what it held is kept aside as ${keptAs}`);
    assert.equal(typeof loaded[keptAs].mode, "number", `${what}: as a file that can be restored`);
    if (won === 1) {
      assert.equal(loaded[broken], undefined, `${what}: the record is gone from ${broken}`);
    }
    const before = await storedState(opened);
    await playing.openLevel(0, won);
    await playing.winLesson();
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
    await playing.winLesson();
    assert.notEqual(await storedState(opened), null, `${what}: the save stored the state file afresh`);
    assert.equal((await playing.signs()).notice, null, `${what}: nothing to say on screen`);
    const next = await reopenedGame(opened);
    await next.checkProgress(2);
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
  // The ending buttons come while the store is still held: the game went on without the save.
  await playing.winLesson();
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
