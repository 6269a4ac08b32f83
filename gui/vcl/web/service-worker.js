// SPDX-FileCopyrightText: 2026 E. Zins
// SPDX-License-Identifier: MIT
//
// Rendite's service worker: the site from a cache of its own, first, so that
// it opens without a connection once it has been visited. site.py fills in
// the site's files with their SHA-256 and the release, the hash of them all:
// each release is a new worker (browsers compare its bytes on a visit) with
// a cache of its own.
"use strict";

const RELEASE = "@RELEASE@";
const FILES = @FILES@;
// Several copies of the site may share an origin (in folders of their own):
// each keeps to the caches of its scope.
const PREFIX = "rendite " + self.registration.scope + " ";
const CACHE = PREFIX + RELEASE;

function hex(buffer) {
  return Array.from(new Uint8Array(buffer), b => b.toString(16).padStart(2, "0")).join("");
}

// Every file of this release, checked against its digest: a server caught
// halfway through an update (a new page, the old worker) fails the install,
// and the release before stays until the next visit tries again. Kept as a
// response of the worker's own: one the server reached by a redirect (a
// host's index.html sent to the folder) cannot answer a navigation.
async function fill() {
  const cache = await caches.open(CACHE);
  for (const [name, digest] of Object.entries(FILES)) {
    const response = await fetch(new Request(name, {cache: "no-cache"}));
    if (!response.ok) throw new Error(name + ": " + response.status);
    const body = await response.arrayBuffer();
    if (hex(await crypto.subtle.digest("SHA-256", body)) !== digest)
      throw new Error(name + " is not of release " + RELEASE);
    const type = response.headers.get("Content-Type");
    await cache.put(name, new Response(body, type ? {headers: {"Content-Type": type}} : {}));
  }
}

self.addEventListener("install", event => {
  // Active at once: a page open now has everything it needs already (it
  // fetches nothing once loaded), the next visit opens the new release.
  event.waitUntil(fill().then(() => self.skipWaiting(),
                              error => caches.delete(CACHE).then(() => { throw error; })));
});

// The releases before, gone once this one is active.
self.addEventListener("activate", event => {
  event.waitUntil(caches.keys().then(keys =>
    Promise.all(keys.filter(key => key.startsWith(PREFIX) && key !== CACHE).map(key => caches.delete(key)))));
});

// The site's own files from the cache (the folder itself is its page), and
// the network only where the cache has lost one; anything else as if there
// were no worker.
self.addEventListener("fetch", event => {
  const request = event.request;
  const url = new URL(request.url);
  const scope = new URL(self.registration.scope);
  if (request.method !== "GET" || url.origin !== scope.origin || !url.pathname.startsWith(scope.pathname))
    return;
  const name = url.pathname.slice(scope.pathname.length) || "index.html";
  if (!Object.hasOwn(FILES, name))
    return;
  event.respondWith(caches.open(CACHE).then(cache => cache.match(name)).then(cached => cached || fetch(request)));
});
