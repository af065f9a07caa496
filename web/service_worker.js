// The page's service worker (sw.js), for play without a network. The page
// itself keeps each build's files, once all of them have arrived whole, in a
// cache of that build's name, and names the newest whole build "current";
// this worker only answers from those caches.
//
// The page is asked of the network first, so that a new build runs at the
// first visit after it is served; without a network the current build's page
// comes from the cache, and every file it asks for carries its build's name
// (?b=...), so it only ever gets files of that same build.
"use strict";
const worker_build = "@BUILD@";  // a new build is a new worker, which takes over at once
const PAGES = "scroll-runner-pages";

self.addEventListener("install", function () { self.skipWaiting(); });
self.addEventListener("activate", function (event) { event.waitUntil(self.clients.claim()); });

function buildOf(html) {
  const found = /data-build="([0-9a-f]+)"/.exec(html);
  return found ? found[1] : null;
}

async function keptPage() {
  const pages = await caches.open(PAGES);
  const current = await pages.match("current");
  if (!current) return null;
  return pages.match("page?b=" + (await current.text()));
}

async function page(request) {
  let response;
  try {
    response = await fetch(request, { cache: "no-cache" });
  } catch (error) {
    const kept = await keptPage();
    if (kept) return kept;
    throw error;
  }
  if (response.ok) {
    // Kept under its build's name; it becomes the page offline once the
    // page has all of its build's files.
    const build = buildOf(await response.clone().text());
    if (build) {
      const pages = await caches.open(PAGES);
      await pages.put("page?b=" + build, response.clone());
    }
  }
  return response;
}

self.addEventListener("fetch", function (event) {
  const request = event.request;
  if (request.method !== "GET") return;
  if (request.mode === "navigate") {
    event.respondWith(page(request));
    return;
  }
  if (!new URL(request.url).searchParams.has("b")) return;
  event.respondWith(caches.match(request, { ignoreVary: true }).then(function (kept) {
    return kept || fetch(request);
  }));
});
