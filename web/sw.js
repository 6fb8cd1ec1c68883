// The page's service worker: keeps every file of one version of the site
// (web/site.py fills in the version and its files), so that the game plays
// with no network. The page itself (a navigation) comes from the network
// while there is one, so a new version is taken on the next load; its
// files carry the hash of their bytes in their names and come from the keep
// first. A new worker takes over at once and drops the older versions.
"use strict";

const SITE = /*SITE*/null;
const KEEP = "marblewick-" + SITE.version;

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(KEEP).then((keep) => keep.addAll(SITE.files)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("marblewick-") && name !== KEEP)
      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

async function page(request) {
  try {
    return await fetch(request);
  } catch (offline) {
    const kept = await caches.match("index.html", { cacheName: KEEP });
    if (kept) return kept;
    throw offline;
  }
}

async function file(request) {
  const kept = await caches.match(request, { cacheName: KEEP, ignoreSearch: true });
  return kept || fetch(request);
}

self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(request.mode === "navigate" ? page(request) : file(request));
});
