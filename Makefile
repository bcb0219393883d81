# Thin wrapper over CMake presets; the real build lives in CMakeLists.txt.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: all deps build test test-web play bench clean web web-serve

all: build

deps:
	scripts/install-deps

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

# The suite gets a temp folder of its own, which must be empty again afterwards: a shared machine
# would otherwise collect every run's leftovers.
test: build test-web
	@scratch=$$(mktemp -d) && \
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TMPDIR=$$scratch ctest --preset $(PRESET) -j $(JOBS); rc=$$?; \
	left=$$(ls -A $$scratch); rm -rf $$scratch; \
	if [ -n "$$left" ]; then echo "make test: the tests left files in the temp folder:" $$left; exit 1; fi; exit $$rc

# The web build under node plays the native game (event streams alike), and in headless Chromium
# at a phone's size it shows, plays, keeps progress, turns and starts offline.
WEB_NODE := NODE_PATH=/usr/share/nodejs node
test-web: build web
	$(WEB_NODE) tests/web/parity_test.js $(BUILD)/splodge-pop build/web/splodge-pop.js
	$(WEB_NODE) tests/web/browser_test.js build/web

play:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target splodge-pop
	$(BUILD)/splodge-pop $(ARGS)

bench: build web
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done
	$(WEB_NODE) bench/web_bench.js $(BUILD)/splodge-pop build/web

# The phone-browser build: build/web/ holds everything a static web server needs.
web:
	JOBS=$(JOBS) scripts/build-web

# Serves build/web/ on loopback; HOST=0.0.0.0 lets a phone on the same network reach it.
HOST ?= 127.0.0.1
PORT ?= 8080
web-serve: web
	scripts/web-serve --host $(HOST) --port $(PORT)

clean:
	rm -rf build
