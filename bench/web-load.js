// The page's load on a slow phone network, measured in Debian's headless
// chromium through puppeteer-core: the site served by web/serve.py, the page
// at a phone's 390 x 844, and Chrome's network emulation of 1.6 Mbit/s down,
// 0.75 Mbit/s up and 150 ms round trip. Prints, as a Markdown table:
//   - the loading screen's first paint (first contentful paint), cold;
//   - the title on screen (the title scene settled) cold: a fresh profile,
//     the cache disabled;
//   - the bytes on the wire until then (encodedDataLength of every response),
//     and file by file in the first run;
//   - the title on screen warm: the next visit, the service worker's copy;
//   - the longest task on the main thread until the title, cold (a task of
//     50 ms or more is a "long task": the page cannot answer a tap during it);
//   - frames per second at a device-pixel ratio of 3 (animation frames the
//     browser drew over 5 s of an endless game, the network not emulated),
//     beside the same at a ratio of 1 in the same run (the canvas 4 times
//     smaller: what the machine gives when filling pixels costs little), the
//     main thread's busy share during the count at 3, and the machine's load
//     average then (the canvas is drawn by SwiftShader on the CPU, so the
//     figure follows the free cores).
// Each load runs MW_WEB_RUNS times (default 3); the table gives the median
// and the range.
//
// Usage: node bench/web-load.js SITE_DIR
"use strict";

const os = require("os");
const path = require("path");
const { sleep, serveSite, launchBrowser, dump } = require("../tests/web/page-driver");

const siteDir = process.argv[2];
if (!siteDir) {
  console.error("usage: node bench/web-load.js SITE_DIR");
  process.exit(2);
}
const RUNS = Number(process.env.MW_WEB_RUNS || 3);
const PHONE = { width: 390, height: 844, deviceScaleFactor: 2, isMobile: true, hasTouch: true };
const SLOW = { offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 0.75e6 / 8 };

// Polls the dump until the condition holds; a read that fails while the page
// navigates counts as not yet.
async function waitFor(page, what, condition, limitMs = 120000) {
  const started = Date.now();
  for (;;) {
    const d = await dump(page).catch(() => null);
    if (d && condition(d)) return d;
    if (Date.now() - started > limitMs) throw new Error(`${what}: not within ${limitMs} ms`);
    await sleep(20);
  }
}

const titleSettled = (d) => d.scene === "TitleScene" && !d.transition;

// One visit of the page under the slow network: its times (ms since the
// navigation began) and the bytes it took until the title.
async function visit(context, url, { cold }) {
  const page = await context.newPage();
  await page.setViewport(PHONE);
  const client = await page.target().createCDPSession();
  await client.send("Network.enable");
  await client.send("Network.emulateNetworkConditions", SLOW);
  if (cold) await client.send("Network.setCacheDisabled", { cacheDisabled: true });
  let bytes = 0;
  const urls = {};
  const files = {};
  client.on("Network.requestWillBeSent", (event) => { urls[event.requestId] = event.request.url; });
  client.on("Network.loadingFinished", (event) => {
    bytes += event.encodedDataLength;
    const name = path.basename(new URL(urls[event.requestId] || "http://unknown/").pathname) || "/";
    files[name] = (files[name] || 0) + event.encodedDataLength;
  });
  await page.evaluateOnNewDocument(() => {
    window.longTasks = [];
    new PerformanceObserver((list) => list.getEntries().forEach((task) => window.longTasks.push(task.duration)))
      .observe({ type: "longtask", buffered: true });
  });
  await page.goto(url, { waitUntil: "domcontentloaded" });
  await waitFor(page, "the title", titleSettled);
  const times = await page.evaluate(() => ({
    title: performance.now(),
    paint: (performance.getEntriesByName("first-contentful-paint")[0] || { startTime: NaN }).startTime,
    longest: Math.max(0, ...window.longTasks),
  }));
  return { page, times, bytes, files: { ...files } };
}

