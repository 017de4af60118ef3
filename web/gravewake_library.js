// The browser's side of the game's web devices, linked with --js-library:
// WebAudio voices, the player's stored files, links, dialogs, the cursor
// and what the page is told. Declared for C++ in platform/web/page_calls.h.
mergeInto(LibraryManager.library, {
    // --- sound: one AudioContext for the page ---
    // Browsers start it suspended until the player's first key or click; a
    // sound asked for before then is skipped, except a looping one (the
    // music), which starts with the context.
    gw_audio_open: function () {
        if (Module.gwAudio) return 1;
        const Context = window.AudioContext || window.webkitAudioContext;
        if (!Context) return 0;
        const audio = { context: new Context(), sounds: new Map(), voices: new Map() };
        const resume = () => {
            if (audio.context.state !== "running") audio.context.resume();
        };
        for (const kind of ["keydown", "mousedown", "pointerdown", "touchstart"])
            window.addEventListener(kind, resume, true);
        audio.start = (voice) => {
            const sound = audio.sounds.get(voice.sound);
            if (!sound || !sound.buffer || voice.wanted === null) return;
            const loops = voice.wanted;
            voice.wanted = null;
            if (audio.context.state !== "running" && loops >= 0) {
                voice.playing = false;
                return;
            }
            const source = audio.context.createBufferSource();
            source.buffer = sound.buffer;
            source.connect(voice.gain);
            // A sound played with n loops sounds n + 1 times.
            if (loops !== 0) source.loop = true;
            source.onended = () => {
                if (voice.source !== source) return;
                voice.playing = false;
                voice.source = null;
            };
            voice.source = source;
            voice.playing = true;
            source.start();
            if (loops > 0) source.stop(audio.context.currentTime + sound.buffer.duration * (loops + 1));
        };
        audio.stop = (voice) => {
            voice.wanted = null;
            voice.playing = false;
            if (!voice.source) return;
            const source = voice.source;
            voice.source = null;
            try {
                source.stop();
            } catch (e) {
                // never started: nothing to stop
            }
        };
        Module.gwAudio = audio;
        return 1;
    },

    // The browser decodes the bytes (WAV, Ogg Vorbis); voices asked to play
    // meanwhile start when it is done.
    gw_audio_load: function (id, bytes, size) {
        const audio = Module.gwAudio;
        const sound = { buffer: null };
        audio.sounds.set(id, sound);
        const copy = HEAPU8.slice(bytes, bytes + size).buffer;
        audio.context.decodeAudioData(copy).then(
            (buffer) => {
                sound.buffer = buffer;
                audio.voices.forEach((voice) => {
                    if (voice.sound === id) audio.start(voice);
                });
            },
            () => console.warn("a sound the browser cannot decode"));
    },

    gw_audio_free: function (id) {
        Module.gwAudio.sounds.delete(id);
    },

    gw_audio_voice: function (id, sound) {
        const audio = Module.gwAudio;
        const gain = audio.context.createGain();
        gain.connect(audio.context.destination);
        audio.voices.set(id, { sound: sound, gain: gain, source: null, playing: false, wanted: null });
    },

    gw_audio_destroy_voice: function (id) {
        const voice = Module.gwAudio.voices.get(id);
        if (!voice) return;
        Module.gwAudio.stop(voice);
        voice.gain.disconnect();
        Module.gwAudio.voices.delete(id);
    },

    gw_audio_play: function (id, loops) {
        const audio = Module.gwAudio;
        const voice = audio.voices.get(id);
        if (!voice) return;
        audio.stop(voice);
        voice.wanted = loops;
        voice.playing = true; // from now, also while its sound is still decoding
        audio.start(voice);
    },

    gw_audio_stop: function (id) {
        const voice = Module.gwAudio.voices.get(id);
        if (voice) Module.gwAudio.stop(voice);
    },

    gw_audio_playing: function (id) {
        const voice = Module.gwAudio.voices.get(id);
        return voice && voice.playing ? 1 : 0;
    },

    gw_audio_volume: function (id, volume) {
        const voice = Module.gwAudio.voices.get(id);
        if (voice) voice.gain.gain.value = volume;
    },

    // --- the player's files: a folder kept in IndexedDB ---
    // Loaded once before the game starts. Every rename into the folder (the
    // last step of each save) writes the folder back in one IndexedDB
    // transaction, so a tab closed during a save keeps the old files or the
    // new ones, whole.
    gw_mount_saves__deps: ["$FS", "$IDBFS"],
    gw_mount_saves: function (where) {
        const folder = UTF8ToString(where);
        return Asyncify.handleAsync(async () => {
            try {
                FS.mkdir(folder);
                FS.mount(IDBFS, {}, folder);
            } catch (e) {
                console.warn("no stored folder for the player's files", e);
                return 0;
            }
            const loaded = await new Promise((done) => FS.syncfs(true, (error) => done(!error)));
            // One write-back at a time; a save during one is written by the next.
            let writing = false;
            let again = false;
            const writeBack = () => {
                if (writing) {
                    again = true;
                    return;
                }
                writing = true;
                FS.syncfs(false, (error) => {
                    writing = false;
                    if (error) console.warn("the player's files were not stored", error);
                    Module.gwSavesWritten = (Module.gwSavesWritten || 0) + 1;
                    if (again) {
                        again = false;
                        writeBack();
                    }
                });
            };
            const rename = FS.rename;
            FS.rename = function (from, to) {
                const result = rename.apply(this, arguments);
                if (String(to).startsWith(folder + "/")) writeBack();
                return result;
            };
            return loaded ? 1 : 0;
        });
    },

    // --- the page as a desktop ---
    // Only web and mail links: the page has no files to open.
    gw_open_link: function (target) {
        const link = UTF8ToString(target);
        if (!/^(https?:|mailto:)/i.test(link)) return 0;
        window.open(link, "_blank", "noopener");
        return 1;
    },

    gw_confirm: function (caption, text, yesNo) {
        const message = UTF8ToString(caption) + "\n\n" + UTF8ToString(text);
        if (!yesNo) {
            window.alert(message);
            return 1;
        }
        return window.confirm(message) ? 1 : 0;
    },

    gw_set_cursor: function (canvas, show) {
        const element = document.querySelector(UTF8ToString(canvas));
        if (element) element.style.cursor = show ? "default" : "none";
    },

    gw_screen_width: function () {
        return window.screen.width | 0;
    },

    gw_screen_height: function () {
        return window.screen.height | 0;
    },

    // --- the world server, by fetch; the game asks between frames ---
    gw_http_start: function (method, url, body, size, maxBody, timeoutMs) {
        const http = Module.gwHttp || (Module.gwHttp = { next: 1, calls: new Map() });
        const id = http.next++;
        const call = { status: -1, body: null, stop: new AbortController() };
        http.calls.set(id, call);
        const target = UTF8ToString(url);
        const options = {
            method: UTF8ToString(method),
            redirect: "error",
            credentials: "omit",
            cache: "no-store",
            signal: call.stop.signal,
        };
        if (size >= 0) options.body = HEAPU8.slice(body, body + size);
        const timer = setTimeout(() => call.stop.abort(), timeoutMs);
        (async () => {
            const response = await fetch(target, options);
            const parts = [];
            let length = 0;
            if (response.body) {
                const reader = response.body.getReader();
                for (;;) {
                    const { done, value } = await reader.read();
                    if (done) break;
                    length += value.length;
                    if (length > maxBody) throw new Error("answer too long");
                    parts.push(value);
                }
            }
            const whole = new Uint8Array(length);
            let at = 0;
            for (const part of parts) {
                whole.set(part, at);
                at += part.length;
            }
            call.body = whole;
            call.status = response.status;
        })().catch((error) => {
            call.stop.abort();
            call.body = null;
            call.status = 0;
            console.warn("world server: " + (error && error.message ? error.message : error));
        }).finally(() => clearTimeout(timer));
        return id;
    },

    gw_http_status: function (id) {
        const call = Module.gwHttp && Module.gwHttp.calls.get(id);
        return call ? call.status : 0;
    },

    gw_http_body_size: function (id) {
        const call = Module.gwHttp && Module.gwHttp.calls.get(id);
        return call && call.body ? call.body.length : 0;
    },

    gw_http_body: function (id, into) {
        const call = Module.gwHttp && Module.gwHttp.calls.get(id);
        if (call && call.body) HEAPU8.set(call.body, into);
    },

    gw_http_end: function (id) {
        const call = Module.gwHttp && Module.gwHttp.calls.get(id);
        if (!call) return;
        if (call.status < 0) call.stop.abort();
        Module.gwHttp.calls.delete(id);
    },

    // The page (web/play.js) says which server; none for a page of no site.
    gw_score_server: function (into, room) {
        const server = typeof Module.gwScoreServer === "string" ? Module.gwScoreServer : "";
        return stringToUTF8(server, into, room);
    },

    gw_page_offline: function () {
        return Module.gwOffline ? 1 : 0;
    },

    // What the page (and a test driving it) can see of the game.
    gw_tell_page: function (what, status) {
        if (Module.gwTell) Module.gwTell(UTF8ToString(what), status);
    },

    gw_tell_frame: function (frames, state, score) {
        Module.gwFrames = frames;
        Module.gwScore = score;
        const name = UTF8ToString(state);
        if (document.documentElement.dataset.state !== name) document.documentElement.dataset.state = name;
    },

    // The watch page's controls and what it shows (web/watch.js).
    gw_watch_speed: function () {
        return Module.gwWatch ? Module.gwWatch.speed() : 1;
    },

    gw_watch_seek: function () {
        return Module.gwWatch ? Module.gwWatch.takeSeek() : -1;
    },

    gw_watch_frame: function (frame, frames, score, seeking) {
        if (Module.gwWatch) Module.gwWatch.frame(frame, frames, score, seeking !== 0);
    },

    gw_watch_end: function (whole, score, digest, trouble) {
        if (Module.gwWatch) Module.gwWatch.end(whole !== 0, score, UTF8ToString(digest), UTF8ToString(trouble));
    },
});
