// Watches a proved run on the score server's pages in Debian's chromium:
// the world page's watch link opens the watch page, which plays the run at
// 4x to its end; then the seek bar takes it to near its end, played again
// from the start without being shown. Both times the page must end at the
// native checker's score and digest, every state check passed. Last, the
// same run with its last state check changed must be said not to play.
// Writes screenshots and prints the figures as JSON.
//   node watch_page.js OUT_DIR BASE_URL VERIFY_JSON
"use strict";
const fs = require("fs");
const path = require("path");
const chromium = require("./chromium");

const [outDir, base, verifyFile] = process.argv.slice(2);
if (!base || !verifyFile || !outDir) {
    console.error("usage: node watch_page.js OUT_DIR BASE_URL VERIFY_JSON");
    process.exit(2);
}
const native = JSON.parse(fs.readFileSync(verifyFile, "utf8"));

async function waitForEnd(page, seconds) {
    await page.waitForFunction(() => ["whole", "trouble"].includes(document.documentElement.dataset.watch),
                               { timeout: seconds * 1000, polling: 200 });
    return page.evaluate(() => window.gwWatchResult);
}

// CRC-32 (IEEE, as zlib) of bytes.
function crc32(bytes) {
    let crc = 0xffffffff;
    for (const b of bytes) {
        crc ^= b;
        for (let k = 0; k < 8; ++k) crc = (crc >>> 1) ^ (0xedb88320 & -(crc & 1));
    }
    return (crc ^ 0xffffffff) >>> 0;
}

// The run with one bit of its last state check turned: the end (22 bytes:
// end, type, last level, score, digest, CRC) follows the checks of 16 bytes.
function withLastCheckChanged(run) {
    const bytes = Buffer.from(run);
    bytes[bytes.length - 22 - 16] ^= 1;
    bytes.writeUInt32LE(crc32(bytes.subarray(0, bytes.length - 4)), bytes.length - 4);
    return bytes;
}

const pause = (ms) => new Promise((r) => setTimeout(r, ms));

function sameAsNative(result, what) {
    if (!result.whole) throw new Error(what + ": the page says the run does not play: " + result.trouble);
    if (result.score !== native.score || result.digest !== native.digest)
        throw new Error(what + ": the page ended at score " + result.score + ", digest " + result.digest +
                        "; the checker at " + native.score + ", " + native.digest);
}

(async () => {
    fs.mkdirSync(outDir, { recursive: true });
    const browser = await chromium.launch();
    const log = [];
    let page = null;
    try {
        page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        page.on("console", (m) => log.push(m.type() + ": " + m.text()));
        page.on("pageerror", (e) => log.push("page error: " + e.message));
        await page.goto(base + "/cgi/version.pl?prg=Gravewake&show&type=0", { waitUntil: "load" });
        const link = await page.$('a[href^="/game/watch.html?id="]');
        if (!link) throw new Error("the world page has no link to the watch page");
        const started = Date.now();
        await Promise.all([page.waitForNavigation({ waitUntil: "load" }), link.click()]);
        const download = await page.$eval("#download", (a) => a.getAttribute("href"));
        if (!/^\/cgi\/version\.pl\?watch&prg=Gravewake&id=\d+$/.test(download))
            throw new Error("the run file link is " + download);
        await page.waitForFunction(() => !document.getElementById("play").disabled, { timeout: 60000 });
        // The run's frames a second of the page's clock, at 1x, paused and at 4x.
        const rate = async (seconds) => {
            const frameNow = () => page.$eval("#seek", (s) => Number(s.value));
            const [f0, t0] = [await frameNow(), Date.now()];
            await pause(seconds * 1000);
            return ((await frameNow()) - f0) / ((Date.now() - t0) / 1000);
        };
        const speeds = { normal: await rate(2) };
        await page.click("#play");
        await pause(200);
        speeds.paused = await rate(1);
        await page.click("#play");
        await page.click("#speed4");
        await pause(200);
        speeds.fast = await rate(2);
        if (speeds.paused !== 0) throw new Error("the run goes on while paused: " + JSON.stringify(speeds));
        if (!(speeds.fast > speeds.normal)) throw new Error("4x is no faster: " + JSON.stringify(speeds));
        await page.waitForFunction(() => Number(document.getElementById("seek").value) > 600,
                                   { timeout: 60000, polling: 100 });
        await page.screenshot({ path: path.join(outDir, "watch-playing.png") });
        const first = await waitForEnd(page, 120);
        const playedSeconds = (Date.now() - started) / 1000;
        sameAsNative(first, "played through");
        await page.screenshot({ path: path.join(outDir, "watch-end.png") });

        // Near the end through the seek bar: a fresh game played fast to there.
        const frames = Number(await page.$eval("#seek", (s) => s.max));
        const seekStart = Date.now();
        await page.$eval("#seek", (s, to) => {
            s.value = String(to);
            s.dispatchEvent(new Event("change"));
        }, frames - 100);
        await page.waitForFunction(() => document.documentElement.dataset.watch === "playing", { timeout: 5000 });
        const second = await waitForEnd(page, 120);
        const seekSeconds = (Date.now() - seekStart) / 1000;
        sameAsNative(second, "after a seek");
        await page.screenshot({ path: path.join(outDir, "watch-after-seek.png") });

        // The same run, but its last state check no longer the game's.
        const run = Buffer.from(await (await fetch(base + download)).arrayBuffer());
        const forged = withLastCheckChanged(run);
        await page.setRequestInterception(true);
        page.on("request", (request) => {
            if (request.url().includes("version.pl?watch"))
                request.respond({ status: 200, contentType: "application/x-gravewake-run", body: forged });
            else request.continue();
        });
        await page.reload({ waitUntil: "load" });
        await page.waitForFunction(() => !document.getElementById("play").disabled, { timeout: 60000 });
        await page.click("#speed4");
        const third = await waitForEnd(page, 120);
        const said = await page.$eval("#status", (s) => s.textContent);
        await page.screenshot({ path: path.join(outDir, "watch-desync.png") });
        const lastCheck = Math.floor(frames / 150) * 150;
        if (third.whole || !said.includes("does not play as recorded") ||
            !said.includes("frame " + lastCheck + ": the game parted from the run"))
            throw new Error("a changed state check is not said plainly: " + said);
        console.log(JSON.stringify({ score: first.score, digest: first.digest, frames: frames,
                                     playedSeconds: playedSeconds, seekSeconds: seekSeconds,
                                     framesPerSecond: speeds, desync: said }));
    } catch (e) {
        // What the page showed when it went wrong.
        if (page) {
            await page.screenshot({ path: path.join(outDir, "watch-failed.png") }).catch(() => {});
            const said = await page.$eval("#status", (s) => s.textContent).catch(() => "");
            e.message += " (the page says: " + said + ")";
        }
        throw e;
    } finally {
        if (log.length) fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");
        await browser.close();
    }
})().catch((e) => {
    console.error(e.message);
    process.exit(1);
});
