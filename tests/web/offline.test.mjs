// The browser tests, the installed app: the offline copy that starts the game with the network off,
// the app's icons, and a newly published version taking over (tests/web/README.md lists every file).
import assert from "node:assert/strict";
import fs from "node:fs";
import path from "node:path";
import {test} from "node:test";

import {PNG} from "pngjs";

import {cssColour, site, siteManifest, startServer, testSession, waitFor} from "./GamePage.mjs";

let page;
let game;
let url;
const session = testSession((started) => ({page, game, url} = started));
const {consoleErrors, scratchFolder} = session;
const manifest = siteManifest();

test("with the network off the game still starts", async () => {
  await game.load(url);
  await game.playLevelZero();
  await page.evaluate(() => navigator.serviceWorker.ready);
  await waitFor("the offline copy", () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && (await (await caches.open(names[0])).keys()).length >= 8;
  }));
  session.server.kill();
  await page.setOfflineMode(true);
  await game.reload();
  await game.checkProgress(1);
  assert.deepEqual(consoleErrors, []);
});

test("offline, the page with a lang query comes from the offline copy, in that language", async () => {
  await game.load(`${url}?lang=ru`);
  assert.ok(await game.hook("showing", "ИГРАТЬ"), "the free-play button says ИГРАТЬ");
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
  ({child: session.server} = await startServer({port: Number(new URL(url).port), folder: publishNextVersion()}));
  await game.load(url);
  await waitFor("the next version's offline copy", () => page.evaluate(async () => {
    const names = await caches.keys();
    return names.length === 1 && names[0] === "mirvaldex-next";
  }), 20);
  await game.reload();
  assert.ok((await page.content()).includes("the next version"), "the page is the next version's");
  assert.deepEqual(consoleErrors, []);
});
