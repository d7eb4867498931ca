# The two commands of the quick start, and a few more for developers.
PRESET ?= dev
BUILD_DIR := build/$(PRESET)
CLI := $(BUILD_DIR)/src/cli/tavrel-cli

.PHONY: all deps configure build run test test-engine test-asan bench clean

all: build

deps:
	@scripts/install-deps

configure: deps
	@cmake --preset $(PRESET) >/dev/null

build: configure
	@cmake --build --preset $(PRESET)

run: build
	@echo "The game window is not built yet: here is the command-line tool instead."
	@$(CLI) --help

test-engine: build
	@ctest --preset $(PRESET) -j2

test: test-engine

bench: build
	@$(CLI) bench-load

clean:
	rm -rf build
