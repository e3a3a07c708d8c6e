# The two everyday commands: `make play` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
SANITIZE_DIR ?= build-sanitize
FUZZ_SECONDS ?= 300
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build play test test-sanitize fuzz map map-deps clean

all: build

deps:
	@tools/install-deps.sh build test </dev/null

build: deps
	@cmake -S . -B $(BUILD_DIR) -G Ninja $(CMAKE_FLAGS) </dev/null >/dev/null
	@cmake --build $(BUILD_DIR) </dev/null

play: build
	@cd bin && ./quillandrine

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure -j2 </dev/null

# The station's map, docs/map.svg, drawn from the shipped level with Graphviz.
map: map-deps build
	@bin/quill-level map Resources/gameLevel.xml >$(BUILD_DIR)/map.dot </dev/null
	@mkdir -p docs
	@dot -Tsvg -o docs/map.svg $(BUILD_DIR)/map.dot
	@echo "docs/map.svg written"

map-deps:
	@tools/install-deps.sh map </dev/null

clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) bin
