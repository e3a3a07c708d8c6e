# The two everyday commands: `make play` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_DIR ?= build-fuzz
BENCH_DIR ?= build-bench
PACKAGE_DIR ?= build-package
WEB_DIR ?= build-web
FUZZ_OUT ?= fuzz-out
FUZZ_SECONDS ?= 300
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# Every build keeps its programs in its own folder's bin/; the default build
# alone writes bin/ here, where `make play` runs the game.
DEFAULT_BIN_FLAGS = -DQUILL_BIN_DIR=$(CURDIR)/bin
# Any sanitizer report fails the run.
SANITIZER_ENV = ASAN_OPTIONS=halt_on_error=1:detect_leaks=1 \
	UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
# clang with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZE_FLAGS = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
	-DQUILL_SANITIZERS=address,undefined \
	-DQUILL_BUILD_BENCHMARKS=OFF
# CI builds the sanitizer tests with WERROR=ON: any compiler warning fails them.
WERROR ?= OFF

.PHONY: all deps build play test test-web test-sanitize fuzz bench bench-web map map-deps package web clean

all: build

deps:
	@tools/install-deps.sh build test </dev/null

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) $(DEFAULT_BIN_FLAGS) </dev/null >/dev/null
	@cmake --build $(BUILD_DIR) </dev/null

play: build
	@cd bin && ./quillandrine

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j2 </dev/null
	@$(MAKE) --no-print-directory test-web

# The web edition's tests: the transcripts and the engine's reports to the page,
# played by its engine under node, then ESLint over the page's modules and
# the page in Chromium (tests/web), against the native game in bin/.
test-web: web
	@node tests/web/transcripts.mjs $(WEB_DIR)/site/quill.js </dev/null
	@node tests/web/reports.mjs $(WEB_DIR)/site/quill.js </dev/null
	@tools/web/browser-tests.sh $(WEB_DIR) </dev/null

# Every test again, built with clang and the sanitizers.
test-sanitize:
	@tools/install-deps.sh build test sanitize </dev/null
	@CC=clang CXX=clang++ cmake -S . -B $(SANITIZE_DIR) -G Ninja $(SANITIZE_FLAGS) \
		-DQUILL_WERROR=$(WERROR) </dev/null >/dev/null
	@cmake --build $(SANITIZE_DIR) -j2 </dev/null
	@$(SANITIZER_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j2 </dev/null

# Each libFuzzer target for FUZZ_SECONDS, one after the other.
fuzz:
	@tools/install-deps.sh build sanitize </dev/null
	@CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja $(SANITIZE_FLAGS) \
		-DQUILL_BUILD_FUZZERS=ON -DQUILL_BUILD_TESTS=OFF </dev/null >/dev/null
	@cmake --build $(FUZZ_DIR) -j2 --target fuzzers </dev/null
	@$(SANITIZER_ENV) fuzz/run.sh $(FUZZ_DIR) $(FUZZ_OUT) $(FUZZ_SECONDS) </dev/null

# Every benchmark, built for speed in its own folder: Google Benchmark's report
# (every round also in $(BENCH_DIR)/bench.json), then the table of our figures
# against their bounds (docs/PERFORMANCE.md).
bench:
	@tools/install-deps.sh build bench </dev/null
	@cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILL_BUILD_TESTS=OFF </dev/null >/dev/null
	@cmake --build $(BENCH_DIR) -j2 --target quill_bench </dev/null
	@$(BENCH_DIR)/bench/quill_bench --benchmark_out=$(BENCH_DIR)/bench.json \
		--benchmark_out_format=json </dev/null
	@$(MAKE) --no-print-directory bench-web

# The web edition's figures (tests/web/bench.mjs), against the native game
# built for the benchmarks. WEB_FIGURES=growing,huge takes only those.
WEB_FIGURES ?=
bench-web: web
	@cd tests/web && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error </dev/null
	@node tests/web/bench.mjs $(WEB_DIR)/site $(BENCH_DIR)/bin/quillandrine $(WEB_FIGURES) </dev/null

# The web edition (README, "Play in a browser"): the site in $(WEB_DIR)/site and
# the same as $(WEB_DIR)/quillandrine-web.zip. Emscripten's optimizer finds its
# node modules through NODE_PATH.
web:
	@tools/install-deps.sh build web </dev/null
	@tools/web/tinyxml2.sh $(WEB_DIR)/tinyxml2 </dev/null
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_DIR)/cmake -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DQUILL_TINYXML2_DIR=$(abspath $(WEB_DIR))/tinyxml2 \
		</dev/null >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_DIR)/cmake -j2 </dev/null
	@tools/web/site.sh $(WEB_DIR)/cmake/engine/quill.js $(WEB_DIR)/site $(WEB_DIR)/quillandrine-web.zip

# The stations' maps, drawn from the shipped levels with Graphviz: docs/map.svg
# of the SASS NewDawn, docs/halcyon-map.svg of the Halcyon Forge. neato -n
# keeps the rooms where quill-level put them, by the compass.
map: map-deps build
	@mkdir -p docs
	@bin/quill-level map Resources/gameLevel.xml >$(BUILD_DIR)/map.dot </dev/null
	@neato -n -Tsvg -o docs/map.svg $(BUILD_DIR)/map.dot
	@echo "docs/map.svg written"
	@bin/quill-level map Resources/halcyonForge.xml >$(BUILD_DIR)/halcyon-map.dot </dev/null
	@neato -n -Tsvg -o docs/halcyon-map.svg $(BUILD_DIR)/halcyon-map.dot
	@echo "docs/halcyon-map.svg written"

map-deps:
	@tools/install-deps.sh map </dev/null

# The Debian package, quillandrine_VERSION_ARCH.deb in this folder, built in
# its own folder for /usr: install it with apt-get install ./quillandrine_*.deb.
# lintian, desktop-file-validate and ldd check it; any finding fails.
package:
	@tools/install-deps.sh build package </dev/null
	@cmake -S . -B $(PACKAGE_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX=/usr \
		-DQUILL_PACKAGE=ON -DQUILL_BUILD_TESTS=OFF -DQUILL_BUILD_BENCHMARKS=OFF </dev/null >/dev/null
	@cmake --build $(PACKAGE_DIR) -j2 </dev/null
	@rm -f $(PACKAGE_DIR)/quillandrine_*.deb
	@cd $(PACKAGE_DIR) && cpack -G DEB </dev/null >/dev/null
	@cp $(PACKAGE_DIR)/quillandrine_*.deb .
	@tools/check-package.sh $(PACKAGE_DIR)/quillandrine_*.deb </dev/null
	@ls quillandrine_*.deb

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(FUZZ_DIR) $(BENCH_DIR) $(PACKAGE_DIR) $(WEB_DIR) bin quillandrine_*.deb
