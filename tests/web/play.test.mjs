// The browser tests, lesson play: a lesson answered by touch and with keys alone (the live region
// saying each step), the journal's voice switch held, a wrong answer, the ways back, and a tap while a
// palm rests on the phone's edge (tests/web/README.md lists every file).
import assert from "node:assert/strict";
import {test} from "node:test";

import {GamePage, kNextTag, kReplayTag, languageTable, phone, sleep, testSession, waitFor} from "./GamePage.mjs";

let page;
let game;
let url;
const session = testSession((started) => ({page, game, url} = started));
const {consoleErrors, pageApart, watch} = session;

test("a lesson answered right earns three stars and opens the next level", async () => {
  await game.load(url);
  await game.openLevel(0, 0);
  await waitFor("the sounds unlocked by the touches that opened the level",
                async () => (await game.audio()).state === "running");
  assert.equal((await game.choiceClocks()).length, 4, "four clocks to choose from");
  await game.pick(true);
  await game.tapSettled(() => game.hook("tagged", kNextTag), "the next button");
  assert.ok((await game.audio()).started > 0, "the right answer rang");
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

// What the live region says once it has changed from `was`.
async function heardAfter(of, was, what) {
  await waitFor(what, () => of.evaluate((before) => document.getElementById("live").textContent !== before, was));
  return liveText(of);
}

test("a hold on the journal's voice switch, by key or by finger, says the switch's new state", async () => {
  const keyed = await pageApart(watch);
  const playing = new GamePage(keyed);
  await playing.load(url);
  await playing.tapSettled(() => playing.node("statistics"), "the journal's cloud");
  await playing.waitForScene("Statistics");
  await waitFor("the voice switch said", async () => (await liveText(keyed)) === "Voice, on. Hold for two seconds to change");
  assert.equal(await pressAndHear(keyed, "Tab"), "Voice, on. Hold for two seconds to change", "the first key shows the ring");
  let was = await keyed.evaluate(() => document.getElementById("live").textContent);
  await keyed.keyboard.down("Enter");
  await sleep(2500);
  await keyed.keyboard.up("Enter");
  assert.equal(await heardAfter(keyed, was, "words after the held Enter"), "Voice, off");
  was = await keyed.evaluate(() => document.getElementById("live").textContent);
  const voice = await playing.settled(() => playing.node("voice"), "the voice switch");
  await keyed.touchscreen.touchStart(voice.centre.x, voice.centre.y);
  await sleep(2500);
  await keyed.touchscreen.touchEnd();
  assert.equal(await heardAfter(keyed, was, "words after the held finger"), "Voice, on");
  assert.equal(await pressAndHear(keyed, "Tab"), "Voice, on. Hold for two seconds to change",
               "a touch hid the ring: the next key shows it where it was, named with the new state");
  await keyed.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});

test("a wrong answer shakes the reference clock, and the wrong clock drops once its time has been said", async () => {
  const wrong = await game.clockToPick(false);
  const rest = (await game.settled(() => game.node("etalon"), "the reference clock")).centre;
  await game.tapSettled(() => game.node(wrong), "a wrong clock");
  // In view while the voice says its time: the sound of a wrong answer rings first.
  await waitFor("the wrong clock waiting for its time to be said", () => game.node("picked_wrong"));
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

test("the back key on the main menu leaves the page for the one before it", async () => {
  await page.goto("about:blank");
  await game.load(url);
  await page.keyboard.press("Escape");
  await waitFor("the page before the game", () => page.url() === "about:blank");
  assert.deepEqual(consoleErrors, []);
});

// A child holds the phone with a thumb or palm resting on its bottom edge, on nothing; taps elsewhere
// must still reach the game. Two CDP touch points: the palm stays down while the other taps.
test("on the phone a palm resting on the bottom edge leaves a tap on the right clock to answer", async () => {
  const held = await pageApart(async (fresh) => {
    await fresh.setViewport(phone);
    watch(fresh);
  });
  await held.bringToFront();
  const playing = new GamePage(held);
  await playing.load(url);
  await playing.openLevel(0, 0);
  const right = await playing.settled(async () => playing.node(await playing.clockToPick(true)), "the right clock");
  const cdp = await held.createCDPSession();
  const touches = (type, touchPoints) => cdp.send("Input.dispatchTouchEvent", {type, touchPoints});
  const palm = {x: 30, y: 736, id: 1};
  const finger = {x: right.centre.x, y: right.centre.y, id: 2};
  await touches("touchStart", [palm]);
  await sleep(300);
  await touches("touchStart", [palm, finger]);
  await touches("touchEnd", [finger]);  // a touchEnd names the points that lift
  await playing.settled(() => playing.hook("tagged", kReplayTag), "the replay button, with the palm still down");
  await touches("touchEnd", [palm]);
  await held.browserContext().close();
  assert.deepEqual(consoleErrors, []);
});
