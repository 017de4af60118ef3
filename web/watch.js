// The watch page: fetches the run named by ?id= from the score server,
// hands it to the game (--watch), and drives the replay with its controls.
// What the game says at the end is kept on <html> (data-watch, data-score,
// data-digest) and in window.gwWatchResult, for whoever reads the page.
"use strict";
(function () {
    const $ = (id) => document.getElementById(id);
    const status = $("status");
    const say = (text, trouble) => {
        status.textContent = text;
        status.classList.toggle("trouble", !!trouble);
    };
    const root = document.documentElement;
    const id = new URLSearchParams(location.search).get("id") || "";
    if (!/^[0-9]{1,18}$/.test(id)) {
        say("This page shows a run of the world high scores: its address needs ?id= and the run's number.", true);
        return;
    }
    const runUrl = "/cgi/version.pl?watch&prg=Gravewake&id=" + id;
    $("download").href = runUrl;
    $("download").setAttribute("download", "gravewake-" + id + ".gwrun");
    const runFile = "/watch.gwrun";
    const run = fetch(runUrl, { credentials: "omit" }).then((response) => {
        if (!response.ok) throw new Error("the server has no run " + id + " (" + response.status + ")");
        return response.arrayBuffer();
    });

    const framesPerSecond = 75;  // the game's, as platform/frame_rate.h has it
    const clock = (frame) => {
        const s = Math.floor(frame / framesPerSecond);
        return Math.floor(s / 60) + ":" + String(s % 60).padStart(2, "0");
    };
    let speed = 1;
    let paused = false;
    let seek = -1;
    let target = 0;  // the frame last asked for
    let frames = 0;
    let over = false;
    let dragging = false;
    const showSpeed = () => {
        $("play").textContent = paused ? "Play" : "Pause";
        $("speed1").setAttribute("aria-pressed", String(speed === 1));
        $("speed4").setAttribute("aria-pressed", String(speed === 4));
    };
    const goTo = (frame) => {
        seek = target = Math.max(0, Math.min(frames, Math.floor(frame)));
        over = false;
        root.dataset.watch = "playing";
    };
    $("play").addEventListener("click", () => {
        if (over) {
            paused = false;
            goTo(0);
        } else {
            paused = !paused;
        }
        showSpeed();
    });
    $("speed1").addEventListener("click", () => { speed = 1; showSpeed(); });
    $("speed4").addEventListener("click", () => { speed = 4; showSpeed(); });
    $("restart").addEventListener("click", () => goTo(0));
    $("seek").addEventListener("input", () => { dragging = true; });
    $("seek").addEventListener("change", () => {
        dragging = false;
        goTo(Number($("seek").value));
    });

    window.Module = {
        canvas: $("canvas"),
        arguments: ["--watch", runFile],
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            // The loader's last word comes after the game's first.
            if (root.dataset.watch !== "loading") return;
            const m = /\((\d+)\/(\d+)\)/.exec(text);
            say(m ? "Loading Gravewake... " + Math.round((100 * m[1]) / m[2]) + "%" : text);
        },
        preRun: [() => {
            window.Module.addRunDependency("the run");
            run.then((bytes) => {
                window.Module.FS.writeFile(runFile, new Uint8Array(bytes));
                window.Module.removeRunDependency("the run");
            }, (error) => say("The run cannot be shown: " + error.message, true));
        }],
        onAbort: (what) => say("The replay stopped: " + what, true),
        gwWatch: {
            speed: () => (paused ? 0 : speed),
            takeSeek: () => {
                const s = seek;
                seek = -1;
                return s;
            },
            frame: (frame, all, score, seeking) => {
                if (frames !== all) {
                    frames = all;
                    $("seek").max = String(all);
                    for (const b of ["play", "restart", "seek"]) $(b).disabled = false;
                    root.dataset.watch = "playing";
                }
                if (!dragging) $("seek").value = String(frame);
                $("time").textContent = clock(frame) + " / " + clock(all);
                $("score").textContent = "Score " + score;
                if (seeking) say("Going to " + clock(target) + "... " + clock(frame));
                else if (!over && status.textContent && !status.classList.contains("trouble")) say("");
            },
            end: (whole, score, digest, trouble) => {
                over = true;
                window.gwWatchResult = { whole: whole, score: score, digest: digest, trouble: trouble };
                root.dataset.score = String(score);
                root.dataset.digest = digest;
                root.dataset.watch = whole ? "whole" : "trouble";
                $("play").textContent = "Play again";
                if (whole) say("The run played to its end as recorded: " + score + " points.");
                else say("This run does not play as recorded: " + trouble, true);
            },
        },
    };
    root.dataset.watch = "loading";
})();
