// The frame in Chromium against the native software frame on the same draw
// list: the native frame bench (build/release/bench/frame/frame_bench, the
// engine on SDL's software renderer, FrameRatio's engine side) and the
// same frames of play (type 3, levels 1 and 30, the native bench's frame
// and seed) drawn by the engine's WebGL device in Debian's chromium
// (SwiftShader: on the processor, as the native one). The page's draw list
// must have the native list's fingerprint before anything counts.
//   node bench/web/frame_ratio.js SERVER NATIVE_FRAME_BENCH WEB_BENCH_DIR [FRAMES]
// Goal: web / native at most 2.
"use strict";
const { execFileSync } = require("child_process");
const fs = require("fs");
const path = require("path");
const chromium = require("../../tests/web/chromium");
const scores = require("./score_server");

const [server, nativeBench, webBench, framesArg] = process.argv.slice(2);
const frames = Number(framesArg || 300);
const goal = 2;
if (!server || !nativeBench || !webBench) {
    console.error("usage: node frame_ratio.js SERVER NATIVE_FRAME_BENCH WEB_BENCH_DIR [FRAMES]");
    process.exit(2);
}

// What the native bench's generated frames were made from: frame and fingerprint.
function nativeFrames() {
    const generated = path.join(path.dirname(nativeBench), "generated");
    return [1, 30].map((level) => {
        const text = fs.readFileSync(path.join(generated, `frame_level${level}.cpp`), "utf8");
        const m = /GeneratedFrame kFrameLevel\d+\{"[^"]*", (\d+), (\d+), (\d+)u, (\d+), (\d+)u, (\d+),/.exec(text);
        if (!m) throw new Error(`cannot read the frame of level ${level}`);
        return { type: +m[1], level: +m[2], seed: m[3], frame: +m[4], fingerprint: m[5], quads: +m[6] };
    });
}

function nativeMillis() {
    const out = execFileSync(nativeBench, ["--benchmark_filter=FrameRatio", "--benchmark_format=json"],
                             { maxBuffer: 1 << 26 }).toString();
    const json = JSON.parse(out.slice(out.indexOf("{")));
    const byLevel = {};
    for (const b of json.benchmarks) byLevel[b.name.match(/level(\d+)/)[1]] = b.engine_ms;
    return byLevel;
}

async function webMillis(wanted) {
    const { base, stop } = await scores.start(server, webBench);
    const browser = await chromium.launch();
    const results = [];
    try {
        for (const f of wanted) {
            const page = await browser.newPage();
            await page.setViewport({ width: 1024, height: 768 });
            await page.goto(`${base}/frame_bench.html?level=${f.level}&frame=${f.frame}&count=${frames}`,
                            { waitUntil: "load", timeout: 90000 });
            await page.waitForFunction(() => window.gwLines.some((l) => l.startsWith("{")),
                                       { timeout: 300000, polling: 200 });
            const line = await page.evaluate(() => window.gwLines.find((l) => l.startsWith("{")));
            const r = JSON.parse(line);
            if (r.error) throw new Error(`level ${f.level}: ${r.error}`);
            if (r.fingerprint !== f.fingerprint)
                throw new Error(`level ${f.level}: the page drew another list (${r.fingerprint}, native ${f.fingerprint})`);
            results.push(r);
            await page.close();
        }
    } finally {
        await browser.close();
        stop();
    }
    return results;
}

async function main() {
    const wanted = nativeFrames();
    const web = await webMillis(wanted);
    const native = nativeMillis();
    let worst = 0;
    const rows = web.map((w) => {
        const n = native[w.level];
        const ratio = w.median_ms / n;
        worst = Math.max(worst, ratio);
        return { level: w.level, frame: w.frame, quads: w.quads, webMs: w.median_ms, webLeastMs: w.least_ms, webReadOnlyMs: w.read_only_ms,
                 nativeMs: +n.toFixed(3), ratio: +ratio.toFixed(2) };
    });
    for (const r of rows)
        console.log(`level ${r.level}, frame ${r.frame}, ${r.quads} quads: web ${r.webMs.toFixed(2)} ms ` +
                    `(least ${r.webLeastMs.toFixed(2)}; the wait for the GPU alone ${r.webReadOnlyMs.toFixed(2)}), native ${r.nativeMs} ms: ${r.ratio}x`);
    console.log(JSON.stringify({ frames, rows, goal }));
    console.log(worst <= goal ? "PASS" : `MISSED: the web frame is ${worst.toFixed(2)}x the native one`);
}

main().catch((e) => {
    console.error(e.message);
    process.exit(1);
});
