// The browser tests, the screen: the page as the game alone, high-density and landscape screens,
// the pictures beside the desktop's, and the narrowest phone with its hidden edges and a finger beside
// a clock's hand (tests/web/README.md lists every file).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {test} from "node:test";

import {PNG} from "pngjs";

import {runDesktopTool} from "./DesktopTool.mjs";
import {GamePage, kNextTag, kReplayTag, phone, portrait, sleep, testSession, waitFor} from "./GamePage.mjs";

let page;
let game;
let url;
const session = testSession((started) => ({page, game, url} = started));
const {consoleErrors, pageApart, watch, screenshot, scratchFolder} = session;
const landscape = {width: 1280, height: 720, deviceScaleFactor: 1, hasTouch: true};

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

// Pinch zoom is kept off the game by touch-action, not forbidden to the page, which would shut out a
// reader who needs it.
test("the page is the game alone: no scrolling, zooming of the game, selection or long-press menu", async () => {
  await game.load(url);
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
