# Thin wrapper over CMake presets; the real build lives in CMakeLists.txt.
PRESET ?= release
JOBS ?= $(shell nproc)
BUILD := build/$(PRESET)

# Headless: SDL's offscreen video and dummy audio drivers.
TEST_ENV := SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
# Leak checking is on; the one suppression names a leak inside the Mesa driver, which the
# preloaded library keeps mapped so that the leak checker can tell it apart from ours.
# intercept_tls_get_addr=0: this toolchain's leak checker misreads Debian 12's dynamic TLS
# blocks and crashes at exit; static TLS and every stack are still scanned.
SANITIZE_ENV := $(TEST_ENV) ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:intercept_tls_get_addr=0 \
  LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan-suppressions.txt:print_suppressions=0 \
  UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
SANITIZE_PRELOAD := LD_PRELOAD=$(CURDIR)/build/clang-asan/libkeep_gl_driver_loaded.so

# Every part of `make test`, each in its own build folder; a new part adds itself here.
TEST_PARTS := test-release test-sanitize lint test-web

.PHONY: all deps build test $(TEST_PARTS) layering tidy check play bench clean web web-serve

all: build

deps:
	scripts/install-deps

build:
	cmake --preset $(PRESET) >/dev/null
	cmake --build --preset $(PRESET) -j $(JOBS)

test: $(TEST_PARTS)

# The suite gets a temp folder of its own, which must be empty again afterwards: a shared machine
# would otherwise collect every run's leftovers. $(call ctest_in_scratch,ENVIRONMENT,PRESET)
define ctest_in_scratch
	@scratch=$$(mktemp -d) && \
	$(1) TMPDIR=$$scratch ctest --preset $(2) -j $(JOBS); rc=$$?; \
	left=$$(ls -A $$scratch); rm -rf $$scratch; \
	if [ -n "$$left" ]; then echo "make test: the tests left files in the temp folder:" $$left; exit 1; fi; exit $$rc
endef

# The release build with GCC, warnings as errors, and its tests.
test-release:
	cmake --preset gcc-werror >/dev/null
	cmake --build --preset gcc-werror -j $(JOBS)
	$(call ctest_in_scratch,$(TEST_ENV),gcc-werror)

# The suite built with clang (warnings as errors) under AddressSanitizer and UBSan.
test-sanitize:
	cmake --preset clang-asan >/dev/null
	$(SANITIZE_ENV) cmake --build --preset clang-asan -j $(JOBS)
	$(call ctest_in_scratch,$(SANITIZE_ENV) $(SANITIZE_PRELOAD),clang-asan)

# The house rules over all of src/.
lint: layering
	scripts/run-tidy -j $(JOBS)

layering:
	scripts/check-layering

# The cheap house-rule checks before landing: the layering and clang-tidy over the sources
# changed since main (FILES="src/a.cpp ..." picks them instead).
check: layering
	scripts/run-tidy -j $(JOBS) --changed $(FILES)

# The web build under node plays the native game (event streams alike, against test-release's
# binary), and in headless Chromium at a phone's size it shows, plays, keeps progress, turns and
# starts offline.
WEB_NODE := NODE_PATH=/usr/share/nodejs node
test-web: web
	cmake --preset gcc-werror >/dev/null
	cmake --build --preset gcc-werror -j $(JOBS) --target splodge-pop
	$(WEB_NODE) tests/web/parity_test.js build/gcc-werror/splodge-pop build/web/splodge-pop.js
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
