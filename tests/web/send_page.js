// A result played in the browser, sent and proved: a real gravewake-scores
// on 127.0.0.1 serves the web build at /game/; Debian's chromium opens the
// play page from it, starts a game by keys once the attempt has come, plays
// on the real clock until the score moves (walking both ways, striking,
// throwing; another game when one scores nothing), ends it, types a name,
// and sends the result. The server must then prove it: the world page's
// rows (format=json&all) show the name as verified. Screenshots of the name
// entry, the local table and the world page; the figures as JSON.
// With --hostile, a hostile server serves the page instead: its attempt is
// too long, then a redirect; its first answer to a result never comes and
// its second is too long. The page must play on without an attempt, draw
// its frames while it sends, and say it cannot connect, sending nothing.
// Last, play.html?offline must ask it for nothing.
//   node send_page.js GAME_DIR WEB_DIR OUT_DIR [--hostile]
// GAME_DIR holds gravewake-scores, gravewake-verify and the game's data/
// and sound/ (the native build's game folder).
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");
const chromium = require("./chromium");

const hostile = process.argv.includes("--hostile");
const [gameDir, webDir, outDir] = process.argv.slice(2).filter((a) => !a.startsWith("--")).map((p) => path.resolve(p));
if (!gameDir || !webDir || !outDir) {
    console.error("usage: node send_page.js GAME_DIR WEB_DIR OUT_DIR [--hostile]");
    process.exit(2);
}
const NAME = "webplayer";
const ROUNDS = 12;  // of a second of play each

const pause = (ms) => new Promise((r) => setTimeout(r, ms));
const state = (page) => page.evaluate(() => document.documentElement.dataset.state);
const frames = (page) => page.evaluate(() => window.Module.gwFrames || 0);
const score = (page) => page.evaluate(() => window.Module.gwScore || 0);

async function waitForState(page, wanted, seconds) {
    await page.waitForFunction((s) => document.documentElement.dataset.state === s,
                               { timeout: seconds * 1000, polling: 100 }, wanted).catch(async () => {
        throw new Error(`no ${wanted} in ${seconds} s: ${await state(page)}`);
    });
}

// The game takes one press of a key a frame.
async function tap(page, key) {
    await page.keyboard.press(key);
    await pause(100);
}

// The server checks runs as another user (nobody, when it runs as root): the
// verifier's game folder must be open to it. The key stays the owner's alone.
function startServer(work) {
    fs.chmodSync(work, 0o755);
    fs.writeFileSync(path.join(work, "secret"), require("crypto").randomBytes(32), { mode: 0o600 });
    const verifier = path.join(work, "verifier");
    fs.mkdirSync(verifier);
    fs.cpSync(path.join(gameDir, "data"), path.join(verifier, "data"), { recursive: true });
    for (const file of ["settings.dat", "records.dat"]) fs.rmSync(path.join(verifier, "data", file), { force: true });
    fs.symlinkSync(path.join(gameDir, "sound"), path.join(verifier, "sound"));
    const out = fs.openSync(path.join(work, "server.out"), "w");
    const server = spawn(path.join(gameDir, "gravewake-scores"),
                         ["--listen", "127.0.0.1:0", "--db", path.join(work, "scores.db"),
                          "--secret-file", path.join(work, "secret"),
                          "--verifier", path.join(gameDir, "gravewake-verify"), "--game-dir", verifier,
                          "--web-dir", webDir],
                         { stdio: ["ignore", out, out] });
    return server;
}

async function serverAddress(work, deadline) {
    while (Date.now() < deadline) {
        const text = fs.readFileSync(path.join(work, "server.out"), "utf8");
        const m = /listening on ([0-9.:]+)/.exec(text);
        if (m) return "http://" + m[1];
        await pause(50);
    }
    throw new Error("the server did not start: " + fs.readFileSync(path.join(work, "server.out"), "utf8"));
}

// The rows of every difficulty's world page with the name, proved or not.
async function rowsNamed(base) {
    const rows = [];
    for (let type = 0; type < 3; ++type) {
        const r = await fetch(`${base}/cgi/version.pl?prg=Gravewake&show&type=${type}&format=json&all`);
        if (!r.ok) continue;
        const text = await r.text();
        if (!text.toLowerCase().includes(NAME)) continue;
        const found = JSON.parse(text);
        const list = found.scores || [];
        for (const row of list)
            if (String(row.name).toLowerCase() === NAME) rows.push(Object.assign({ type }, row));
    }
    return rows;
}

