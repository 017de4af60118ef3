// The page's side of the game: where it draws, what it says while the
// files load, and what the program tells it (started, ended).
"use strict";
(function () {
    const status = document.getElementById("status");
    const canvas = document.getElementById("canvas");
    const say = (text) => { status.textContent = text; };
    // Results go to the site that served the page, unless the page names
    // another server in <meta name="gravewake-score-server">; a page opened
    // from a file has none. play.html?offline asks for no attempt: the game
    // then reaches the network only when the player sends a result.
    const named = document.querySelector('meta[name="gravewake-score-server"]');
    const own = /^https?:$/.test(location.protocol) ? location.origin : "";
    const offline = new URLSearchParams(location.search).get("offline");
    window.Module = {
        canvas: canvas,
        gwScoreServer: named ? named.content : own,
        gwOffline: offline !== null && offline !== "0",
        print: (text) => console.log(text),
        printErr: (text) => console.warn(text),
        setStatus: (text) => {
            const m = /\((\d+)\/(\d+)\)/.exec(text);
            say(m ? "Loading Gravewake... " + Math.round((100 * m[1]) / m[2]) + "%" : text);
        },
        gwTell: (what, code) => {
            document.documentElement.dataset.game = what;
            if (what === "started") say("");
            if (what === "ended") say(code === 0 ? "Thanks for playing. Reload the page to play again."
                                                 : "The game could not start (" + code + ").");
        },
        onAbort: (what) => say("The game stopped: " + what),
    };
    canvas.addEventListener("pointerdown", () => canvas.focus());
    // The right button is the game's, not the browser's menu (in this file:
    // the page's policy allows no handler written in the HTML).
    canvas.addEventListener("contextmenu", (event) => event.preventDefault());
    window.addEventListener("load", () => canvas.focus());
})();
