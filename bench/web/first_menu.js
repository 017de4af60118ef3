// The play page's first main-menu frame after load, in Debian's chromium
// (WebGL through SwiftShader) served by the score server from 127.0.0.1:
// from the start of navigation to the first frame the game draws at its
// main menu, in a browser of its own each run (a fresh profile: nothing
// cached, nothing stored), one unmeasured run first. The game's loading screen holds for
// one second before its menus, as on the desktop; the figure is given whole
// and less the hold, as bench/startup/first_menu.sh gives the desktop's.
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

async function once(url) {
    const browser = await chromium.launch();
    try {
        const page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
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
    }
}

async function main() {
    const { base, stop } = await scores.start(server, site);
    const times = [];
    try {
        for (let run = 0; run <= runs; ++run) {
            const ms = await once(`${base}/play.html`);
            if (run === 0) continue;
            times.push(ms);
            console.log(`run ${run}: ${ms.toFixed(0)} ms (${(ms - holdMs).toFixed(0)} ms less the hold)`);
        }
    } finally {
        stop();
    }
    const median = scores.median(times);
    console.log(JSON.stringify({ runs, medianMs: Math.round(median), leastMs: Math.round(Math.min(...times)),
                                 mostMs: Math.round(Math.max(...times)), lessHoldMs: Math.round(median - holdMs),
                                 goalMs, ratio: +(median / goalMs).toFixed(2) }));
    console.log(median <= goalMs ? "PASS" : `MISSED: the first menu frame after ${Math.round(median)} ms`);
}

main().catch((e) => {
    console.error(e.message);
    process.exit(1);
});