// One game from the start-game menu: Play!, walk right then left, striking,
// throwing and jumping on the real clock, then Escape and Yes. The score it
// ended at.
async function playOneGame(page, figures) {
    await tap(page, "Enter");
    await waitForState(page, "gsStartGameMenu", 10);
    // The menu asks for an attempt as it opens: a second for it to come.
    await pause(1500);
    await tap(page, "Enter");
    await waitForState(page, "gsPlaying", 60);
    await pause(3000);  // the level's light fades in
    const first = await frames(page);
    const started = Date.now();
    let walk = "ArrowRight";
    await page.keyboard.down(walk);
    for (let round = 1; round <= ROUNDS; ++round) {
        if (round === ROUNDS / 2 + 1) {
            await page.keyboard.up(walk);
            walk = "ArrowLeft";
            await page.keyboard.down(walk);
        }
        for (const key of ["ControlLeft", "Space", "ControlLeft", "ArrowUp"]) {
            await page.keyboard.press(key);
            await pause(250);
        }
    }
    await page.keyboard.up(walk);
    figures.levelFramesPerSecond = ((await frames(page)) - first) / ((Date.now() - started) / 1000);
    const points = await score(page);
    await page.screenshot({ path: path.join(outDir, "send-level.png") });
    await tap(page, "Escape");
    await waitForState(page, "gsConfirmExitToMenu", 10);
    await pause(500);
    await tap(page, "Enter");
    return points;
}

// A server that serves the page and attacks the game through the protocol;
// what it was asked, in order.
function startHostileServer() {
    const types = { ".html": "text/html", ".js": "text/javascript", ".css": "text/css",
                    ".wasm": "application/wasm", ".data": "application/octet-stream" };
    const asked = [];
    const held = [];
    let attempts = 0;
    let versions = 0;
    const server = require("http").createServer((req, res) => {
        const url = new URL(req.url, "http://localhost");
        if (url.pathname.startsWith("/game/")) {
            const name = path.basename(url.pathname);
            const file = path.join(webDir, name);
            if (!/^[A-Za-z0-9._-]+$/.test(name) || !fs.existsSync(file)) {
                res.writeHead(404).end();
                return;
            }
            res.writeHead(200, { "Content-Type": types[path.extname(name)] || "application/octet-stream" });
            fs.createReadStream(file).pipe(res);
            return;
        }
        const what = /^([a-z_]+)/.exec(url.search.slice(1));
        asked.push(what ? what[1] : url.search);
        if (what && what[1] === "attempt") {
            // Longer than any answer the game reads, then a redirect to a good one.
            if (++attempts === 1) res.writeHead(200).end("OK|" + "A".repeat(1 << 20));
            else res.writeHead(302, { Location: "/cgi/version.pl?attempt_good" }).end();
        } else if (what && what[1] === "version") {
            // No answer at all, then one far too long.
            if (++versions === 1) held.push(res);
            else res.writeHead(200).end("OK|Gravewake|1|scores|N7|" + "x".repeat(256 * 1024));
        } else {
            res.writeHead(200).end("OK");
        }
    });
    server.asked = asked;
    server.held = held;
    return new Promise((resolve) => server.listen(0, "127.0.0.1", () => resolve(server)));
}

// Empty local tables, as a first visit would have without the game's
// default rows: a result with any points earns a place. Written to the
// browser's storage, then the page is loaded again.
async function openWithEmptyTables(page, url) {
    await page.goto(url, { waitUntil: "load" });
    await waitForState(page, "gsMainMenu", 90);
    await page.evaluate(() => new Promise((done, failed) => {
        window.Module.FS.writeFile("/save/records.dat", new Uint8Array(480));
        window.Module.FS.syncfs(false, (error) => (error ? failed(error) : done()));
    }));
    await page.goto(url, { waitUntil: "load" });
    await waitForState(page, "gsMainMenu", 90);
    // Every gap of over a second between two frames, with the screen it was on.
    await page.evaluate(() => {
        const module = window.Module;
        let frames = module.gwFrames || 0;
        let last = performance.now();
        module.gwGaps = [];
        Object.defineProperty(module, "gwFrames", {
            get: () => frames,
            set: (n) => {
                const now = performance.now();
                if (now - last > 1000)
                    module.gwGaps.push({ ms: Math.round(now - last), state: document.documentElement.dataset.state, frame: n });
                last = now;
                frames = n;
            },
        });
    });
}

// The seconds the page spent in frames of over a second while playing.
const stalledSeconds = (page) => page.evaluate(
    () => window.Module.gwGaps.filter((g) => g.state === "gsPlaying").reduce((sum, g) => sum + g.ms, 0) / 1000);

