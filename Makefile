# The two commands of the README:
#   make play   installs what the build needs, builds, generates the assets and starts the game
#   make test   the same set-up, then every test
# Both work on a fresh Debian 12 machine (run as root, or with sudo).

PRESET   ?= release
BUILD    := build/$(PRESET)
GAME_DIR := $(BUILD)/game
JOBS     ?= $(shell nproc)

# Debian packages the build, the generator and the tests need.
PACKAGES := cmake g++ make pkg-config \
	libsdl2-dev libsdl2-image-dev libsdl2-mixer-dev libx11-dev libcurl4-openssl-dev \
	libcairo2-dev libfreetype-dev libpng-dev libjpeg62-turbo-dev \
	fonts-leckerli-one fonts-blankenburg fonts-dejavu-core fonts-fantasque-sans fonts-cherrybomb \
	libgtest-dev libgmock-dev libbenchmark-dev \
	libsqlite3-dev libpq-dev libssl-dev postgresql libmicrohttpd-dev nginx openssl \
	xvfb xauth xdotool x11-utils imagemagick \
	desktop-file-utils appstream dpkg-dev evilwm \
	libcpp-httplib-dev libseccomp-dev clang libclang-rt-14-dev clang-format chromium \
	g++-aarch64-linux-gnu qemu-user emscripten nodejs faketime \
	libstb-dev vorbis-tools

SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

.PHONY: web web-node-modules web-play-test web-watch-test web-send-test bench-web play test deps build configure asan-test tsan-test soak bench format-check fuzz fuzz-short hostile clean screenshots \
	portable portable-build property

play: build
	cd $(GAME_DIR) && ./gravewake

# The suite under the sanitizers first, then the release build's suite, whose
# summary line ends the output; it plays the browser game too (tests/web), so
# the page and puppeteer-core come before it.
test: asan-test build tsan-test fuzz-short portable-build web web-node-modules
	ctest --test-dir $(BUILD) --output-on-failure -j$(JOBS) -LE 'unstable|fair_play'

# Every reader of outside bytes under libFuzzer (clang, ASan, UBSan), its
# corpus seeded from the generated game files: 20 s each in `make test`,
# 10 minutes each here.
FUZZ_SECONDS ?= 600
fuzz: build
	cmake --preset fuzz >/dev/null
	cmake --build build/fuzz --target fuzz_targets -j$(JOBS)
	fuzz/run.sh build/fuzz $(GAME_DIR) $(FUZZ_SECONDS)

fuzz-short:
	$(MAKE) fuzz FUZZ_SECONDS=20

# The same suite built with AddressSanitizer and UndefinedBehaviorSanitizer
# (a debug build, by clang: it compiles it in two thirds of GCC's time). Left
# to the release suite, where they check the same thing faster: the
# generator's two-run comparison and the sound checks (the build has already
# run that generator under the sanitizers, every sound included), and the
# Debian package's contents (packaging runs none of our code).
# The score server's checks of real runs: its checking child runs under
# seccomp and Landlock, where the sanitizers' runtime cannot start (it reads
# and traces what the sandbox forbids), and a sanitizer build's checker
# needs more than the CPU a check may take (a hundredth of the run's play),
# so those runs are checked in the release suite only.
ASAN_SANDBOXED := e2e\.world_scores_.*|scores\.RunCheck\.(AProvedResultShowsWithItsDateAndARunToWatch|OnPostgresqlTooAndAForgedResultStaysHidden|TheCheckingChildIsASandbox.*|AttacksLeaveTheWorldPageAsItWas.*|AGamePlayedOnlineInRealTimeIsProved|UnprovedResultsShowOnlyWithAllAndMarked|ARunOfAnotherReleaseWaitsForItsCheckerAndIsProvedOnceItComes)
ASAN_SKIP := ^(Generator\.TwoRunsWriteTheSameBytes|GameSounds|install\.debian_package|$(ASAN_SANDBOXED))$$
asan-test: deps
	$(MAKE) PRESET=asan build
	ctest --test-dir build/asan --output-on-failure -j$(JOBS) -LE 'unstable|fair_play' -E '$(ASAN_SKIP)'

