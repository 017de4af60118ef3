// The play page's first main-menu frame after load, in Debian's chromium
// (WebGL through SwiftShader) served by the score server from 127.0.0.1:
// from the start of navigation to the first frame the game draws at its
// main menu, in a browser of its own each run (a fresh profile: nothing
// cached, nothing stored), one unmeasured run first. The game's loading
// screen holds for one second before its menus, as on the desktop; the
// figure is given whole and less the hold, as bench/startup/first_menu.sh
// gives the desktop's.
// A player opens the page in a browser that is already running. A browser
// just launched keeps both cores busy for about a second with its own
// start, which delayed the page's first requests by 0.6 to 1.4 s in about
// half the runs; so each browser first loads another page of the server
// (nothing of the game) and settles for 3 s. The same runs in a browser
// just launched are given too, as "just launched".
//   node bench/web/first_menu.js SERVER SITE_DIR [RUNS]
// Goal: at most 3 s whole.
"use strict";
const chromium = require("../../tests/web/chromium");
const scores = require("./score_server");

const [server, site, runsArg] = process.argv.slice(2);
const runs = Number(runsArg || 9);
const holdMs = 1000;
const goalMs = 3000;
if (!server || !site) {
    console.error("usage: node first_menu.js SERVER SITE_DIR [RUNS]");
    process.exit(2);
}

const pause = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

async function once(url, settled) {
    const browser = await chromium.launch();
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        if (settled) {
            await page.goto(new URL("not-the-game", url).href, { timeout: 90000 });
            await pause(3000);
        }
        // Written by the page itself at the frame the state first shows.
        await page.evaluateOnNewDocument(() => {
            new MutationObserver(() => {
                if (document.documentElement.dataset.state === "gsMainMenu" && window.gwMenuAt === undefined)
                    window.gwMenuAt = performance.now();
            }).observe(document, { attributes: true, subtree: true, attributeFilter: ["data-state"] });
        });
        await page.goto(url, { waitUntil: "load", timeout: 90000 });
        await page.waitForFunction(() => window.gwMenuAt !== undefined, { timeout: 60000, polling: 50 });
        return await page.evaluate(() => window.gwMenuAt);
    } finally {
        await browser.close();
        // Whatever the browser still does as it ends is not the next run's.
        await pause(2000);
    }
}

async function series(url, settled, label) {
    const times = [];
    for (let run = 0; run <= runs; ++run) {
        const ms = await once(url, settled);
        if (run === 0) continue;
        times.push(ms);
        console.log(`${label} run ${run}: ${ms.toFixed(0)} ms (${(ms - holdMs).toFixed(0)} ms less the hold)`);
    }
    const median = scores.median(times);
    return { medianMs: Math.round(median), leastMs: Math.round(Math.min(...times)),
             mostMs: Math.round(Math.max(...times)), lessHoldMs: Math.round(median - holdMs) };
}

async function main() {
    const { base, stop } = await scores.start(server, site);
    let settled, launched;
    try {
        settled = await series(`${base}/play.html`, true, "settled");
        launched = await series(`${base}/play.html`, false, "just launched");
    } finally {
        stop();
    }
    console.log(JSON.stringify({ runs, ...settled, justLaunched: launched, goalMs,
                                 ratio: +(settled.medianMs / goalMs).toFixed(2) }));
    console.log(settled.medianMs <= goalMs ? "PASS" : `MISSED: the first menu frame after ${settled.medianMs} ms`);
}

main().catch((e) => {
    console.error(e.message);
    process.exit(1);
});
