// What a script needs to drive the page in headless chromium: the site served
// by web/serve.py, the browser started as the browser checks start it, the
// game's state read from the dump the page exports, and the design's points
// found on a page of any size.
"use strict";

const path = require("path");
const { spawn } = require("child_process");
const { createRequire } = require("module");

const webPackages = createRequire(path.join(__dirname, "../../web/package.json"));
const puppeteer = webPackages("puppeteer-core");

const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

// The site folder served on a free port; resolves with the server's process
// and address (its log goes to the given stream or is dropped).
function serveSite(folder, log = "ignore") {
  const server = spawn("python3", [path.join(__dirname, "../../web/serve.py"), folder, "--port", "0"],
                       { stdio: ["ignore", "pipe", log] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = /at (http:\/\/[^\s]+)\//.exec(text);
      if (found) resolve({ process: server, url: found[1] });
    });
    server.on("exit", (code) => reject(new Error(`the site's server exited with ${code}`)));
  });
}

function launchBrowser() {
  return puppeteer.launch({
    executablePath: "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required"],
  });
}

// The game's state, or null before the game runs.
async function dump(page) {
  const text = await page.evaluate(() =>
    typeof Module !== "undefined" && Module.calledRun ? Module.ccall("marblewick_dump", "string") : null);
  return text ? JSON.parse(text) : null;
}

// Polls the dump until the condition holds; fails with the last dump after the limit.
async function waitFor(page, what, condition, limitMs = 15000) {
  const started = Date.now();
  let last = null;
  while (Date.now() - started < limitMs) {
    last = await dump(page);
    if (last && condition(last)) return last;
    await sleep(50);
  }
  throw new Error(`${what}: not within ${limitMs} ms; last dump ${JSON.stringify(last).slice(0, 400)}`);
}

const settled = (scene) => (d) => d.scene === scene && !d.transition;

// Where a design point (480 x 800, y up from the bottom) lands on a page of
// the given size: the design's area fitted inside it, centred.
function layoutFor(view) {
  const scale = Math.min(view.width / 480, view.height / 800);
  const left = (view.width - 480 * scale) / 2;
  const top = (view.height - 800 * scale) / 2;
  return (x, y) => ({ x: left + x * scale, y: top + (800 - y) * scale });
}

module.exports = { sleep, serveSite, launchBrowser, dump, waitFor, settled, layoutFor };
