# Entry points. Each target installs what is missing, configures, generates
# the assets and builds as needed.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

.PHONY: all deps configure build run test bench asan fuzz fuzz-long soak clean

all: build

deps:
	@./tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS)

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# The game in a window (the default device: android 1280x720). Pass ARGS="..." for host flags.
run: build
	$(BUILD)/bin/torquella $(ARGS)

# Every suite, headless (offscreen GL, no audio device).
test: build
	cd $(BUILD) && SDL_VIDEODRIVER=$${SDL_VIDEODRIVER:-offscreen} SDL_AUDIODRIVER=$${SDL_AUDIODRIVER:-dummy} \
		ctest --output-on-failure -j $(JOBS)

# The logic suites under AddressSanitizer and UndefinedBehaviorSanitizer.
asan: deps
	cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DTQ_SANITIZE=ON -DTQ_BUILD_ASSETS=OFF -DTQ_BUILD_BENCH=OFF
	cmake --build build-asan -j $(JOBS)
	cd build-asan && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy ctest --output-on-failure -j $(JOBS) -L logic
	@# The play-through on the sanitized host, with the normal build's resources. LeakSanitizer
	@# reports at exit; the test fails on any leak that reaches our code (the GL driver leaks its own).
	@if [ -d $(BUILD)/Resources ]; then \
		cd build-asan && SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy TQ_E2E_RESOURCES=$(abspath $(BUILD))/Resources \
			LSAN_OPTIONS=exitcode=0 TQ_E2E_LEAK_CHECK=1 ctest --output-on-failure -L playthrough; \
	else echo "make asan: no $(BUILD)/Resources (run make build first): play-through skipped"; fi

# The fuzz targets (clang's libFuzzer with ASan and UBSan) and a short smoke run of each.
# The targets that run the game's scenes read the Resources of $(BUILD) (make build
# first); without them their smoke is skipped.
fuzz: deps
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -G Ninja -DTQ_BUILD_ASSETS=OFF -DTQ_BUILD_BENCH=OFF \
		-DTQ_FUZZ_RESOURCES=$(abspath $(BUILD))/Resources
	cmake --build build-fuzz -j $(JOBS) --target fuzz_all
	cd build-fuzz && ctest --output-on-failure -j $(JOBS) -L fuzz

# Every fuzz target (or those in FUZZ_TARGETS) for FUZZ_SECONDS each (default ten
# minutes), FUZZ_JOBS at once; new inputs collect in build-fuzz/tests/fuzz/<name>-corpus,
# crashes in build-fuzz/<name>-crashes.
FUZZ_SECONDS ?= 600
FUZZ_JOBS ?= 1
FUZZ_TARGETS ?=
fuzz-long: fuzz
	@FUZZ_JOBS=$(FUZZ_JOBS) ./tools/fuzz-all.sh build-fuzz $(FUZZ_SECONDS) $(FUZZ_TARGETS)

# The play-through lap after lap in one host process for SOAK_MINUTES (at least; it stops at a
# lap's end), with memory and engine counts per lap; SOAK_ARGS="--platform ipad --frame 2048x1536"
# for another device. Logs and screenshots in $(BUILD)/soak. Not part of make test.
SOAK_MINUTES ?= 30
SOAK_ARGS ?=
soak: build
	@./tools/soak.py --build $(BUILD) --minutes $(SOAK_MINUTES) $(SOAK_ARGS)

bench: build
	@for b in $(BUILD)/bin/bench_*; do echo "== $$b"; $$b; done

clean:
	rm -rf $(BUILD) build-asan build-fuzz