// Plays games until one scores, then names the result and comes to the
// question whether to send it.
async function playToTheSendQuestion(page, figures, beforePlay = async () => {}) {
    await waitForState(page, "gsMainMenu", 90);
    await pause(3000);  // the menus fade in
    await beforePlay();
    let points = 0;
    for (let game = 1; game <= 3 && points <= 0; ++game) {
        points = await playOneGame(page, figures);
        figures.games = game;
        if (points <= 0) await waitForState(page, "gsMainMenu", 20).then(() => pause(3000));
    }
    if (points <= 0) throw new Error("three games without a point");
    figures.score = points;
    // Any points earn a place on the browser's empty local table.
    await page.waitForFunction(() => document.documentElement.dataset.state.startsWith("gsNameEntry"),
                               { timeout: 20000, polling: 100 }).catch(async () => {
        throw new Error(`no name entry after ${points} points: ${await state(page)}`);
    });
    await pause(1000);
    await page.keyboard.type(NAME, { delay: 120 });
    await pause(300);
    await page.screenshot({ path: path.join(outDir, "send-name-entry.png") });
    await tap(page, "ArrowDown");
    await tap(page, "ArrowDown");
    await tap(page, "Enter");
    await waitForState(page, "gsConfirmSendResult", 10);
    await pause(500);
    return points;
}

// Says Yes to sending; the seconds until the game has an outcome, and the
// frames it drew meanwhile.
async function send(page, figures, key) {
    const sent = Date.now();
    const framesAtSend = await frames(page);
    await tap(page, "Enter");
    await page.waitForFunction(() => ["gsRecords", "gsConnectFailed"].includes(document.documentElement.dataset.state),
                               { timeout: 60000, polling: 50 });
    const seconds = (Date.now() - sent) / 1000;
    figures[key + "Seconds"] = seconds;
    figures[key + "FramesPerSecond"] = ((await frames(page)) - framesAtSend) / seconds;
    return sent;
}

// The server's verdict on the row of the name it stored last: the rows
// (format=json&all) and why it refused the run, if it did.
async function verdict(base, work, since) {
    let rows = [];
    while (Date.now() - since < 90000) {
        rows = await rowsNamed(base);
        if (rows.some((r) => r.state === "unverified" || r.state === "checking")) {
            await pause(200);
            continue;
        }
        if (rows.length > 0) break;
        await pause(200);
    }
    const refusals = fs.readFileSync(path.join(work, "server.out"), "utf8").match(/rejected: .*/g) || [];
    return { rows, refusals };
}

// A machine busy with other work may starve the page (SwiftShader draws on
// the CPU) for seconds at a time, and the server rightly refuses a game
// whose clock stalled that long: such a game is played again, and said.
const kGames = 3;

async function provedFromThePage(page, base, work, calls, figures) {
    await openWithEmptyTables(page, base + "/game/play.html");
    let proved = null;
    let rows = [];
    figures.starved = [];
    for (let game = 1; game <= kGames && !proved; ++game) {
        if (game > 1) {
            await tap(page, "Escape");
            await waitForState(page, "gsMainMenu", 20);
            await page.evaluate(() => { window.Module.gwGaps = []; });
        }
        const points = await playToTheSendQuestion(page, figures);
        const stalled = await stalledSeconds(page);
        if (!calls.some((c) => c.what === "attempt" && c.status === 200))
            throw new Error("the page asked for no attempt: " + JSON.stringify(calls));
        const sent = await send(page, figures, "send");
        if ((await state(page)) !== "gsRecords") throw new Error("the page could not send the result");
        await pause(1500);
        await page.screenshot({ path: path.join(outDir, "send-records.png") });
        const answer = await verdict(base, work, sent);
        rows = answer.rows;
        figures.provedSeconds = (Date.now() - sent) / 1000;
        proved = rows.find((r) => r.verified === true && r.score === points) || null;
        if (proved) break;
        const reason = answer.refusals[answer.refusals.length - 1] || "no verdict";
        if (!/clock stalled/.test(reason) || stalled < 1)
            throw new Error(`the world server did not prove the page's result (${reason}): ` + JSON.stringify(rows));
        figures.starved.push({ stalledSeconds: stalled, reason });
        console.error(`game refused as the page was starved for ${stalled} s (${reason}): playing again`);
    }
    figures.rows = rows;
    if (!proved) throw new Error(`${kGames} games refused: ` + JSON.stringify(figures.starved));
    for (const stamp of ["attempt_start", "attempt_end", "hs", "run"])
        if (!calls.some((c) => c.what === stamp && c.status === 200))
            throw new Error(`no ${stamp} went from the page: ${calls.map((c) => c.what)}`);

    const world = await page.browser().newPage();
    await world.setViewport({ width: 1024, height: 768 });
    await world.goto(`${base}/cgi/version.pl?prg=Gravewake&show&type=${proved.type}&all`, { waitUntil: "load" });
    await world.screenshot({ path: path.join(outDir, "send-world-page.png"), fullPage: true });
    if (!(await world.content()).toLowerCase().includes(NAME)) throw new Error("the world page does not show " + NAME);
}

