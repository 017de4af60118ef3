// Debian's chromium for the page tests: WebGL through SwiftShader, sound
// allowed without a click, a window of 1024 x 768.
"use strict";
const puppeteer = require("puppeteer-core");

exports.launch = () => puppeteer.launch({
    executablePath: process.env.CHROMIUM || "/usr/bin/chromium",
    headless: true,
    args: ["--no-sandbox", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
           "--autoplay-policy=no-user-gesture-required", "--window-size=1024,768"],
});
