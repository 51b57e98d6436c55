// The browser tests, sound: audio held back until the first touch, a hidden page pausing it, the
// voice's clips fetched when first spoken and its phrases cut, and a lesson that starts by saying its
// task (tests/web/README.md lists every file).
import assert from "node:assert/strict";
import {test} from "node:test";

import {GamePage, sleep, testSession, waitFor} from "./GamePage.mjs";

let page;
let game;
let url;
const session = testSession((started) => ({page, game, url} = started));
const {consoleErrors, pageApart, watch} = session;
const audio = () => game.audio();

// A phone's browser holds audio back until the first touch; the game makes its audio context only then,
// everywhere, and decodes the sounds it loaded at start once it has one.
test("audio waits for the first touch, which starts it and has the four short sounds decoded", async () => {
  await game.load(url);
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
  const other = await session.browser.newPage();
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
  await waitFor("the end of the phrase", async () => !(await game.stats()).speaking);

  // Hiding the page cuts a phrase under way.
  assert.deepEqual(await game.hook("speak", clips), {heard: true});
  await waitFor("a phrase under way again", async () => (await game.stats()).speaking);
  const other = await session.browser.newPage();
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
