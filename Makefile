# The two commands of the quick start, and a few more for developers.
PRESET ?= dev
BUILD_DIR := build/$(PRESET)
CLI := $(BUILD_DIR)/src/cli/tavrel-cli
# Seconds per fuzz target: `make fuzz` runs FUZZ_SECONDS, `make test` the short FUZZ_TEST_SECONDS.
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 10
# libFuzzer comes with clang; without it `make test` leaves the short fuzz run out.
HAVE_CLANG := $(shell command -v clang++ 2>/dev/null)

# Self-play games per language in the soak of `make test` (`make soak SOAK_GAMES=5000` for more).
SOAK_GAMES ?= 50

.PHONY: all deps configure build run test test-engine test-asan soak fuzz fuzz-build bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@echo "The game window is not built yet: here is a game between two Computers in the terminal."
	@echo "(tavrel-cli --help lists the other commands of the command-line tool.)"
	@$(CLI) selfplay --lang "English (US)" --seats computer,computer --show-board

test-engine: build
	@ctest --preset $(PRESET) -j2

# The engine tests again under AddressSanitizer and UndefinedBehaviorSanitizer (a separate
# build without the dictionary step; tests that need the dictionaries use the dev build's).
test-asan: deps
	@cmake --preset asan >/dev/null
	@cmake --build --preset asan
	@ctest --preset asan -j2

fuzz-build: deps
	@cmake --preset fuzz >/dev/null
	@cmake --build --preset fuzz

fuzz: fuzz-build
	@FUZZ_SECONDS=$(FUZZ_SECONDS) scripts/fuzz

# Whole games in every language, checked after every turn and resumed from saved games.
soak: build
	@$(CLI) soak --games $(SOAK_GAMES)

# One step after the other, also under `make -j`.
test: test-engine
	@$(MAKE) --no-print-directory soak
	@$(MAKE) --no-print-directory test-asan
ifneq ($(HAVE_CLANG),)
	@$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)
else
	@echo "clang++ not found: the short fuzz run is left out"
endif

bench: build
	@$(CLI) bench-load
	@$(CLI) bench-search
	@$(CLI) selfplay --lang "English (US)" --seats computer,computer --levels 4,4 --games 200 --quiet

clean:
	rm -rf build
