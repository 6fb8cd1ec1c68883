// The page as an installed app opens it, looked at by hand: Debian's chromium
// (which has no PWA domain in its DevTools protocol to install it with) opens
// the site in an app window (--app, as the installed app launches: no tabs,
// no address bar, display-mode standalone) on an X server, the title is
// waited for, and the X screen is written as a PNG. Run under Xvfb:
//   xvfb-run -a -s "-screen 0 1000x800x24" node tests/web/app-window.js SITE_DIR OUT.png
"use strict";

const fs = require("fs");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");
const { createRequire } = require("module");

const puppeteer = createRequire(path.join(__dirname, "../../web/package.json"))("puppeteer-core");
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

const [siteDir, out] = process.argv.slice(2);
if (!siteDir || !out) {
  console.error("usage: node app-window.js SITE_DIR OUT.png (with DISPLAY set)");
  process.exit(2);
}

function serve() {
  const server = spawn("python3", [path.join(__dirname, "../../web/serve.py"), siteDir, "--port", "0"],
                       { stdio: ["ignore", "pipe", "ignore"] });
  return new Promise((resolve) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = /at (http:\/\/[^\s]+)\//.exec(text);
      if (found) resolve({ process: server, url: found[1] });
    });
  });
}

async function main() {
  const site = await serve();
  const profile = fs.mkdtempSync(path.join(os.tmpdir(), "mw-app-window-"));
  // --test-type and no --enable-automation: no info bar over the app.
  const browser = await puppeteer.launch({
    executablePath: "/usr/bin/chromium", headless: false, defaultViewport: null,
    ignoreDefaultArgs: ["--enable-automation"],
    args: ["--no-sandbox", "--test-type", "--no-first-run", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           `--app=${site.url}/index.html`, "--window-size=420,780", "--window-position=290,10",
           `--user-data-dir=${profile}`],
  });
  try {
    let page = null;
    while (!page) {
      page = (await browser.pages()).find((p) => p.url().startsWith(site.url));
      if (!page) await sleep(100);
    }
    await page.waitForFunction(() => typeof Module !== "undefined" && Module.calledRun &&
                               JSON.parse(Module.ccall("marblewick_dump", "string")).scene === "TitleScene",
                               { timeout: 60000 });
    await sleep(4000);
    const shape = await page.evaluate(() => ({
      standalone: matchMedia("(display-mode: standalone)").matches,
      inside: [innerWidth, innerHeight],
      window: [outerWidth, outerHeight],
    }));
    console.log(`app window: ${JSON.stringify(shape)}`);
    execFileSync("python3", [path.join(__dirname, "x-screen.py"), out]);
  } finally {
    await browser.close();
    site.process.kill("SIGTERM");
    fs.rmSync(profile, { recursive: true, force: true });
  }
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
