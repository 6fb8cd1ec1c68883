// The browser build played in Debian's headless chromium through
// puppeteer-core, its site served by web/serve.py: the files go out
// compressed, typed and cached by their names; the page boots to the title,
// which is drawn; a click and a touch each open the menu; a puzzle level is
// played to its result by clicks; its record survives a reload; a page closed
// in the frame a level is won keeps its stars (20 wins by four players at
// once); the gallery fills from the local ad service; a hidden tab pauses a
// game (its frames stop, as when the window is minimised) and showing it
// again goes on; the page is installable, takes a new version on the next
// load and plays with the server stopped; on two phones' screens the game
// fills the screen (no black bar over 3 %) and a touch lands where it is
// drawn, the screen is kept on in play, a phone held sideways gets the card
// that pauses the game, the canvas draws at most 2 device pixels per CSS
// pixel (and has no depth buffer) and the fullscreen button works; and the console stays clean. The
// game's state is read from the dump the page exports. Prints the page's
// figures (load to title, frame rate and the main thread's busy share in a
// level) and leaves screenshots in the work folder.
//
// Usage: node browser-test.js SITE_DIR AD_SERVICE_EXECUTABLE WORK_DIR
// (MW_WEB_ONLY=PATTERN: only the checks whose names match)
"use strict";

const fs = require("fs");
const http = require("http");
const path = require("path");
const { spawn } = require("child_process");
const { createRequire } = require("module");

const webPackages = createRequire(path.join(__dirname, "../../web/package.json"));
const { PNG } = webPackages("pngjs");
const { sleep, launchBrowser, dump, waitFor, settled, layoutFor } = require("./page-driver");

const [siteDir, adServiceExecutable, workDir] = process.argv.slice(2);
if (!siteDir || !adServiceExecutable || !workDir) {
  console.error("usage: node browser-test.js SITE_DIR AD_SERVICE_EXECUTABLE WORK_DIR");
  process.exit(2);
}
fs.mkdirSync(workDir, { recursive: true });

// Mostly at the window's default frame size, which the picture fills; then
// at two phones' portrait screens, which the game fills, showing more above
// and below the design's area (where the same design points lie as with bars).
const VIEW = { width: 420, height: 700 };
const PHONES = [{ width: 390, height: 844 }, { width: 360, height: 780 }];
const at = layoutFor(VIEW);
const PLACES = {
  play: at(240, 505),
  playButtonFace: at(154, 520),
  puzzle: at(268, 443),
  firstLevel: at(104, 654),
  gallery: at(389, 371),
  resultHome: at(240, 251),
  continueGame: at(170, 335),
};

// The launch ad's close button: at the corner of its frame, which takes 70 %
// of the visible area (on a taller screen that area is taller than 800).
const closeLaunchAd = (view) => [408, 400 + 0.35 * Math.max(800, (480 * view.height) / view.width)];

// The one console line a normal load is allowed: Chromium's deprecation note
// on the audio node through which SDL's browser audio plays.
const KNOWN_CONSOLE_LINES = [/^The ScriptProcessorNode is deprecated/];

// The level select's button of level index i (0 to 19, the first page: four
// columns of 90 points from x 105, five rows of 100 points down from y 650).
const levelButton = (i) => at(105 + 90 * (i % 4), 650 - 100 * Math.floor(i / 4));

// A map file (little-endian: a count, then 165 entries of type, column and
// row as floats) of three red bubbles in the middle of the top row: one shot
// straight up bursts all four and wins the level with three stars.
function oneShotMap() {
  const bytes = Buffer.alloc(4 + 165 * 12);
  const bubbles = [[1, 4, 14], [1, 5, 14], [1, 6, 14]];
  bytes.writeInt32LE(bubbles.length, 0);
  for (let i = 0; i < 165; ++i) {
    const [type, column, row] = bubbles[i] || [-1, 0, 0];
    bytes.writeFloatLE(type, 4 + 12 * i);
    bytes.writeFloatLE(column, 8 + 12 * i);
    bytes.writeFloatLE(row, 12 + 12 * i);
  }
  return [...bytes];
}

