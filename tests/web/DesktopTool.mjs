// The desktop build's tools that the browser test and the figures run, headless, their output shown.
import {spawnSync} from "node:child_process";

// Runs the tool that the environment setting `setting` names (else `fallback`) and returns spawnSync's
// result. A tool that cannot run at all (unset, no such file, not executable) throws one line naming the
// setting, the path and why, since its run then has no exit status to check.
export function runDesktopTool(setting, args, fallback = "") {
  const tool = process.env[setting] || fallback;
  if (!tool) {
    throw new Error(`${setting} is not set: it names the desktop build's tool to run`);
  }
  const env = {...process.env, SDL_VIDEODRIVER: "offscreen", SDL_AUDIODRIVER: "dummy"};
  const run = spawnSync(tool, args, {stdio: "inherit", env});
  if (run.error) {
    throw new Error(`${setting}=${tool} cannot run: ${run.error.message}`);
  }
  return run;
}