// Sending must not hold the frames up: a page that waited for the network
// would draw none until the answer. A loaded machine draws fewer of them,
// so the bar is a quarter of the game's own rate in play.
const kShareOfPlayFrames = 0.25;

async function hostileServerRefused(page, server, log, figures) {
    const base = `http://127.0.0.1:${server.address().port}`;
    // The Start Game menu opened and left once before the game: its
    // attempt's answer is too long, the next one's a redirect.
    await openWithEmptyTables(page, base + "/game/play.html");
    await playToTheSendQuestion(page, figures, async () => {
        await tap(page, "Enter");
        await waitForState(page, "gsStartGameMenu", 10);
        await pause(1500);
        await tap(page, "Escape");
        await waitForState(page, "gsMainMenu", 10);
        await pause(1500);
    });
    const refusals = log.filter((l) => l.includes("no attempt from the world server")).length;
    if (refusals !== server.asked.filter((a) => a === "attempt").length || refusals < 2)
        throw new Error(`${refusals} attempts refused of ${server.asked}`);
    // The first answer never comes: the game gives up after its time limit.
    await send(page, figures, "silence");
    if ((await state(page)) !== "gsConnectFailed") throw new Error("a server that never answered was believed");
    await page.screenshot({ path: path.join(outDir, "send-connect-failed.png") });
    // Repeat: an answer far too long.
    await pause(500);
    await send(page, figures, "tooLong");
    if ((await state(page)) !== "gsConnectFailed") throw new Error("an answer too long was believed");
    for (const key of ["silenceFramesPerSecond", "tooLongFramesPerSecond"])
        if (figures[key] < kShareOfPlayFrames * figures.levelFramesPerSecond) throw new Error(`the page froze while sending: ${key} ${figures[key]}`);
    figures.asked = server.asked;
    const refused = server.asked.filter((a) => ["attempt_start", "attempt_end", "hs", "run"].includes(a));
    if (refused.length) throw new Error("the page went on after a hostile answer: " + refused);
    if (server.asked.filter((a) => a === "version").length !== 2) throw new Error("asked " + server.asked);
    // play.html?offline: the Start Game menu asks for no attempt.
    const before = server.asked.length;
    await page.goto(base + "/game/play.html?offline", { waitUntil: "load" });
    await waitForState(page, "gsMainMenu", 90);
    await pause(3000);
    await tap(page, "Enter");
    await waitForState(page, "gsStartGameMenu", 10);
    await pause(1500);
    if (server.asked.length !== before) throw new Error("the page went online when asked not to: " + server.asked.slice(before));
}

async function main() {
    fs.mkdirSync(outDir, { recursive: true });
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "gw-send-page-"));
    const server = hostile ? await startHostileServer() : startServer(work);
    const browser = await chromium.launch();
    const log = [];
    const calls = [];
    const figures = {};
    try {
        const page = await browser.newPage();
        // SwiftShader draws on the CPU: a small page keeps its frames short
        // on a machine busy with other work, as the server times the game.
        await page.setViewport({ width: 640, height: 480 });
        page.setDefaultNavigationTimeout(90000);
        page.on("console", (m) => log.push(m.type() + ": " + m.text()));
        page.on("pageerror", (e) => log.push("page error: " + e.message));
        page.on("response", (r) => {
            const m = /\/cgi\/version\.pl\?([a-z_]+)/.exec(r.url());
            if (m) calls.push({ what: m[1], status: r.status() });
        });
        if (hostile) await hostileServerRefused(page, server, log, figures);
        else await provedFromThePage(page, await serverAddress(work, Date.now() + 10000), work, calls, figures);
        figures.requests = calls.map((c) => `${c.what} ${c.status}`);
        console.log(JSON.stringify(figures));
    } catch (e) {
        figures.gaps = await browser.pages().then((p) => p[p.length - 1].evaluate(() => window.Module && window.Module.gwGaps)).catch(() => null);
        figures.requests = calls.map((c) => `${c.what} ${c.status}`);
        console.log(JSON.stringify(figures));
        throw e;
    } finally {
        if (log.length) fs.writeFileSync(path.join(outDir, "send-console.log"), log.join("\n") + "\n");
        await browser.close();
        if (hostile) {
            for (const res of server.held) res.destroy();
            server.close();
        } else {
            fs.copyFileSync(path.join(work, "server.out"), path.join(outDir, "send-server.log"));
            server.kill();
        }
        fs.rmSync(work, { recursive: true, force: true });
    }
}

main().catch((e) => {
    console.error("FAIL: " + e.message);
    process.exit(1);
});
