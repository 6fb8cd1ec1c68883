// Screenshots of the page on a phone's portrait screen (390 x 844 CSS
// pixels, 2 device pixels each, touch), for a person to look at: a first
// endless game's start sequence and the hint card after it, the aiming
// guide's dots while a finger aims, the danger countdown's figure and red
// edges (straight-up shots stack the board down to the danger line), and the
// keyboard's highlight ring on an open level tile and on a locked one. The
// browser's profile is fresh, so the game is a first game. Prints each PNG's
// path.
//
// Usage: node tests/web/phone-shots.js SITE_DIR OUT_DIR
"use strict";

const fs = require("fs");
const path = require("path");
const { sleep, serveSite, launchBrowser, dump, waitFor, settled, layoutFor } = require("./page-driver");

const [siteDir, outDir] = process.argv.slice(2);
if (!siteDir || !outDir) {
  console.error("usage: node tests/web/phone-shots.js SITE_DIR OUT_DIR");
  process.exit(2);
}
fs.mkdirSync(outDir, { recursive: true });

const SCREEN = { width: 390, height: 844 };
const at = layoutFor(SCREEN);
const FIRST_GAME_CARD = "Tap the squirrel to swap the two bubbles";

async function shoot(page, name) {
  const file = path.join(outDir, name + ".png");
  await page.screenshot({ path: file });
  console.log(file);
}

async function tap(page, x, y) {
  const point = at(x, y);
  await page.touchscreen.tap(point.x, point.y);
}

async function openTitle(page, url) {
  await page.goto(url);
  await waitFor(page, "the title", settled("TitleScene"), 60000);
}

// The title's menu state reached and its panel moved in.
async function waitForMenu(page, state) {
  await waitFor(page, `the title's menu state ${state}`, (d) => d.menuState === state);
  await sleep(800);
}

async function startEndlessEasy(page) {
  await tap(page, 240, 505);
  await waitForMenu(page, 1);
  await tap(page, 268, 530);
  await waitForMenu(page, 2);
  await tap(page, 274, 497);
  await waitFor(page, "an endless game", settled("ClassicModeScene"), 30000);
}

async function startSequenceAndHintCard(page) {
  await sleep(700);
  await shoot(page, "phone-start-sequence");
  await waitFor(page, "the first game's card", (d) => d.labels.includes(FIRST_GAME_CARD), 20000);
  await sleep(500);
  await shoot(page, "phone-hint-card");
}

// A finger down and moved a little aims and shows the guide; lifted, it
// shoots. Gives the kind of the bubble shot.
async function aimingGuide(page, name) {
  const from = at(170, 560);
  const to = at(150, 600);
  await page.touchscreen.touchStart(from.x, from.y);
  await page.touchscreen.touchMove(to.x, to.y);
  const d = await waitFor(page, "the aiming guide", (s) => s.showGuide);
  await sleep(300);
  await shoot(page, name);
  await page.touchscreen.touchEnd();
  return d.currentBullet[0];
}

// The guide of two bullets of different colours.
async function aimingGuides(page) {
  await tap(page, 240, 700); // the card goes, the tap still shoots
  const ready = (d) => d.bulletReady && !d.labels.includes(FIRST_GAME_CARD);
  await waitFor(page, "the next bullet", ready);
  const first = await aimingGuide(page, "phone-aiming-guide");
  for (let shot = 0; shot < 10; ++shot) {
    const d = await waitFor(page, "the next bullet", ready);
    if (d.currentBullet[0] !== first) {
      await aimingGuide(page, "phone-aiming-guide-2");
      return;
    }
    await tap(page, 240, 700);
    await sleep(400);
  }
}

async function dangerCountdown(page) {
  for (let shot = 0; shot < 40; ++shot) {
    const d = await waitFor(page, "a bullet or the countdown", (s) => s.bulletReady || s.countdownRunning, 20000);
    if (d.countdownRunning) {
      await sleep(1200);
      await shoot(page, "phone-danger");
      return;
    }
    await tap(page, 240, 700);
    await sleep(400);
  }
  throw new Error("no danger countdown after 40 straight-up shots");
}

// Down twice reaches the level grid, right walks along it: the third tile
// is open in a first game, the fourth locked.
async function highlightRing(page, url) {
  await openTitle(page, url);
  await tap(page, 240, 505);
  await waitForMenu(page, 1);
  await tap(page, 268, 443);
  await waitFor(page, "the level select", settled("LevelSelectScene"), 30000);
  await sleep(500);
  for (const key of ["ArrowDown", "ArrowDown", "ArrowRight", "ArrowRight"]) {
    await page.keyboard.press(key);
    await sleep(150);
  }
  await sleep(300);
  await shoot(page, "phone-highlight-open-tile");
  await page.keyboard.press("ArrowRight");
  await sleep(450);
  await shoot(page, "phone-highlight-locked-tile");
}

async function main() {
  const server = await serveSite(siteDir);
  const browser = await launchBrowser();
  try {
    const page = await browser.newPage();
    await page.setViewport({ ...SCREEN, deviceScaleFactor: 2, isMobile: true, hasTouch: true });
    const url = `${server.url}/index.html?seed=5`;
    await openTitle(page, url);
    await startEndlessEasy(page);
    await startSequenceAndHintCard(page);
    await aimingGuides(page);
    await dangerCountdown(page);
    await highlightRing(page, url);
    const last = await dump(page);
    console.log(`last scene ${last.scene}`);
  } finally {
    await browser.close();
    server.process.kill("SIGTERM");
  }
}

main().catch((error) => {
  console.error(error.message);
  process.exit(1);
});
