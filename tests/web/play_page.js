// Opens the play page in Debian's chromium (WebGL through SwiftShader),
// served from a local http.server, and waits for the main menu. With
// --saves, changes a setting by keys and checks that it is still there
// after the page is loaded again; with --switch, switches the display mode
// twice by Alt+Enter (the engine opens again each time); with --pad, works
// the menus with a gamepad the page is given (the browser's Gamepad API,
// answered by the test); with --play, starts a level by keys and plays
// until the score moves.
// Writes a screenshot of each step and prints the figures as JSON.
//   node play_page.js GAME_DIR OUT_DIR [--switch] [--saves] [--pad] [--play]
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const net = require("net");
const path = require("path");
const chromium = require("./chromium");

const [gameDir, outDir] = process.argv.slice(2);
const play = process.argv.includes("--play");
const saves = process.argv.includes("--saves");
const switches = process.argv.includes("--switch");
const pads = process.argv.includes("--pad");
if (!gameDir || !outDir) {
    console.error("usage: node play_page.js GAME_DIR OUT_DIR [--play]");
    process.exit(2);
}

function freePort() {
    return new Promise((resolve, reject) => {
        const server = net.createServer();
        server.listen(0, "127.0.0.1", () => {
            const { port } = server.address();
            server.close(() => resolve(port));
        });
        server.on("error", reject);
    });
}

async function waitForServer(port, deadline) {
    while (Date.now() < deadline) {
        const ok = await new Promise((resolve) => {
            const socket = net.connect(port, "127.0.0.1", () => { socket.end(); resolve(true); });
            socket.on("error", () => resolve(false));
        });
        if (ok) return;
        await new Promise((r) => setTimeout(r, 100));
    }
    throw new Error("the page's server did not start");
}

async function waitForState(page, wanted, seconds) {
    await page.waitForFunction((s) => document.documentElement.dataset.state === s,
                               { timeout: seconds * 1000, polling: 100 }, wanted);
}

const frames = (page) => page.evaluate(() => window.Module.gwFrames || 0);
const pause = (ms) => new Promise((r) => setTimeout(r, ms));
// The game takes one press of a key a frame: a key pressed again within the
// same frame is the same click.
async function tap(page, key) {
    await page.keyboard.press(key);
    await pause(100);
}

// The player's settings as the game keeps them in the page, and how many
// times the page has written its stored files.
const settingsBytes = (page) =>
    page.evaluate(() => Array.from(window.Module.FS.readFile("/save/settings.dat")));
const writes = (page) => page.evaluate(() => window.Module.gwSavesWritten || 0);

async function openAtMainMenu(page, url) {
    const opened = Date.now();
    await page.goto(url, { waitUntil: "load" });
    await waitForState(page, "gsMainMenu", 60);
    return (Date.now() - opened) / 1000;
}

// Options, the music switched by the arrow keys, back to the main menu;
// then the page loaded again must show the same settings.
// Alt+Enter in one burst of events, as a quick hand gives it: the switch,
// twice, and the Enter must not reach the main menu as well.
async function displaySwitchesKeepTheMenu(page) {
    for (let i = 0; i < 2; ++i) {
        await page.keyboard.down("AltLeft");
        await page.keyboard.press("Enter");
        await page.keyboard.up("AltLeft");
        await pause(3000);
    }
    const state = await page.evaluate(() => document.documentElement.dataset.state);
    if (state !== "gsMainMenu") throw new Error(`Alt+Enter left the main menu for ${state}`);
    const before = await frames(page);
    await pause(1000);
    if ((await frames(page)) <= before) throw new Error("no frames after the display switches");
    await page.screenshot({ path: path.join(outDir, "after-switches.png") });
    await pause(2000);  // the menus fade in again
    return { displaySwitches: 2 };
}

// A pad with the standard mapping, plugged in and out by the test: the page
// reads it as the browser's own.
function offerATestPad() {
    const button = () => ({ pressed: false, touched: false, value: 0 });
    window.gwPad = { connected: false, buttons: Array.from({ length: 17 }, button), axes: [0, 0, 0, 0] };
    navigator.getGamepads = () => {
        const p = window.gwPad;
        if (!p.connected) return [null, null, null, null];
        return [{ id: "test pad", index: 0, connected: true, mapping: "standard", timestamp: performance.now(),
                  buttons: p.buttons, axes: p.axes }, null, null, null];
    };
}

async function padButton(page, index, held) {
    await page.evaluate((i, down) => {
        window.gwPad.buttons[i] = { pressed: down, touched: down, value: down ? 1 : 0 };
    }, index, held);
    await pause(300);
}

// A (button 0) chooses and B (button 1) goes back, as on the desktop; the
// stick pushed down moves down the menu; a pad unplugged while held lets
// its keys go.
async function padWorksTheMenus(page) {
    await page.evaluate(() => { window.gwPad.connected = true; });
    await pause(500);
    await padButton(page, 0, true);
    await padButton(page, 0, false);
    await waitForState(page, "gsStartGameMenu", 10);
    await pause(1000);
    await padButton(page, 1, true);
    await padButton(page, 1, false);
    await waitForState(page, "gsMainMenu", 10);
    await pause(1000);
    await padButton(page, 0, true);
    await page.evaluate(() => { window.gwPad.connected = false; });
    await pause(500);
    await waitForState(page, "gsStartGameMenu", 10);
    await tap(page, "Escape");
    await waitForState(page, "gsMainMenu", 10);
    await pause(1000);
    // Had the unplugged pad's A stayed down, Enter would already be held and
    // this press would not count.
    await tap(page, "Enter");
    await waitForState(page, "gsStartGameMenu", 10);
    await tap(page, "Escape");
    await waitForState(page, "gsMainMenu", 10);
    await page.evaluate(() => { window.gwPad.buttons[0] = { pressed: false, touched: false, value: 0 }; });
    await pause(1000);
    return { padWorkedTheMenus: true };
}