# The threads under ThreadSanitizer, in a clang debug build of its own that makes
# only what these tests need: the score submission thread (alone and driven by
# the game) and the short soak, the whole game with its threads, playing on
# the data the release build generated.
TSAN_TESTS := ^(Submission\.|Answers/(First|Second)RequestFails\.|SendResultTest\.|Soak\.Short$$)
tsan-test: build
	cmake --preset tsan -DGW_SOAK_ASSETS=$(CURDIR)/$(GAME_DIR) >/dev/null
	cmake --build build/tsan --target online_tests gravewake-headless -j$(JOBS)
	ctest --test-dir build/tsan --output-on-failure -j$(JOBS) -R '$(TSAN_TESTS)'

# The long soak: the autoplay player through every difficulty and level for
# SOAK_FRAMES frames of the release build (make test plays 50,000).
SOAK_FRAMES ?= 1000000
SOAK_SEED ?= 1
soak: build
	tests/soak/run_soak.sh $(GAME_DIR)/gravewake-headless $(GAME_DIR) $(SOAK_FRAMES) $(SOAK_SEED)

# The run checker for two more CPUs: build/aarch64/game/gravewake-verify
# (Debian's cross compiler; run by qemu-aarch64 -L /usr/aarch64-linux-gnu)
# and build/web/checker/gravewake-verify.js beside its .wasm (emscripten;
# run by node), in the browser game's tree, whose libraries it shares.
# `make test` checks the pinned runs on all three
# (Portable.RunsCheckTheSameOnThreeCpus).
portable-build: deps
	cmake --preset aarch64 >/dev/null
	cmake --build build/aarch64 --target gravewake-verify -j$(JOBS)
	cmake --preset web >/dev/null
	cmake --build build/web --target gravewake-verify -j$(JOBS)

# Every run of the long soak checked on the three CPUs: natively, on aarch64
# under qemu and in WebAssembly under node, to the same JSON line.
PORTABLE_RUNS := build/portable-soak-runs
portable: build portable-build
	rm -rf $(PORTABLE_RUNS)
	SOAK_VERIFY=no SOAK_KEEP_RUNS=$(CURDIR)/$(PORTABLE_RUNS) \
		tests/soak/run_soak.sh $(GAME_DIR)/gravewake-headless $(GAME_DIR) $(SOAK_FRAMES) $(SOAK_SEED)
	tests/portable/check_on_three.sh $(GAME_DIR) $(GAME_DIR)/gravewake-verify \
		build/aarch64/game/gravewake-verify build/web/checker/gravewake-verify.js $(PORTABLE_RUNS)

# Every honest input verifies, at length: PROPERTY_GAMES random games in the
# headless runner (make test plays eight).
PROPERTY_GAMES ?= 200
property: build
	python3 tests/property/headless_property.py $(GAME_DIR)/gravewake-headless $(GAME_DIR) \
		--games $(PROPERTY_GAMES) --first-seed 1000

# The figures of bench/README.md: the frame against bare SDL, allocations in
# play, peak memory at level 30, start-up of the real game in Xvfb and the
# speed of checking recorded runs.
bench: build
	$(BUILD)/bench/frame/frame_bench --benchmark_filter=FrameRatio
	$(BUILD)/tests/alloc/alloc_tests
	sh bench/memory/level30_peak.sh $(GAME_DIR) 30
	sh bench/startup/first_menu.sh $(GAME_DIR) 9
	python3 bench/verify/verify_speed.py $(GAME_DIR)

# The world high-score server under hostile traffic, in full, on both
# databases, and its load: the figures of bench/README.md. `make test` runs a
# short form of the same (the scores.hostile_short_* tests). Then fair play
# in a real window: a slowed clock refused, a long pause proved (over a
# minute each).
hostile: build
	cmake --build $(BUILD) --target scores_temp_postgres server_load_bench scores_verifier_standin -j$(JOBS)
	python3 tests/server/hostile/hostile.py --server $(GAME_DIR)/gravewake-scores --db sqlite \
		--standin $(BUILD)/tests/server/scores_verifier_standin
	python3 tests/server/hostile/hostile.py --server $(GAME_DIR)/gravewake-scores --db postgres \
		--temp-postgres $(BUILD)/tests/server/scores_temp_postgres \
		--standin $(BUILD)/tests/server/scores_verifier_standin
	$(BUILD)/tests/server/server_load_bench --clients 8 --submissions 1000 --page-requests 5000
	$(BUILD)/tests/server/server_load_bench --clients 8 --submissions 1000 --db temp-postgres
	ctest --test-dir $(BUILD) --output-on-failure -L fair_play