// Animation frames per second over 5 s of an endless game on a screen of
// `ratio` device pixels per CSS pixel, and the main thread's busy share then.
async function framesAtRatio(context, url, ratio) {
  const page = await context.newPage();
  await page.setViewport({ ...PHONE, deviceScaleFactor: ratio });
  const client = await page.target().createCDPSession();
  await client.send("Performance.enable");
  const busySeconds = async () =>
    (await client.send("Performance.getMetrics")).metrics.find((m) => m.name === "TaskDuration").value;
  await page.goto(url);
  await waitFor(page, "the title", titleSettled);
  const at = (x, y) => {
    const scale = PHONE.width / 480;
    return { x: x * scale, y: (PHONE.height - 800 * scale) / 2 + (800 - y) * scale };
  };
  const click = async (x, y) => { const p = at(x, y); await page.mouse.click(p.x, p.y); await sleep(900); };
  await click(240, 505); // play
  await click(268, 530); // endless
  await click(274, 497); // easy
  await waitFor(page, "an endless game", (d) => d.scene === "ClassicModeScene" && !d.transition && d.started);
  const busyBefore = await busySeconds();
  const fps = await page.evaluate(() => new Promise((resolve) => {
    let frames = 0;
    const started = performance.now();
    const count = (now) => {
      frames += 1;
      if (now - started < 5000) requestAnimationFrame(count);
      else resolve(frames / ((now - started) / 1000));
    };
    requestAnimationFrame(count);
  }));
  const busy = (await busySeconds() - busyBefore) / 5;
  const canvas = await page.evaluate(() => {
    const c = document.getElementById("canvas");
    return { pixels: `${c.width} x ${c.height}`, ratio: c.width / c.clientWidth };
  });
  await page.close();
  return { fps, busy, canvas };
}

function summary(values, unit, digits = 1) {
  const sorted = [...values].sort((a, b) => a - b);
  const median = sorted[Math.floor(sorted.length / 2)];
  const range = sorted.length > 1 ? ` (${sorted[0].toFixed(digits)} to ${sorted[sorted.length - 1].toFixed(digits)})` : "";
  return `${median.toFixed(digits)}${unit}${range}`;
}

async function main() {
  const site = await serveSite(siteDir);
  const browser = await launchBrowser();
  const url = `${site.url}/index.html?seed=5`;
  const figures = { paint: [], cold: [], warm: [], bytes: [], longest: [], fps: [], fps1: [], busy: [], load: [] };
  let canvas = null;
  let firstFiles = null;
  try {
    for (let run = 0; run < RUNS; ++run) {
      const context = await browser.createBrowserContext();
      const first = await visit(context, url, { cold: true });
      figures.paint.push(first.times.paint / 1000);
      figures.cold.push(first.times.title / 1000);
      figures.bytes.push(first.bytes / 1e6);
      firstFiles = firstFiles || first.files;
      figures.longest.push(first.times.longest);
      await first.page.evaluate(() => navigator.serviceWorker.ready);
      await sleep(1000);
      await first.page.close();
      const again = await visit(context, url, { cold: false });
      figures.warm.push(again.times.title / 1000);
      await again.page.close();
      const drawn = await framesAtRatio(context, url, 3);
      figures.load.push(os.loadavg()[0]);
      figures.fps.push(drawn.fps);
      figures.busy.push(100 * drawn.busy);
      canvas = drawn.canvas;
      figures.fps1.push((await framesAtRatio(context, url, 1)).fps);
      await context.close();
    }
  } finally {
    await browser.close();
    site.process.kill("SIGTERM");
  }
  console.log("| figure | value | aim |");
  console.log("|---|---|---|");
  console.log(`| loading screen's first paint, cold | ${summary(figures.paint, " s", 2)} | 1 s |`);
  console.log(`| title on screen, cold | ${summary(figures.cold, " s")} | 20 s |`);
  console.log(`| title on screen, warm | ${summary(figures.warm, " s", 2)} | 2 s |`);
  console.log(`| bytes on the wire to the title, cold | ${summary(figures.bytes, " MB", 2)} | 3.5 MB |`);
  console.log(`| longest main-thread task to the title, cold | ${summary(figures.longest, " ms", 0)} | short |`);
  console.log(`| frames per second at a device-pixel ratio of 3 | ${summary(figures.fps, "", 0)} | 60 |`);
  console.log(`| the same at a ratio of 1, in the same runs | ${summary(figures.fps1, "", 0)} | |`);
  console.log(`| main thread busy while counting at 3 | ${summary(figures.busy, " %", 0)} | |`);
  console.log("\nbytes on the wire to the title, cold, by file (the first run):");
  for (const [name, size] of Object.entries(firstFiles).sort((a, b) => b[1] - a[1])) {
    console.log(`  ${(size / 1e6).toFixed(3)} MB ${name}`);
  }
  console.log(`\ncanvas at a device-pixel ratio of 3: ${canvas.pixels} pixels, ${canvas.ratio} per CSS pixel; ` +
              `load average (1 minute) ${summary(figures.load, "", 0)} on ${os.cpus().length} cores`);
}

main().catch((error) => {
  console.error(error);
  process.exit(1);
});
