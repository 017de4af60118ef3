"use strict";
// frame_bench.html?level=L&frame=F&count=N: the program's lines in window.gwLines.
const q = new URLSearchParams(location.search);
window.gwLines = [];
window.Module = {
    canvas: document.getElementById("canvas"),
    arguments: [q.get("level") || "1", q.get("frame") || "300", q.get("count") || "300"],
    print: (line) => { window.gwLines.push(line); console.log(line); },
    printErr: (line) => console.warn(line),
};