async function settingsSurviveAReload(page, url) {
    const before = await settingsBytes(page);
    await tap(page, "ArrowDown");
    await tap(page, "ArrowDown");
    await tap(page, "Enter");
    await waitForState(page, "gsOptions", 10);
    await pause(500);
    const written = await writes(page);
    await tap(page, "ArrowDown");
    await tap(page, "ArrowRight");
    await pause(300);
    await tap(page, "Escape");
    await waitForState(page, "gsMainMenu", 10);
    const changed = await settingsBytes(page);
    if (JSON.stringify(changed) === JSON.stringify(before)) throw new Error("the options changed no setting");
    await page.waitForFunction((n) => (window.Module.gwSavesWritten || 0) > n, { timeout: 10000 }, written);
    await openAtMainMenu(page, url);
    const after = await settingsBytes(page);
    if (JSON.stringify(after) !== JSON.stringify(changed))
        throw new Error(`settings after a reload ${after} are not the ones saved ${changed}`);
    await pause(3000);  // the menus fade in again
    return { settingsBefore: before, settingsSaved: changed };
}

async function main() {
    fs.mkdirSync(outDir, { recursive: true });
    const port = await freePort();
    const server = spawn("python3", ["-m", "http.server", String(port), "--bind", "127.0.0.1",
                                     "--directory", gameDir], { stdio: "ignore" });
    const browser = await chromium.launch();
    const log = [];
    try {
        await waitForServer(port, Date.now() + 10000);
        const page = await browser.newPage();
        await page.setViewport({ width: 1024, height: 768 });
        // A loaded machine (other builds) can take long over the first load.
        page.setDefaultNavigationTimeout(90000);
        page.on("console", (m) => log.push(m.type() + ": " + m.text()));
        page.on("pageerror", (e) => log.push("page error: " + e.message));
        page.on("response", (r) => { if (r.status() >= 400) log.push(`${r.status()}: ${r.url()}`); });
        if (pads) await page.evaluateOnNewDocument(offerATestPad);
        const url = `http://127.0.0.1:${port}/play.html`;
        const menuAfter = await openAtMainMenu(page, url);
        // The menus fade in from dark: let them.
        const before = await frames(page);
        await pause(3000);
        const perSecond = ((await frames(page)) - before) / 3;
        await page.screenshot({ path: path.join(outDir, "main-menu.png") });
        const result = { mainMenuSeconds: menuAfter, framesPerSecond: perSecond };
        if (switches) Object.assign(result, await displaySwitchesKeepTheMenu(page));
        if (saves) Object.assign(result, await settingsSurviveAReload(page, url));
        if (pads) Object.assign(result, await padWorksTheMenus(page));
        if (play) {
            // Main menu: the first entry opens the start-game menu; its
            // first entry plays.
            await tap(page, "Enter");
            await waitForState(page, "gsStartGameMenu", 10);
            await pause(1000);
            await page.screenshot({ path: path.join(outDir, "start-game.png") });
            await tap(page, "Enter");
            const asked = Date.now();
            await waitForState(page, "gsPlaying", 60);
            result.levelBuiltSeconds = (Date.now() - asked) / 1000;
            // Walk right striking with the cord until the score moves.
            const first = await frames(page);
            const walking = Date.now();
            await page.keyboard.down("ArrowRight");
            let score = 0;
            while (score <= 0 && Date.now() - walking < 60000) {
                await tap(page, "ControlLeft");
                score = await page.evaluate(() => window.Module.gwScore || 0);
            }
            await page.keyboard.up("ArrowRight");
            result.levelFramesPerSecond = ((await frames(page)) - first) / ((Date.now() - walking) / 1000);
            result.score = score;
            await page.screenshot({ path: path.join(outDir, "level.png") });
            if (score <= 0) {
                console.log(JSON.stringify(result));
                throw new Error("the score did not move in 60 s of play");
            }
            result.playing = true;
            // At its own size the picture is drawn straight into the canvas,
            // with no scaling pass: it must still show the level. A blank
            // 800 x 600 picture compresses to a few kilobytes.
            await page.setViewport({ width: 800, height: 600 });
            await pause(1000);
            const own = await page.screenshot({ path: path.join(outDir, "level-at-its-own-size.png") });
            const canvasSize = await page.evaluate(() => [window.Module.canvas.width, window.Module.canvas.height]);
            result.ownSizeCanvas = canvasSize;
            result.ownSizeShotBytes = own.length;
            if (canvasSize[0] !== 800 || canvasSize[1] !== 600 || own.length < 50000) {
                console.log(JSON.stringify(result));
                throw new Error("the level at 800 x 600 is not drawn");
            }
        }
        console.log(JSON.stringify(result));
    } finally {
        if (log.length) fs.writeFileSync(path.join(outDir, "console.log"), log.join("\n") + "\n");
        await browser.close();
        server.kill();
    }
}

main().catch((e) => {
    console.error(e.message);
    process.exit(1);
});