# Every screen a player meets, drawn by the headless runner: PNGs and a
# contact sheet in build/screenshots/, the README's four in docs/screenshots/.
screenshots: build
	tools/screenshots/take_screenshots.sh $(GAME_DIR)/gravewake-headless $(GAME_DIR) build/screenshots docs/screenshots

# The game for a browser (the README's "In a browser"): the native build
# generates the game's files, the page gets them with the music encoded as
# Ogg Vorbis, and Debian's emscripten builds build/web/game/: play.html and
# gravewake.js, .wasm and .data. `make test` plays it (tests/web).
WEB_PACK := build/web-pack
web: configure
	cmake --build $(BUILD) --target game_assets -j$(JOBS)
	web/pack_game_files.sh $(GAME_DIR) $(WEB_PACK)
	cmake --preset web >/dev/null
	cmake --build build/web --target web_site -j$(JOBS)

# The play page in Debian's chromium (puppeteer-core, pinned by
# tests/web/package-lock.json): the main menu, two display switches by
# Alt+Enter, a setting changed by keys kept over a reload of the page, then
# a level started by keys and played until the score moves; screenshots in
# build/web-shots/.
web-play-test: web web-node-modules
	node tests/web/play_page.js build/web/game build/web-shots --switch --saves --pad --play

# A proved run watched in the browser: the score server serves the web build,
# a headless game is sent and proved (tests/e2e/world_scores.sh), and the
# world page's watch link plays it in chromium to the native checker's score
# and digest, once through and once after a seek; screenshots in
# build/web-shots/.
web-watch-test: web web-node-modules
	cmake --build $(BUILD) --target gravewake-scores gravewake-verify gravewake-headless -j$(JOBS)
	WEB_DIR=$(CURDIR)/build/web/game WATCH_CHECK="node $(CURDIR)/tests/web/watch_page.js $(CURDIR)/build/web-shots" \
		tests/e2e/world_scores.sh $(GAME_DIR) $(GAME_DIR)/gravewake-scores

# A result played in the page and sent from it: the score server serves the
# web build, chromium plays a game from its play page on the real clock,
# names the result and sends it with its run, and the server must prove it;
# then a hostile server's answers (too long, a redirect, silence) must leave
# the page playing and sending nothing, and play.html?offline ask nothing
# (tests/web/send_page.js); screenshots in build/web-shots/.
web-send-test: web web-node-modules
	cmake --build $(BUILD) --target gravewake-scores gravewake-verify -j$(JOBS)
	node tests/web/send_page.js $(GAME_DIR) build/web/game build/web-shots
	node tests/web/send_page.js $(GAME_DIR) build/web/game build/web-shots --hostile

# The browser game's figures of bench/README.md, in Debian's chromium served
# by the score server: the play page's first menu frame, the frame of play
# against the native software frame on the same draw list, and what a page
# downloads, compressed. Not part of `make test`.
bench-web: build web web-node-modules
	cmake --build build/web --target frame_bench_page -j$(JOBS)
	node bench/web/first_menu.js $(GAME_DIR)/gravewake-scores build/web/game 9
	node bench/web/frame_ratio.js $(GAME_DIR)/gravewake-scores $(BUILD)/bench/frame/frame_bench build/web/bench
	node bench/web/download_size.js $(GAME_DIR)/gravewake-scores build/web/game

# puppeteer-core for the browser tests, as tests/web/package-lock.json pins it
# (from the npm registry).
web-node-modules: deps
	command -v npm >/dev/null || $(SUDO) apt-get install -y npm
	npm ci --prefix tests/web --no-audit --no-fund

# Every C++ file as .clang-format lays it out (Debian's clang-format 14).
format-check: deps
	git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run --Werror

deps:
	@missing=$$(for p in $(PACKAGES); do \
		dpkg-query -W -f='$${Status}\n' $$p 2>/dev/null | grep -q '^install ok installed$$' || echo $$p; done); \
	if [ -n "$$missing" ]; then \
		echo "Installing:" $$missing; \
		$(SUDO) apt-get update && DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y $$missing; \
	fi

configure: deps
	cmake --preset $(PRESET) >/dev/null

build: configure
	cmake --build $(BUILD) -j$(JOBS)

clean:
	rm -rf build
