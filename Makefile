# Thin wrapper over CMake presets; the real build lives in CMakeLists.txt.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: all deps build test play bench clean web web-serve

all: build

deps:
	scripts/install-deps

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

test: build
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy ctest --preset $(PRESET) -j $(JOBS)

play:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target splodge-pop
	$(BUILD)/splodge-pop $(ARGS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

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
