// The score server serving a folder of pages under /game/, on 127.0.0.1 at
// a free port, with a scratch database: how the pages reach a player.
"use strict";
const { spawn } = require("child_process");
const fs = require("fs");
const os = require("os");
const path = require("path");

exports.start = (server, webDir) => new Promise((resolve, reject) => {
    const work = fs.mkdtempSync(path.join(os.tmpdir(), "gw-bench-web-"));
    const child = spawn(server, ["--listen", "127.0.0.1:0", "--db", path.join(work, "scores.db"),
                                 "--web-dir", webDir], { stdio: ["ignore", "pipe", "pipe"] });
    let out = "";
    const stop = () => {
        child.kill();
        fs.rmSync(work, { recursive: true, force: true });
    };
    const timer = setTimeout(() => { stop(); reject(new Error("the score server did not start: " + out)); }, 10000);
    const read = (chunk) => {
        out += chunk;
        const m = /listening on ([0-9.:]+)/.exec(out);
        if (m) {
            clearTimeout(timer);
            resolve({ base: `http://${m[1]}/game`, stop });
        }
    };
    child.stdout.on("data", read);
    child.stderr.on("data", read);
    child.on("exit", (code) => { clearTimeout(timer); reject(new Error(`the score server ended (${code}): ${out}`)); });
});

exports.median = (values) => {
    const v = [...values].sort((a, b) => a - b);
    return v.length % 2 ? v[(v.length - 1) / 2] : (v[v.length / 2 - 1] + v[v.length / 2]) / 2;
};
