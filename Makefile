# The two commands of the README, and a few more for developers.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEV := build/dev
ASAN := build/asan
WEB := build/web
# playwright-core from the npm registry, installed once, drives the browser test.
WEB_MODULES := build/web-test
WEB_TESTS := build/web-tests
FUZZ := build/fuzz
# make fuzz: how long each fuzz target runs, and how many run at once.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 4
# make soak: kills in each of four parallel shards of the kill-and-relaunch test.
KILLS ?= 250

.PHONY: play test bench package deps release dev asan fuzz-build fuzz soak web web-modules web-test web-suite web-suite-build web-bench format format-check clean

play: deps release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: watch the game headless with '$(RELEASE)/tessaro --headless --script docs/examples/watch.txt' (it writes screenshots), or run 'xvfb-run make play'."; \
	else \
	  $(RELEASE)/tessaro; \
	fi

# What make test runs of the browser build: the game's suites under node, and the page in headless
# Chromium (tests/web/browser_test.js), its pictures held to the native build's.
BROWSER_TEST := node tests/web/browser_test.js $(WEB) $(WEB_MODULES) $(DEV)/tessaro
WEB_SUITE := cd $(WEB_TESTS) && ctest --output-on-failure -j $(JOBS)

test: deps format-check dev asan fuzz-build web web-modules web-suite-build
	cd $(DEV) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)
	cd $(FUZZ) && ctest --output-on-failure -j $(JOBS)
	$(WEB_SUITE)
	$(BROWSER_TEST)

# Each fuzz target for FUZZ_SECONDS (docs/fuzzing.md), e.g. make fuzz FUZZ_SECONDS=3600.
fuzz: fuzz-build
	tools/fuzz.sh $(FUZZ) $(FUZZ_SECONDS) $(FUZZ_JOBS)

# The long form of the kill-and-relaunch test: 4 x KILLS kills of the built-in player.
soak: deps dev
	printf '%s\n' 1 2 3 4 | xargs -P 4 -I{} python3 tests/kill_relaunch.py $(DEV)/tessaro $(DEV)/kill_soak_{} $(KILLS) {}00000

bench: deps release
	tools/bench.sh $(RELEASE)

# The browser build beside the desktop's package and program, in one run; the figures go into
# docs/web.md (bench/web_bench.js). Not part of make test.
WEB_BENCH_REPETITIONS ?= 9
web-bench: deps web web-modules package
	node bench/web_bench.js $(WEB) $(WEB_MODULES) $(RELEASE) docs/web.md $(WEB_BENCH_REPETITIONS)

# The Debian package of the release build, $(RELEASE)/tessaro_<version>_<arch>.deb (docs/packaging.md).
package: deps release
	cd $(RELEASE) && cpack

# What a target needs beyond the build: the fuzz build clang and its libFuzzer runtime, the
# windowed benchmark a virtual X server. Asked for in one go, so a fresh machine gets one install
# line; a target's setting holds for its prerequisites too.
FUZZ_PACKAGES := clang libclang-rt-14-dev
# The browser build: emscripten, dpkg-dev to unpack the libraries' Debian sources, tcl for
# SQLite's amalgamation; its test Chromium and npm.
WEB_PACKAGES := emscripten dpkg-dev tcl
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium npm:npm
test: DEPS_EXTRA := $(FUZZ_PACKAGES) $(WEB_TEST_PACKAGES)
fuzz fuzz-build: DEPS_EXTRA := $(FUZZ_PACKAGES)
# The benchmarks also read the JSON content through simdjson (Debian's libsimdjson-dev), the
# yardstick that docs/performance.md holds our reader to; the game itself never links it.
bench: DEPS_EXTRA := xvfb xauth libsimdjson-dev
web web-suite web-suite-build: DEPS_EXTRA := $(WEB_PACKAGES)
web-test: DEPS_EXTRA := $(WEB_TEST_PACKAGES)
web-bench: DEPS_EXTRA := $(WEB_TEST_PACKAGES) xvfb

deps:
	@tools/deps.sh $(DEPS_EXTRA)

release:
	cmake --preset release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

dev:
	cmake --preset dev >/dev/null
	cmake --build $(DEV) -j $(JOBS)

asan:
	cmake --preset asan >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

fuzz-build: deps
	cmake --preset fuzz >/dev/null
	cmake --build $(FUZZ) --target tessaro_fuzzers -j $(JOBS)

# The game for the browser in $(WEB) (docs/web.md): the libraries from Debian's sources once, into
# build/web-deps, then the game.
web: deps
	JOBS=$(JOBS) tools/web_deps.sh
	. tools/web_env.sh && cmake --preset web >/dev/null && cmake --build $(WEB) --target tessaro -j $(JOBS)

web-modules: deps
	test -d $(WEB_MODULES)/node_modules/playwright-core || \
	  npm install --prefix $(WEB_MODULES) --no-audit --no-fund --silent playwright-core@1.49

# The browser test alone (make test runs it too).
web-test: deps web web-modules dev
	$(BROWSER_TEST)

# The game's own suites built for the browser and run under node (docs/web.md), in
# $(WEB_TESTS): the libraries and GoogleTest from Debian's sources once, into build/web-deps,
# then the suites; make test runs them too.
web-suite-build: deps
	JOBS=$(JOBS) tools/web_deps.sh --tests
	. tools/web_env.sh && cmake --preset web-tests >/dev/null && cmake --build $(WEB_TESTS) -j $(JOBS)

web-suite: web-suite-build
	$(WEB_SUITE)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

format-check:
	@tools/check_format.sh

clean:
	rm -rf build
