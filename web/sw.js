// Keeps the whole game in the browser's cache, so that after a first visit it starts without a
// network. The cache is named after the build: a new build is fetched whole, then the old one goes.
"use strict";

const CACHE = "leapway-@BUILD_ID@";
const FILES = ["./", "index.html", "leapway-page.js", "leapway.js", "leapway.wasm", "leapway.data",
               "manifest.webmanifest", "icons/icon-192.png", "icons/icon-512.png"];

self.addEventListener("install", (event) => {
  event.waitUntil(caches.open(CACHE).then((cache) => cache.addAll(FILES)).then(() => self.skipWaiting()));
});

self.addEventListener("activate", (event) => {
  event.waitUntil(caches.keys()
    .then((names) => Promise.all(names.filter((name) => name.startsWith("leapway-") && name !== CACHE)
                                      .map((name) => caches.delete(name))))
    .then(() => self.clients.claim()));
});

// The game's own files come from the cache; anything else (the backend) goes to the network as usual.
self.addEventListener("fetch", (event) => {
  const request = event.request;
  if (request.method !== "GET" || new URL(request.url).origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then((cache) =>
    cache.match(request, {ignoreSearch: request.mode === "navigate"}).then((hit) => hit || fetch(request))));
});