// The site served as the README serves it (web/serve.py) on a free port;
// resolves with its process and address.
function serveSite(folder, port = 0) {
  return startListening("python3", [path.join(__dirname, "../../web/serve.py"), folder, "--port", String(port)],
                        /at (http:\/\/[^\s]+)\//, "serve");
}

// Starts a server that prints its address once it listens; its log goes to
// a file of the work folder.
function startListening(program, args, addressPattern, logName) {
  const log = fs.openSync(path.join(workDir, logName + ".log"), "a");
  const server = spawn(program, args, { stdio: ["ignore", "pipe", log] });
  return new Promise((resolve, reject) => {
    let text = "";
    server.stdout.on("data", (chunk) => {
      text += chunk;
      const found = addressPattern.exec(text);
      if (found) resolve({ process: server, url: found[1] });
    });
    server.on("exit", (code) => reject(new Error(`${program} exited with ${code}`)));
  });
}

// A server's process, ended and gone.
function stop(server) {
  return new Promise((resolve) => {
    server.process.on("exit", resolve);
    server.process.kill("SIGTERM");
  });
}

// One request of a path as it stands (not normalised) to a server: status,
// headers and body length.
function ask(server, requestPath, { method = "GET", encodings = "" } = {}) {
  const { hostname, port } = new URL(server.url);
  const options = { hostname, port, path: requestPath, method, headers: { "Accept-Encoding": encodings } };
  return new Promise((resolve, reject) => {
    const request = http.request(options, (response) => {
      let length = 0;
      response.on("data", (chunk) => { length += chunk.length; });
      response.on("end", () => resolve({ status: response.statusCode, headers: response.headers, length }));
    });
    request.on("error", reject);
    request.end();
  });
}

// The page's service worker installed and in control of it.
async function waitForOfflineCopy(page) {
  await page.evaluate(() => navigator.serviceWorker.ready);
  const started = Date.now();
  while (!(await page.evaluate(() => !!navigator.serviceWorker.controller))) {
    expect(Date.now() - started < 15000, "the service worker did not take control of the page");
    await sleep(100);
  }
}

// The local ad service on a free port; resolves with its process and address.
function startAdService() {
  return startListening(adServiceExecutable, ["--port", "0"], /at (http:\/\/[^\s]+)/, "adservice");
}

// Waits for the title's menu state, and for its panel to finish moving in.
async function waitForMenu(page, state) {
  await waitFor(page, `the title's menu state ${state}`, (d) => d.menuState === state);
  await sleep(800);
}

async function screenshot(page, name) {
  const bytes = await page.screenshot({ path: path.join(workDir, name + ".png") });
  return PNG.sync.read(Buffer.from(bytes));
}

// The colour at a page point of a screenshot taken at `ratio` device pixels a point.
function pixel(png, { x, y }, ratio = 1) {
  const i = (Math.round(y * ratio) * png.width + Math.round(x * ratio)) * 4;
  return { r: png.data[i], g: png.data[i + 1], b: png.data[i + 2] };
}

// How far in from each edge of a screenshot every pixel is black: the bars.
function blackBars(png) {
  const black = (x, y) => {
    const i = (y * png.width + x) * 4;
    return png.data[i] < 12 && png.data[i + 1] < 12 && png.data[i + 2] < 12;
  };
  const rowBlack = (y) => { for (let x = 0; x < png.width; ++x) if (!black(x, y)) return false; return true; };
  const columnBlack = (x) => { for (let y = 0; y < png.height; ++y) if (!black(x, y)) return false; return true; };
  const run = (count, test) => { let n = 0; while (n < count && test(n)) ++n; return n; };
  return {
    top: run(png.height, (n) => rowBlack(n)),
    bottom: run(png.height, (n) => rowBlack(png.height - 1 - n)),
    left: run(png.width, (n) => columnBlack(n)),
    right: run(png.width, (n) => columnBlack(png.width - 1 - n)),
  };
}

function distinctColours(png) {
  const seen = new Set();
  for (let i = 0; i < png.data.length; i += 4 * 7) {
    seen.add((png.data[i] >> 3) << 10 | (png.data[i + 1] >> 3) << 5 | (png.data[i + 2] >> 3));
  }
  return seen.size;
}

function expect(condition, message) {
  if (!condition) throw new Error(message);
}

// Hides the page from the game's point of view, or shows it again, as the
// browser does for a tab put behind another (the document's visibility and
// its change event).
async function setHidden(page, hidden) {
  await page.evaluate((isHidden) => {
    Object.defineProperty(document, "hidden", { configurable: true, get: () => isHidden });
    Object.defineProperty(document, "visibilityState", { configurable: true,
                                                          get: () => (isHidden ? "hidden" : "visible") });
    document.dispatchEvent(new Event("visibilitychange"));
  }, hidden);
}

// Loads the page and waits for the title (with no ad service: no launch ad).
async function openPlainTitle(page, url) {
  await page.goto(url);
  await waitFor(page, "the title", settled("TitleScene"), 30000);
}

// From the title (no launch ad) to the level select; its dump.
async function openLevelSelect(page) {
  await page.mouse.click(PLACES.play.x, PLACES.play.y);
  await waitForMenu(page, 1);
  await page.mouse.click(PLACES.puzzle.x, PLACES.puzzle.y);
  return waitFor(page, "the level select", settled("LevelSelectScene"));
}

// From the title (no launch ad up) through PLAY and Endless to Easy, each
// pressed where the page's layout draws it: the continue prompt follows when
// a game is kept, else the game starts.
async function chooseEndlessEasy(page, press = (p) => page.mouse.click(p.x, p.y), place = at) {
  await press(place(240, 505));
  await waitForMenu(page, 1);
  await press(place(268, 530));
  await waitForMenu(page, 2);
  await press(place(274, 497));
}

// Wins level index `level` (its map replaced by the one-shot map) with one
// shot, and closes the page in the very frame the win shows.
async function winAndClose(page, level) {
  const name = `/assets/maps/map-${String(level + 1).padStart(3, "0")}.bsmap`;
  await page.evaluate((file, bytes) => Module.FS.writeFile(file, new Uint8Array(bytes)), name, oneShotMap());
  const button = levelButton(level);
  await page.mouse.click(button.x, button.y);
  await waitFor(page, `level ${level + 1}`, (d) => settled("PuzzleModeScene")(d) && d._Level === level &&
                d.bulletReady, 20000);
  await page.mouse.click(at(240, 600).x, at(240, 600).y);
  const started = Date.now();
  for (;;) {
    const won = await page.evaluate(() => JSON.parse(Module.ccall("marblewick_dump", "string")).winLayer);
    if (won) break;
    expect(Date.now() - started < 10000, `level ${level + 1} was not won by one shot`);
  }
  await page.close();
}

// Loads the page and waits for the title; the launch ad the local ad service
// sends is waited for and closed. The times from the start of loading.
async function openTitle(page, url, launchAdShot, view = VIEW) {
  const place = layoutFor(view);
  await page.goto(url);
  await waitFor(page, "the title", settled("TitleScene"), 30000);
  // Since the navigation began: the game's code and data ready, the title up.
  const times = await page.evaluate(() => ({ runtimeReadyMs: Module.startedAt, loadToTitleMs: performance.now() }));
  const launchAdShown = (d) => d.lumoraAds && d.lumoraAds.visible && d.lumoraAds.adReady;
  await waitFor(page, "the launch ad", launchAdShown);
  await sleep(700);
  if (launchAdShot) await screenshot(page, launchAdShot);
  const close = place(...closeLaunchAd(view));
  await page.mouse.click(close.x, close.y);
  await waitFor(page, "the launch ad closed", (d) => !d.lumoraAds.visible);
  return times;
}

// The main thread's busy share over the next milliseconds.
async function mainThreadBusy(client, ms) {
  const taskSeconds = async () =>
    (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  const before = await taskSeconds();
  await sleep(ms);
  return (await taskSeconds() - before) / (ms / 1000);
}

// Clicks at the shot positions until the puzzle shows its result; the
// frame rate and the main thread's busy share while it plays.
async function playPuzzleByClicks(page, client) {
  const before = await client.send("Performance.getMetrics");
  const startDump = await dump(page);
  const startedAt = Date.now();
  for (let shot = 0; shot < 120; ++shot) {
    const d = await dump(page);
    if (d.winLayer || d.loseLayer) {
      const after = await client.send("Performance.getMetrics");
      const metric = (m, name) => m.metrics.find((x) => x.name === name).value;
      const seconds = (Date.now() - startedAt) / 1000;
      return {
        result: d,
        shots: shot,
        fps: (d.frame - startDump.frame) / seconds,
        busy: (metric(after, "TaskDuration") - metric(before, "TaskDuration")) / seconds,
      };
    }
    if (d.bulletReady && d.started) {
      await page.mouse.click(VIEW.width * (0.25 + ((shot * 37) % 50) / 100), VIEW.height * 0.2);
    }
    await sleep(300);
  }
  throw new Error("the puzzle level showed no result after 120 shots");
}

async function main() {
  // A copy of the site is served: a check puts a new page in it.
  const served = path.join(workDir, "site");
  fs.rmSync(served, { recursive: true, force: true });
  fs.cpSync(siteDir, served, { recursive: true });
  let site = await serveSite(served);
  const { process: service, url: adServiceUrl } = await startAdService();
  let browser = null;
  const figures = {};
  let failed = false;
  // MW_WEB_ONLY=PATTERN runs only the checks whose names match (they start
  // from the title with no earlier check's state; some find less without it).
  const only = process.env.MW_WEB_ONLY ? new RegExp(process.env.MW_WEB_ONLY) : null;
  const check = async (name, body) => {
    if (failed || (only && !only.test(name))) return;
    try {
      await body();
      console.log(`ok - ${name}`);
    } catch (error) {
      failed = true;
      console.log(`not ok - ${name}: ${error.message}`);
    }
  };
  try {
    browser = await launchBrowser();
    // Every page's console (the game's log lines among it) goes to a file
    // beside the screenshots; its errors and warnings, and the pages' own
    // errors, are kept for the last check.
    const consoleLog = fs.createWriteStream(path.join(workDir, "console.log"));
    const errors = [];
    const complaints = [];
    const watch = (watched) => {
      watched.on("pageerror", (error) => errors.push(error.message));
      watched.on("console", (message) => {
        consoleLog.write(`${message.type()}: ${message.text()}\n`);
        const known = KNOWN_CONSOLE_LINES.some((line) => line.test(message.text()));
        if ((message.type() === "error" || message.type() === "warn") && !known) {
          complaints.push(`${message.type()}: ${message.text()} (${message.location().url || "page"})`);
        }
      });
      return watched;
    };
    browser.on("targetcreated", async (target) => {
      const created = await target.page();
      if (created) watch(created);
    });
    const page = await browser.newPage();
    await page.setViewport({ ...VIEW, hasTouch: true });
    const client = await page.target().createCDPSession();
    await client.send("Performance.enable");
    const pageUrl = `${site.url}/index.html?seed=5&adservice=${adServiceUrl}`;

    await check("the site is served compressed, typed and cached by its names", async () => {
      const index = fs.readFileSync(path.join(served, "index.html"), "utf8");
      const { files } = JSON.parse(/var SITE = (\{.*\});/.exec(index)[1]);
      const forever = "public, max-age=31536000, immutable";
      const html = "text/html; charset=utf-8";
      const js = "text/javascript; charset=utf-8";
      const cases = [
        // path, Accept-Encoding, status, type, encoding, cache
        ["/", "gzip, deflate, br", 200, html, "br", "no-cache"],
        ["/index.html", "", 200, html, undefined, "no-cache"],
        [`/${files.wasm.url}`, "gzip, br", 200, "application/wasm", "br", forever],
        [`/${files.wasm.url}`, "gzip", 200, "application/wasm", "gzip", forever],
        [`/${files.wasm.url}`, "br;q=0, gzip", 200, "application/wasm", "gzip", forever],
        [`/${files.data.url}`, "", 200, "application/octet-stream", undefined, forever],
        [`/${files.js.url}`, "br", 200, js, "br", forever],
        ["/sw.js", "br", 200, js, "br", "no-cache"],
        ["/manifest.webmanifest", "", 200, "application/manifest+json", undefined, "no-cache"],
        ["/icon-192.png", "br, gzip", 200, "image/png", undefined, "no-cache"],
        ["/favicon.png", "", 200, "image/png", undefined, "no-cache"],
        ["/marblewick.js", "", 404],
        ["/index.html.br", "br", 404],
        ["/%2e%2e/site.py", "", 404],
        ["/../site.py", "", 404],
      ];
      for (const [where, encodings, status, type, encoding, cache] of cases) {
        const answer = await ask(site, where, { encodings });
        const said = `${where} (${encodings || "no encoding"})`;
        expect(answer.status === status, `${said}: status ${answer.status}, not ${status}`);
        if (status !== 200) continue;
        expect(answer.headers["content-type"] === type, `${said}: type ${answer.headers["content-type"]}`);
        expect(answer.headers["content-encoding"] === encoding, `${said}: encoding ${answer.headers["content-encoding"]}`);
        expect(answer.headers["cache-control"] === cache, `${said}: cache ${answer.headers["cache-control"]}`);
        expect(answer.length === Number(answer.headers["content-length"]), `${said}: a short body`);
      }
      const full = await ask(site, `/${files.data.url}`);
      expect(full.length === files.data.size, `the data is ${full.length} bytes, not ${files.data.size}`);
      expect((await ask(site, "/", { method: "POST" })).status === 501, "a POST was not refused");
    });

    await check("the page boots to the title, which is drawn", async () => {
      Object.assign(figures, await openTitle(page, pageUrl, "launch-ad"));
      figures.titleMainThreadBusy = await mainThreadBusy(client, 3000);
      const title = await screenshot(page, "title");
      const play = pixel(title, PLACES.playButtonFace);
      expect(play.g > 120 && play.g > play.r + 30 && play.g > play.b + 30, `the play button is not green: ${JSON.stringify(play)}`);
      const sky = pixel(title, at(240, 640));
      expect(sky.b > sky.r, `the sky is not blue: ${JSON.stringify(sky)}`);
      expect(distinctColours(title) > 500, "the title has too few colours to be drawn");
      expect(errors.length === 0, `page errors: ${errors.join("; ")}`);
    });

    await check("the title comes before the later files, and a game asked for before they arrive waits for them", async () => {
      // A profile of its own (no service worker yet), the later files held
      // back until the game has been asked for.
      const index = fs.readFileSync(path.join(served, "index.html"), "utf8");
      const laterUrl = JSON.parse(/var SITE = (\{.*\});/.exec(index)[1]).files.later.url;
      const context = await browser.createBrowserContext();
      try {
        const visit = await context.newPage();
        await visit.setViewport({ ...VIEW, hasTouch: true });
        await visit.setRequestInterception(true);
        let held = null;
        let titleBeforeLater = null;
        visit.on("request", (request) => {
          if (!request.url().endsWith(laterUrl)) {
            request.continue();
            return;
          }
          held = request;
          visit.evaluate(() => JSON.parse(Module.ccall("marblewick_dump", "string")))
            .then((d) => { titleBeforeLater = settled("TitleScene")(d); }, () => { titleBeforeLater = false; });
        });
        await openPlainTitle(visit, `${site.url}/index.html?seed=5`);
        const started = Date.now();
        while (!held || titleBeforeLater === null) {
          expect(Date.now() - started < 10000, "the later files were not asked for once the title showed");
          await sleep(50);
        }
        expect(titleBeforeLater, "the later files were asked for before the title showed");
        await chooseEndlessEasy(visit);
        const waiting = await waitFor(visit, "the wait for the later files", settled("AwaitedFilesLayer"));
        await sleep(1000);
        const later = await dump(visit);
        expect(later.scene === "AwaitedFilesLayer" && later.frame > waiting.frame + 30,
               `the wait ran ${later.frame - waiting.frame} frames in a second, in ${later.scene}`);
        await screenshot(visit, "waiting-for-later-files");
        held.continue();
        const game = await waitFor(visit, "the game once the later files arrived",
                                   (d) => settled("ClassicModeScene")(d) && d.started, 20000);
        expect(game.labels.length > 0, "the game shows no text");
        await screenshot(visit, "endless-after-waiting");
      } finally {
        await context.close().catch(() => {});
      }
    });

    await check("a click opens the menu", async () => {
      await page.mouse.click(PLACES.play.x, PLACES.play.y);
      await waitForMenu(page, 1);
    });

    await check("a touch opens the menu", async () => {
      await page.keyboard.press("Escape");
      await waitForMenu(page, 0);
      await page.touchscreen.tap(PLACES.play.x, PLACES.play.y);
      await waitForMenu(page, 1);
    });

    let earned = null;
    await check("a puzzle level is played to its result by clicks", async () => {
      await page.mouse.click(PLACES.puzzle.x, PLACES.puzzle.y);
      await waitFor(page, "the level select", settled("LevelSelectScene"));
      await page.mouse.click(PLACES.firstLevel.x, PLACES.firstLevel.y);
      await waitFor(page, "the first level", (d) => settled("PuzzleModeScene")(d) && d.started, 20000);
      await screenshot(page, "puzzle-start");
      const played = await playPuzzleByClicks(page, client);
      Object.assign(figures, { levelFps: played.fps, levelMainThreadBusy: played.busy, shots: played.shots });
      earned = played.result.starsEarned;
      await sleep(1000);
      await screenshot(page, "puzzle-result");
      expect(played.result.winLayer, "the level was lost, not won");
    });

    await check("the level's record survives a reload", async () => {
      await page.mouse.click(PLACES.resultHome.x, PLACES.resultHome.y);
      await waitFor(page, "the title after the level", settled("TitleScene"));
      await openTitle(page, pageUrl);
      await page.mouse.click(PLACES.play.x, PLACES.play.y);
      await waitForMenu(page, 1);
      await page.mouse.click(PLACES.puzzle.x, PLACES.puzzle.y);
      const levels = await waitFor(page, "the level select", settled("LevelSelectScene"));
      expect(levels.levels[0].stars === earned && earned > 0,
             `level 1 shows ${levels.levels[0].stars} stars, ${earned} were earned`);
    });

    await check("closing the page at once after a puzzle win keeps the stars, 20 times of 20", async () => {
      // Four players at once, each in a browser profile of its own, each
      // winning five levels in turn: every visit first finds the stars of the
      // level won before the page was last closed.
      const plainUrl = `${site.url}/index.html?seed=5`;
      const player = async (number) => {
        const context = await browser.createBrowserContext();
        try {
          for (let level = 0; level <= 5; ++level) {
            const visit = await context.newPage();
            await visit.setViewport({ ...VIEW, hasTouch: true });
            await openPlainTitle(visit, plainUrl);
            const levels = (await openLevelSelect(visit)).levels;
            for (let won = 0; won < level; ++won) {
              expect(levels[won].stars === 3, `player ${number}: level ${won + 1} shows ${levels[won].stars} ` +
                     "stars after its page was closed at the win");
            }
            if (level === 5) {
              await visit.close();
              break;
            }
            await winAndClose(visit, level);
          }
        } finally {
          // A failure above is the one to report, not a failed closing.
          await context.close().catch(() => {});
        }
      };
      await Promise.all([1, 2, 3, 4].map(player));
    });

    await check("an endless game in play survives closing the page, as its continue", async () => {
      // A settings file of the native game with a saved endless game at level 2 (39,999 points).
      const seeded = path.join(workDir, "seeded");
      fs.rmSync(seeded, { recursive: true, force: true });
      const script = path.join(workDir, "seed.script");
      fs.writeFileSync(script, "set GameSaved-0 true\nset GameSaved-Score-0 39999\n");
      const native = path.join(path.dirname(adServiceExecutable), "marblewick");
      require("child_process").execFileSync(native, ["--script", script, "--data-dir", seeded],
                                            { env: { ...process.env, SDL_VIDEODRIVER: "dummy", SDL_AUDIODRIVER: "dummy" } });
      const settingsFile = [...fs.readFileSync(path.join(seeded, "settings.sqlite"))];
      const plainUrl = `${site.url}/index.html?seed=5`;
      const context = await browser.createBrowserContext();
      try {
        const first = await context.newPage();
        await first.setViewport({ ...VIEW, hasTouch: true });
        await openPlainTitle(first, plainUrl);
        await first.evaluate((bytes) => {
          Module.FS.writeFile("/data/settings.sqlite", new Uint8Array(bytes));
          Module.persistWritableFolder();
        }, settingsFile);
        await sleep(500);
        await openPlainTitle(first, plainUrl);
        await chooseEndlessEasy(first);
        await waitForMenu(first, 3);
        await first.mouse.click(PLACES.continueGame.x, PLACES.continueGame.y);
        let game = await waitFor(first, "the continued game", (d) => settled("ClassicModeScene")(d) && d.started &&
                                 d.bulletReady, 20000);
        expect(game.score === 39999 && game.level === 2, `the continued game is at ${game.score}, level ${game.level}`);
        // Shots until the score moves, then the page is closed at once.
        for (let shot = 0; game.score === 39999; ++shot) {
          expect(shot < 40 && !game.gameOver, "no shot scored");
          if (game.bulletReady && !game.paused) {
            await first.mouse.click(VIEW.width * (0.25 + ((shot * 37) % 50) / 100), VIEW.height * 0.2);
          }
          await sleep(300);
          game = await dump(first);
        }
        await first.close();
        const next = await context.newPage();
        await next.setViewport({ ...VIEW, hasTouch: true });
        await openPlainTitle(next, plainUrl);
        await chooseEndlessEasy(next);
        const prompt = await waitFor(next, "the continue prompt", (d) => d.menuState === 3);
        expect(prompt.labels.includes(String(game.score)),
               `the continue offers ${JSON.stringify(prompt.labels)}, the closed game had ${game.score}`);
        await next.close();
      } finally {
        await context.close().catch(() => {});
      }
    });

    await check("the gallery fills from the local ad service", async () => {
      await openTitle(page, pageUrl);
      await page.mouse.click(PLACES.gallery.x, PLACES.gallery.y);
      const gallery = await waitFor(page, "the gallery's list",
                                    (d) => d.scene === "MoreAppContainer" && d.listLoaded && d.shownCount > 0);
      expect(gallery.requestOk, "the gallery's request failed");
      await sleep(1500);
      await screenshot(page, "gallery");
    });

    await check("a hidden tab pauses a game", async () => {
      await openTitle(page, pageUrl);
      await chooseEndlessEasy(page);
      await waitFor(page, "an endless game", (d) => settled("ClassicModeScene")(d) && d.started, 20000);
      await sleep(500);
      await setHidden(page, true);
      const hidden = await dump(page);
      await sleep(700);
      const later = await dump(page);
      expect(later.frame === hidden.frame, `frames ran while hidden: ${hidden.frame} then ${later.frame}`);
      await setHidden(page, false);
      await waitFor(page, "frames after showing the tab", (d) => d.frame > later.frame + 10);
      const shown = await dump(page);
      expect(!shown.gameOver && shown.score === hidden.score, "the game changed while it was hidden");
      await screenshot(page, "endless-after-hidden");
    });

    await check("the page installs: its manifest and service worker leave no installability error", async () => {
      await openTitle(page, pageUrl);
      await waitForOfflineCopy(page);
      const { installabilityErrors } = await client.send("Page.getInstallabilityErrors");
      expect(installabilityErrors.length === 0, `installability errors: ${JSON.stringify(installabilityErrors)}`);
      const manifest = await client.send("Page.getAppManifest");
      expect(manifest.errors.length === 0, `manifest errors: ${JSON.stringify(manifest.errors)}`);
    });

    await check("a new version of the page is taken on the next load", async () => {
      // The page comes from the network while there is one, past the kept copy.
      const index = path.join(served, "index.html");
      const marked = fs.readFileSync(index, "utf8").replace("<title>", '<meta name="next-version"><title>');
      fs.writeFileSync(index, marked);
      for (const twin of [".br", ".gz"]) fs.rmSync(index + twin);
      await openTitle(page, pageUrl);
      expect(await page.evaluate(() => !!document.querySelector('meta[name="next-version"]')),
             "the next load showed the kept page, not the new one");
    });

    await check("a reload with the server stopped plays", async () => {
      await stop(site);
      await openTitle(page, pageUrl);
      await page.mouse.click(PLACES.play.x, PLACES.play.y);
      await waitForMenu(page, 1);
      await screenshot(page, "offline-menu");
      site = await serveSite(served, new URL(site.url).port);
    });

    const phones = [];
    await check("on phone screens the game fills the screen and a touch lands where it is drawn", async () => {
      await page.close();
      for (const screen of PHONES) {
        const phone = await browser.newPage();
        await phone.setViewport({ ...screen, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
        const place = layoutFor(screen);
        const name = `phone-${screen.width}x${screen.height}`;
        await openTitle(phone, pageUrl, null, screen);
        await sleep(500);
        const title = await screenshot(phone, `${name}-title`);
        const bars = blackBars(title);
        expect(Math.max(bars.top, bars.bottom) <= 0.03 * title.height && Math.max(bars.left, bars.right) === 0,
               `${name}: black bars on the title ${JSON.stringify(bars)} of ${title.width} x ${title.height}`);
        const play = pixel(title, place(154, 520), 2);
        expect(play.g > 120 && play.g > play.r + 30, `${name}: the play button is not where it is drawn: ${JSON.stringify(play)}`);
        await chooseEndlessEasy(phone, (p) => phone.touchscreen.tap(p.x, p.y), place);
        await waitFor(phone, "an endless game", (d) => settled("ClassicModeScene")(d) && d.started, 20000);
        const game = await screenshot(phone, `${name}-endless`);
        const gameBars = blackBars(game);
        expect(Math.max(gameBars.top, gameBars.bottom, gameBars.left, gameBars.right) <= 0.03 * game.height,
               `${name}: black bars in a game ${JSON.stringify(gameBars)} of ${game.width} x ${game.height}`);
        phones.push({ phone, screen });
      }
    });

    await check("the screen is kept on while a game is played, and let go on its pause", async () => {
      const { phone } = phones[0];
      // Behind the second phone's page it was hidden, which paused it.
      await phone.bringToFront();
      const client = await phone.target().createCDPSession();
      await client.send("Browser.setPermission", { permission: { name: "screen-wake-lock" }, setting: "granted",
                                                   origin: site.url });
      await waitFor(phone, "the pause", (d) => d.paused);
      await phone.keyboard.press("KeyP");
      await waitFor(phone, "play again", (d) => !d.paused);
      const held = () => phone.evaluate(() => !!Module.screenWakeLock && !Module.screenWakeLock.released);
      const started = Date.now();
      while (!(await held())) {
        expect(Date.now() - started < 5000, "no wake lock while the game is played");
        await sleep(100);
      }
      await phone.keyboard.press("KeyP");
      await waitFor(phone, "the pause", (d) => d.paused);
      await sleep(300);
      expect(!(await held()), "the wake lock is still held in the pause");
      await phone.keyboard.press("KeyP");
      await waitFor(phone, "play again", (d) => !d.paused);
    });

    await check("a phone held sideways shows the card to turn it, and the game pauses behind it", async () => {
      const { phone, screen } = phones[0];
      const card = () => phone.evaluate(() => getComputedStyle(document.getElementById("turn")).display !== "none");
      expect(!(await card()), "the card shows upright");
      await phone.setViewport({ width: screen.height, height: screen.width, deviceScaleFactor: 2, isMobile: true,
                                hasTouch: true });
      await waitFor(phone, "the pause behind the card", (d) => d.paused && d.pauseLayer);
      expect(await card(), "no card on the phone held sideways");
      await screenshot(phone, "phone-sideways");
      await phone.setViewport({ ...screen, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
      await sleep(300);
      expect(!(await card()), "the card stays when the phone is upright again");
    });

    await check("the canvas draws at most 2 device pixels per CSS pixel, with no depth buffer to clear", async () => {
      const screen = PHONES[1];
      const sharp = await browser.newPage();
      await sharp.setViewport({ ...screen, deviceScaleFactor: 3, isMobile: true, hasTouch: true });
      await openTitle(sharp, pageUrl, null, screen);
      const canvas = await sharp.evaluate(() => {
        const c = document.getElementById("canvas");
        return { width: c.width, css: c.clientWidth, depth: c.getContext("webgl").getContextAttributes().depth };
      });
      await sharp.close();
      expect(canvas.width === 2 * canvas.css, `the canvas is ${canvas.width} pixels for ${canvas.css} CSS pixels`);
      expect(canvas.depth === false, "the canvas's WebGL context has a depth buffer, cleared with every frame");
    });

    await check("the fullscreen button takes the page to fullscreen", async () => {
      const { phone } = phones[1];
      await phone.bringToFront();
      const shown = () => phone.evaluate(() => !document.getElementById("fullscreen").hidden);
      expect(await shown(), "no fullscreen button");
      await phone.click("#fullscreen");
      const started = Date.now();
      while (!(await phone.evaluate(() => !!document.fullscreenElement)) || (await shown())) {
        expect(Date.now() - started < 5000, "the page did not go fullscreen, or its button stayed");
        await sleep(100);
      }
      await phone.evaluate(() => document.exitFullscreen());
    });

    await check("the console is clean: no page error, no failed load, no warning", async () => {
      expect(errors.length === 0 && complaints.length === 0, [...errors, ...complaints].join("; "));
    });
  } finally {
    if (browser) await browser.close();
    service.kill("SIGTERM");
    site.process.kill("SIGTERM");
  }
  console.log(`figures: ${JSON.stringify(figures)}`);
  process.exit(failed ? 1 : 0);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
