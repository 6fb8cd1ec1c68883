// The daily challenge in the page, in Debian's headless chromium through
// puppeteer-core, against a real score server: a private PostgreSQL cluster
// on a free port (scripts/pg-cluster.sh), the schema applied, an mw_scores
// API process and a verifier replaying in the native game. The page is opened
// on a phone's screen (taller than the verifier's frame) with ?scoreserver=
// while no API answers. The title's daily entry is touched; the daily screen
// asks the name at once, which is typed; its Play starts the day's game, which
// is played to its clear by the automatic player's touches. The finished run waits in the store and the
// leaderboard panel says "offline"; once the API is up (answering the page's
// origin with CORS) the queued run goes out under the typed name, is proven by
// the verifier and shows on the panel with its rank, as the server ranks it.
// After a reload the daily screen lists it, a touch on it plays it back from
// its recording (input off, a tap leaves), and with the API stopped the
// screen says "offline". Screenshots of the title's entry, the daily screen,
// the panel and the watched run land in the work folder.
//
// Usage: node daily-test.js SITE_DIR MW_SCORES MARBLEWICK WORK_DIR
"use strict";

const fs = require("fs");
const http = require("http");
const net = require("net");
const os = require("os");
const path = require("path");
const { spawn, execFileSync } = require("child_process");

const { sleep, launchBrowser, waitFor, settled, layoutFor } = require("./page-driver");

const [siteDir, scoresExecutable, gameExecutable, workDir] = process.argv.slice(2);
if (!siteDir || !scoresExecutable || !gameExecutable || !workDir) {
  console.error("usage: node daily-test.js SITE_DIR MW_SCORES MARBLEWICK WORK_DIR");
  process.exit(2);
}
fs.rmSync(workDir, { recursive: true, force: true });
fs.mkdirSync(workDir, { recursive: true });
const sourceDir = path.join(__dirname, "../..");

// A phone upright: taller than the design, so the game shows more above and
// below it than the verifier's frame (the window's default) does. Its visible
// area is 480 design points wide and VISIBLE_HEIGHT high.
const PHONE = { width: 390, height: 844 };
const VISIBLE_HEIGHT = (480 * PHONE.height) / PHONE.width;
// The daily entry of the title (design points), between the play button and
// the round buttons.
const DAILY_ENTRY = [240, 410];
// The daily screen's places, in points of the visible area: its buttons'
// row, the name dialog's OK (below the screen's middle), the first entry of
// the leaderboard (below the top).
const SCREEN = {
  play: [96, 70],
  ok: [140, VISIBLE_HEIGHT / 2 - 85],
  firstEntry: [240, VISIBLE_HEIGHT - 46],
};
const NAME = "Page Player";

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const probe = net.createServer();
    probe.on("error", reject);
    probe.listen(0, "127.0.0.1", () => {
      const { port } = probe.address();
      probe.close(() => resolve(port));
    });
  });
}

// A throw-away cluster in the work folder (its owner, postgres when run as
// root, must pass into it).
function cluster(command, folder, port, ...rest) {
  execFileSync("bash", [path.join(sourceDir, "scripts/pg-cluster.sh"), command, folder, String(port), ...rest],
               { env: { ...process.env, MW_PG_FAST: "1" }, stdio: ["ignore", "ignore", "inherit"] });
}

