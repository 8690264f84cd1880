# The two commands of the project: `make run [WORD=<mode word>] [WINVER=win98]` and `make test`;
# `make bench` times the program against its floors and NSIS (not part of `make test`).
SHELL := /bin/bash
.SHELLFLAGS := -o pipefail -c
BUILD := build
WORD ?=
WINVER ?=

.PHONY: run test build setup prefix screens bench

setup:
	@bash tools/setup.sh

build: setup
	@test -f $(BUILD)/CMakeCache.txt || cmake -S . -B $(BUILD) -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-i686.cmake >/dev/null
	@cmake --build $(BUILD) -j2 -- --no-print-directory | { grep -v -E '^\[ *[0-9]+%\]' || true; }
	@test -f $(BUILD)/package/CVNSetup.exe

prefix: build
	@bash tools/make-prefix.sh

test: prefix
	@bash tools/test.sh

# A PNG of every window in build/screens/.
screens: prefix
	@cmake --build $(BUILD) --target ScreenShots -- --no-print-directory | { grep -v -E '^\[ *[0-9]+%\]' || true; }
	@bash tools/screens.sh

run: prefix
	@WINVER="$(WINVER)" bash tools/run.sh "$(WORD)"

bench: prefix
	@bash tools/bench.sh
