# The two set-up commands: `make run` builds and starts the wizard, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: run test deps configure build bench clean

run: build
	@if [ -x $(BUILD)/app/hakobinger ]; then exec $(BUILD)/app/hakobinger; \
	else exec $(BUILD)/cli/hakobinger-cli --help; fi

test: build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure --timeout 600

deps:
	tools/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD) -j$(JOBS)

bench: build
	tools/run-benchmarks.sh $(BUILD)

clean:
	rm -rf $(BUILD)
