# Thin wrapper over CMake presets; the real build lives in CMakeLists.txt.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

.PHONY: all deps build test play bench clean

all: build

deps:
	scripts/install-deps

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

# The suite gets a temp folder of its own, which must be empty again afterwards: a shared machine
# would otherwise collect every run's leftovers.
test: build
	@scratch=$$(mktemp -d) && \
	SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TMPDIR=$$scratch ctest --preset $(PRESET) -j $(JOBS); rc=$$?; \
	left=$$(ls -A $$scratch); rm -rf $$scratch; \
	if [ -n "$$left" ]; then echo "make test: the tests left files in the temp folder:" $$left; exit 1; fi; exit $$rc

play:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS) --target splodge-pop
	$(BUILD)/splodge-pop $(ARGS)

bench: build
	@for b in $(BUILD)/bench_*; do [ -x "$$b" ] && "$$b"; done

clean:
	rm -rf build
