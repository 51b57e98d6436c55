// The desktop tool runner: a tool that cannot run fails on one line naming the setting, the path and why;
// one that runs gives its exit status to check.
import assert from "node:assert/strict";
import fs from "node:fs";
import os from "node:os";
import path from "node:path";
import {after, test} from "node:test";

import {runDesktopTool} from "./DesktopTool.mjs";

const folder = fs.mkdtempSync(path.join(os.tmpdir(), "mirvaldex-desktop-tool-"));
after(() => fs.rmSync(folder, {recursive: true, force: true}));

const missing = path.join(folder, "missing");
const notExecutable = path.join(folder, "not-executable");
fs.writeFileSync(notExecutable, "#!/bin/sh\n", {mode: 0o644});

function runWith(value, args = []) {
  process.env.MIRVALDEX_TEST_TOOL = value;
  try {
    return runDesktopTool("MIRVALDEX_TEST_TOOL", args);
  } finally {
    delete process.env.MIRVALDEX_TEST_TOOL;
  }
}

for (const [what, value, message] of [
  ["unset", "", "MIRVALDEX_TEST_TOOL is not set: it names the desktop build's tool to run"],
  ["no such file", missing, `MIRVALDEX_TEST_TOOL=${missing} cannot run: spawnSync ${missing} ENOENT`],
  ["not executable", notExecutable,
   `MIRVALDEX_TEST_TOOL=${notExecutable} cannot run: spawnSync ${notExecutable} EACCES`],
]) {
  test(`a tool that cannot run (${what}) fails on one line naming it`, () => {
    assert.throws(() => runWith(value), {message});
  });
}

test("a tool that runs gives its exit status, failing or not", () => {
  assert.equal(runWith(process.execPath, ["-e", "process.exit(3)"]).status, 3);
  assert.equal(runWith(process.execPath, ["-e", ""]).status, 0);
});
