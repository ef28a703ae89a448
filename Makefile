# The two set-up commands: `make run` builds and starts the wizard, `make test` builds and runs every test.
# `make test` runs the suite, the same suite under AddressSanitizer and UndefinedBehaviorSanitizer, a short
# run of every fuzz target, the build without the wizard and the Windows build's tests under Wine, in two
# lanes side by side; `make fuzz` fuzzes every target for 15 minutes (FUZZ_SECONDS=900).
BUILD ?= build
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
NOGUI_BUILD ?= build-nogui
WINDOWS_BUILD ?= build-windows
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
WINDOWS_CMAKE_FLAGS ?=
FUZZ_RUNS ?= 20000
FUZZ_SECONDS ?= 900
PREFIX ?= /usr/local
TEST_LOGS ?= build-logs

# A finding stops the test program at once, with a stack that names the line.
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:strict_string_checks=1:check_initialization_order=1:detect_stack_use_after_return=1 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

.PHONY: run test test-unit test-sanitize test-fuzz test-gui-off test-windows fuzz fuzz-build deps configure build \
	bench windows windows-package bench-windows install package clean

# make run installs only what building and starting the wizard needs (tools/install-deps.sh --run).
run: DEPS_MODE = --run
run: build
	@if [ -z "$$DISPLAY$$WAYLAND_DISPLAY" ]; then \
	  echo "ウィザードにはデスクトップ（画面）が必要です。デスクトップの端末から make run してください。"; \
	  echo "The wizard needs a desktop: run 'make run' from a terminal of a desktop session (DISPLAY or WAYLAND_DISPLAY)."; \
	  echo "Without one, use the command-line tool: $(BUILD)/cli/hakobinger-cli --help"; exit 1; fi
	exec $(BUILD)/app/hakobinger

# Each part is a build of its own; the Windows part spends much of its time waiting on Wine, which the
# other lane's builds and the fuzz runs fill. Only test-unit and test-windows use $(BUILD), so they share a
# lane, test-unit first. Each part's output goes to $(TEST_LOGS)/PART.log; the first failure's is shown.
test: deps
	MAKE="$(MAKE)" tools/test-parts.sh $(TEST_LOGS) test-unit,test-windows test-sanitize,test-gui-off,test-fuzz

test-unit: build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 600

DEPS_MODE ?=
deps:
	tools/install-deps.sh $(DEPS_MODE)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

# The whole suite, wizard tests included, built with the sanitizers (no benchmarks: they test nothing).
# Line tables (-g1) are all a sanitizer's report needs to name the line, and build a third faster than -g.
# The test programs' own code is not optimized: instrumented, it compiles in much less time.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" \
		-DHAKOBINGER_SANITIZE=ON -DHAKOBINGER_BUILD_BENCH=OFF -DHAKOBINGER_TEST_OPTIMIZE=-O0 $(CMAKE_FLAGS)
	$(SANITIZER_ENV) cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest -j$(JOBS) --output-on-failure --timeout 900

fuzz-build: deps
	cmake -S tests/fuzz -B $(FUZZ_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ \
		-DHAKOBINGER_FUZZ_RUNS=$(FUZZ_RUNS)
	cmake --build $(FUZZ_BUILD) -j$(JOBS)

# Each fuzz target over its committed seeds for FUZZ_RUNS inputs; a finding fails the test.
test-fuzz: fuzz-build
	cd $(FUZZ_BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 900

# Every fuzz target at once for FUZZ_SECONDS, each with a corpus kept in the build folder.
fuzz: fuzz-build
	tools/fuzz.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The core, the command-line tool, their tests and the benchmarks without Qt, so that such a build keeps
# working; configured for another source service, so that no text of theirs keeps the default address.
# Built at -O1 without debug information: nobody debugs or measures this build, and it builds in half the time.
test-gui-off: deps
	cmake -S . -B $(NOGUI_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O1 -DNDEBUG" \
		-DHAKOBINGER_BUILD_GUI=OFF \
		-DHAKOBINGER_SOURCE_BASE_URL=http://mirror.example $(CMAKE_FLAGS)
	cmake --build $(NOGUI_BUILD) -j$(JOBS)
	cd $(NOGUI_BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 600

bench: build
	tools/run-benchmarks.sh $(BUILD)

# The two programs, the menu entry, the icon, the AppStream file and the manual pages under PREFIX
# (DESTDIR=... stages them elsewhere).
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package $(BUILD)/hakobinger_VERSION_ARCH.deb: apt-get install ./$(BUILD)/hakobinger_*.deb
package: build
	cd $(BUILD) && cpack -G DEB

# The core, hakobinger-cli, the wizard and their tests cross-built for Windows with mingw-w64: one static .exe each.
windows: deps
	cmake -S . -B $(WINDOWS_BUILD) -G Ninja -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake \
		-DCMAKE_BUILD_TYPE=Release $(WINDOWS_CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD) -j$(JOBS)

# hakobinger-windows-x64.zip: the Windows wizard, the Windows CLI and a Japanese read-me, made with every `make windows`.
windows-package: windows
	@echo "$(WINDOWS_BUILD)/hakobinger-windows-x64.zip"

# The Windows tests under Wine, in a Wine prefix of their own inside the build folder; then the whole
# move with both command-line tools on one generated blog, which must give the same bytes, the
# download of one served blog by both tools, which must save the same files, and both tools'
# images --download from one local server (the fault table), which must give the same files, and
# ハコビンガー＋ on the Windows shell downloading, stopping, going on and merging as hakobinger-cli merges, then
# taking the images and writing the export as hakobinger-cli does.
# A test program that Wine would not start gets two more tries (tools/wine-start.sh); one that fails on
# its merits fails at once.
test-windows: windows build
	tools/wine-ctest.sh $(WINDOWS_BUILD) -j$(JOBS) --output-on-failure --timeout 900
	tools/windows-cli-same-bytes.sh $(BUILD) $(WINDOWS_BUILD)
	tools/windows-download-same-bytes.sh $(BUILD) $(WINDOWS_BUILD)
	tools/windows-images-same-bytes.sh $(BUILD) $(WINDOWS_BUILD)
	tools/windows-plus-window.sh $(BUILD) $(WINDOWS_BUILD)

# The Windows benchmark under Wine: the merge and the FC2 export against their baselines, in one run.
bench-windows: windows
	WINEPREFIX=$(abspath $(WINDOWS_BUILD))/wine-prefix WINEDEBUG=-all LC_ALL=ja_JP.UTF-8 \
		wine $(WINDOWS_BUILD)/bench/self_timed_bench.exe

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(NOGUI_BUILD) $(WINDOWS_BUILD) $(TEST_LOGS)