// Starts a program whose output is its log in the work folder; resolves
// once the output matches `ready`.
function startLogged(program, args, env, logName, ready) {
  const child = spawn(program, args, { env: { ...process.env, ...env }, stdio: ["ignore", "pipe", "pipe"] });
  const log = fs.createWriteStream(path.join(workDir, logName + ".log"), { flags: "a" });
  let text = "";
  return new Promise((resolve, reject) => {
    const read = (chunk) => {
      log.write(chunk);
      text += chunk;
      const found = ready.exec(text);
      if (found) resolve({ process: child, found });
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", (code) => reject(new Error(`${logName} exited with ${code}: ${text.slice(-400)}`)));
  });
}

function stop(child) {
  return new Promise((resolve) => {
    if (child.exitCode !== null) return resolve();
    child.on("exit", resolve);
    child.kill("SIGTERM");
  });
}

// One request to a server: status, headers and the body parsed when JSON.
function ask(url, { method = "GET", headers = {} } = {}) {
  return new Promise((resolve, reject) => {
    const request = http.request(url, { method, headers }, (response) => {
      let body = "";
      response.on("data", (chunk) => { body += chunk; });
      response.on("end", () => {
        let json = null;
        try { json = JSON.parse(body); } catch (error) { json = null; }
        resolve({ status: response.statusCode, headers: response.headers, json });
      });
    });
    request.on("error", reject);
    request.end();
  });
}

const panelLine = (d) => d.labels.find((label) => label.startsWith("Daily ")) || "";

// Where a point of the visible area (origin at its bottom left; the area
// fills the page) lands on the phone's page.
const visibleAt = (x, y) => ({ x: (x * PHONE.width) / 480, y: PHONE.height * (1 - y / VISIBLE_HEIGHT) });

// A touch down and up at a page point, not rounded to whole pixels.
async function touch(cdp, { x, y }) {
  await cdp.send("Input.dispatchTouchEvent", { type: "touchStart", touchPoints: [{ x, y }] });
  await cdp.send("Input.dispatchTouchEvent", { type: "touchEnd", touchPoints: [] });
}

// Plays the running game to its end with the automatic player's touches:
// each animation frame the page lets it touch (queued for the game's next
// frame as a player's touch is, and recorded so), at most once in two frames.
function playByTouches(page, limitMs = 150000) {
  return page.evaluate((limit) => new Promise((resolve, reject) => {
    const started = performance.now();
    let touches = 0;
    let nextFrame = 0;
    const step = () => {
      const d = JSON.parse(Module.ccall("marblewick_dump", "string"));
      if (d.gameOver || d.winLayer || d.loseLayer) return resolve({ game: d, touches });
      if (performance.now() - started > limit) {
        return reject(new Error(`the game did not end within ${limit} ms (${touches} touches, ${d.frame} frames)`));
      }
      if (d.frame >= nextFrame && Module.ccall("marblewick_autoplay_touch", "number") === 1) {
        ++touches;
        nextFrame = d.frame + 2;
      }
      requestAnimationFrame(step);
    };
    requestAnimationFrame(step);
  }), limitMs);
}

async function main() {
  const dbPort = await freePort();
  const apiPort = await freePort();
  // In the temporary folder, which the cluster's owner (postgres, when run as
  // root) may pass into, as it may not into a home folder.
  const clusterParent = fs.mkdtempSync(path.join(os.tmpdir(), "mw-daily-pg-"));
  fs.chmodSync(clusterParent, 0o777);
  const clusterDir = path.join(clusterParent, "cluster");
  const serverEnv = {
    MW_SCORES_DATABASE: `host=127.0.0.1 port=${dbPort} dbname=marblewick user=marblewick`,
    MW_SCORES_PORT: String(apiPort),
    MW_SCORES_GAME: gameExecutable,
    MW_SCORES_POLL_MILLISECONDS: "50",
  };
  const apiUrl = `http://127.0.0.1:${apiPort}`;
  let site = null;
  let api = null;
  let verifier = null;
  let browser = null;
  let failed = false;
  let clusterStarted = false;
  const check = async (name, body) => {
    if (failed) return;
    try {
      await body();
      console.log(`ok - ${name}`);
    } catch (error) {
      failed = true;
      console.log(`not ok - ${name}: ${error.message}`);
    }
  };
  const startApi = async () => {
    api = (await startLogged(scoresExecutable, ["serve"], serverEnv, "api", /listening/)).process;
  };
  try {
    cluster("init", clusterDir, dbPort);
    cluster("start", clusterDir, dbPort);
    clusterStarted = true;
    cluster("createdb", clusterDir, dbPort, "marblewick");
    execFileSync(scoresExecutable, ["migrate"], { env: { ...process.env, ...serverEnv }, stdio: "ignore" });
    verifier = (await startLogged(scoresExecutable, ["verify"], serverEnv, "verifier", /verifying/)).process;
    site = await startLogged("python3", [path.join(sourceDir, "web/serve.py"), siteDir, "--port", "0"], {}, "site",
                             /at (http:\/\/[^\s]+)\//);
    const siteUrl = site.found[1];
    browser = await launchBrowser();
    const errors = [];
    const consoleLog = fs.createWriteStream(path.join(workDir, "console.log"));
    const watch = (page) => {
      page.on("pageerror", (error) => errors.push(error.message));
      page.on("console", (message) => consoleLog.write(`${message.type()}: ${message.text()}\n`));
      return page;
    };
    const pageUrl = `${siteUrl}/index.html?seed=5&scoreserver=${apiUrl}`;
    const page = watch(await browser.newPage());
    await page.setViewport({ ...PHONE, isMobile: true, hasTouch: true });
    const cdp = await page.target().createCDPSession();
    const at = layoutFor(PHONE);
    let game = null;

    await check("the title's daily entry opens the daily screen, which asks the name", async () => {
      await page.goto(pageUrl);
      await waitFor(page, "the title", settled("TitleScene"), 30000);
      await sleep(800);
      await page.screenshot({ path: path.join(workDir, "daily-title.png") });
      await touch(cdp, at(...DAILY_ENTRY));
      await waitFor(page, "the name dialog", (d) => settled("DailyPanelScene")(d) && d.nameDialog, 20000);
      await page.keyboard.type(NAME);
      await sleep(200);
      await touch(cdp, visibleAt(...SCREEN.ok));
      await waitFor(page, "the name kept", (d) => !d.nameDialog && d.name === NAME);
      await sleep(500);
      await page.screenshot({ path: path.join(workDir, "daily-screen-offline.png") });
    });

    await check("the day's game is played to its clear by touches; offline, the run waits and the panel says so",
                async () => {
      await touch(cdp, visibleAt(...SCREEN.play));
      const started = await waitFor(page, "the daily game", (d) => settled("DailyModeScene")(d) && d.started, 20000);
      expect(/^\d{4}-\d\d-\d\d$/.test(started.day), `the game's day is ${started.day}`);
      const played = await playByTouches(page);
      game = played.game;
      expect(game.rowsLeft === 0, `the game ended with ${game.rowsLeft} rows left`);
      await waitFor(page, "the panel", (d) => panelLine(d).endsWith("your run: offline"), 10000);
      console.log(`# cleared in ${game.clearFrames} frames, score ${game.score}, ${played.touches} touches`);
      await page.screenshot({ path: path.join(workDir, "daily-panel-offline.png") });
    });

    await check("the API answers the page's origin with CORS", async () => {
      await startApi();
      const preflight = await ask(`${apiUrl}/v1/runs`, {
        method: "OPTIONS",
        headers: { Origin: siteUrl, "Access-Control-Request-Method": "POST",
                   "Access-Control-Request-Headers": "content-type" },
      });
      expect(preflight.status === 204, `the preflight answered ${preflight.status}`);
      const allowed = preflight.headers["access-control-allow-origin"];
      expect(allowed === "*" || allowed === siteUrl, `the preflight allows the origin ${allowed}`);
      expect(/POST/.test(preflight.headers["access-control-allow-methods"] || ""), "POST is not allowed");
      expect(/content-type/i.test(preflight.headers["access-control-allow-headers"] || ""),
             "Content-Type is not allowed");
      const board = await ask(`${apiUrl}/v1/leaderboard/${game.day}`, { headers: { Origin: siteUrl } });
      expect(board.status === 200 && board.headers["access-control-allow-origin"] === allowed,
             `the leaderboard answered ${board.status} with origin ${board.headers["access-control-allow-origin"]}`);
    });

    await check("once the server is back the queued run goes out, is proven and ranked on the panel", async () => {
      const proven = await waitFor(page, "the proven run on the panel",
                                   (d) => panelLine(d).endsWith("your run: proven"), 60000);
      const own = proven.labels.find((label) => label.startsWith("You: "));
      expect(own === "You: 1.  " + clearTime(game.clearFrames), `the panel's own line is ${own}`);
      const top = proven.labels.find((label) => label.startsWith("1.  "));
      expect(top === `1.  ${NAME}  ${clearTime(game.clearFrames)}`, `the panel's first entry is ${top}`);
      const board = (await ask(`${apiUrl}/v1/leaderboard/${game.day}?limit=20`)).json;
      expect(board.entries.length === 1, `the server ranks ${board.entries.length} entries`);
      const [entry] = board.entries;
      expect(entry.rank === 1 && entry.name === NAME && entry.frames === game.clearFrames &&
             entry.score === game.score,
             `the server ranks ${JSON.stringify(entry)}, the game cleared in ${game.clearFrames} with ${game.score}`);
      const run = (await ask(`${apiUrl}/v1/runs/${entry.run}`)).json;
      expect(run.status === "proven" && run.rank === 1, `the run is ${JSON.stringify(run)}`);
      await sleep(500);
      await page.screenshot({ path: path.join(workDir, "daily-panel.png") });
    });

    await check("after a reload the daily screen lists the run, and a touch on it plays it back", async () => {
      await page.goto(pageUrl);
      await waitFor(page, "the title", settled("TitleScene"), 30000);
      await touch(cdp, at(...DAILY_ENTRY));
      const listed = await waitFor(page, "the run on the daily screen", (d) => settled("DailyPanelScene")(d) &&
                                   d.labels.includes(`1.  ${NAME}  ${clearTime(game.clearFrames)}`), 20000);
      expect(!listed.nameDialog, "the name was asked again");
      await page.screenshot({ path: path.join(workDir, "daily-screen.png") });
      await touch(cdp, visibleAt(...SCREEN.firstEntry));
      const watched = await waitFor(page, "the watch", (d) => settled("DailyModeScene")(d) && d.watching &&
                                    d.started, 20000);
      expect(watched.labels.includes(`Watching ${NAME} - tap to leave`), `the watch says ${watched.labels}`);
      // The recorded shots play: rows go while no touch is made.
      const playing = await waitFor(page, "rows cleared in the watch", (d) => d.rowsLeft < watched.rowsLeft, 30000);
      expect(playing.watching && !playing.gameOver, "the watch ended early");
      await page.screenshot({ path: path.join(workDir, "daily-watch.png") });
      await touch(cdp, visibleAt(240, VISIBLE_HEIGHT / 2));
      await waitFor(page, "the daily screen after the watch", settled("DailyPanelScene"), 10000);
    });

    await check("with the server stopped the daily screen says offline", async () => {
      await stop(api);
      await waitFor(page, "offline on the daily screen", (d) => panelLine(d).endsWith("your run: offline"), 10000);
    });

    await check("no page error", async () => {
      expect(errors.length === 0, errors.join("; "));
    });
  } finally {
    if (browser) await browser.close();
    for (const child of [api, verifier, site && site.process]) {
      if (child) await stop(child);
    }
    if (clusterStarted) cluster("stop", clusterDir, dbPort);
    fs.rmSync(clusterParent, { recursive: true, force: true });
  }
  process.exit(failed ? 1 : 0);
}

// The clear time as the panel writes it.
function clearTime(frames) {
  return `${Math.floor(frames / 60)}.${String(Math.floor(((frames % 60) * 100) / 60)).padStart(2, "0")} s`;
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
