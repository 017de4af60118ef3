// What a page makes the browser download, compressed as gzip -9 would send
// it: every response the play page gets from the score server (served from
// 127.0.0.1) until its main menu, and every file of the watch page's set
// (its page, script, style and the same program and data).
//   node bench/web/download_size.js SERVER SITE_DIR
// Goal: at most 10 MB (10,000,000 bytes) compressed for a page.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const chromium = require("../../tests/web/chromium");
const scores = require("./score_server");

const [server, site] = process.argv.slice(2);
const goalBytes = 10e6;
if (!server || !site) {
    console.error("usage: node download_size.js SERVER SITE_DIR");
    process.exit(2);
}

const gzipped = (file) => execFileSync("gzip", ["-9c", file], { maxBuffer: 1 << 30 }).length;

// The site's files a page names (its scripts and styles), and what the
// program names (its .wasm and .data), found in the built files.
function filesOf(page) {
    const named = (file) => [...fs.readFileSync(path.join(site, file), "utf8")
        .matchAll(/["']([A-Za-z0-9_-]+\.[0-9a-f]{16}\.[a-z]+)["']/g)].map((m) => m[1]);
    const files = new Set([page]);
    for (const f of named(page)) {
        files.add(f);
        if (f.endsWith(".js")) for (const g of named(f)) files.add(g);
    }
    return [...files];
}

function sizes(files) {
    let raw = 0, gz = 0;
    const each = {};
    for (const f of files) {
        const file = path.join(site, f);
        const r = fs.statSync(file).size, g = gzipped(file);
        raw += r;
        gz += g;
        each[f] = { bytes: r, gzip9: g };
    }
    return { raw, gz, each };
}

async function loadedByPlayPage() {
    const { base, stop } = await scores.start(server, site);
    const browser = await chromium.launch();
    const names = new Set();
    try {
        const page = await browser.newPage();
        page.on("response", (r) => {
            const u = new URL(r.url());
            if (u.pathname.startsWith("/game/") && r.status() === 200) names.add(u.pathname.slice(6));
        });
        await page.goto(`${base}/play.html`, { waitUntil: "load", timeout: 90000 });
        await page.waitForFunction(() => document.documentElement.dataset.state === "gsMainMenu",
                                   { timeout: 60000, polling: 100 });
    } finally {
        await browser.close();
        stop();
    }
    return [...names];
}

async function main() {
    const play = sizes(await loadedByPlayPage());
    const watch = sizes(filesOf("watch.html"));
    const report = (name, s) => {
        console.log(`${name}: ${Object.keys(s.each).length} files, ${s.raw} bytes, ${s.gz} bytes gzip -9 ` +
                    `(${(s.gz / goalBytes).toFixed(2)} of the goal)`);
        for (const [f, v] of Object.entries(s.each)) console.log(`  ${f}: ${v.bytes} -> ${v.gzip9}`);
    };
    report("play page, as loaded to its main menu", play);
    report("watch page, its files", watch);
    const most = Math.max(play.gz, watch.gz);
    console.log(JSON.stringify({ playGzip9: play.gz, playBytes: play.raw, watchGzip9: watch.gz,
                                 watchBytes: watch.raw, goalBytes, ratio: +(most / goalBytes).toFixed(2) }));
    console.log(most <= goalBytes ? "PASS" : `MISSED: ${most} bytes compressed`);
}

main().catch((e) => {
    console.error(e.message);
    process.exit(1);
});
