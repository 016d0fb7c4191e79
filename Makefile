# Front door: `make run`, `make test`, `make bench`, `make fuzz`. Each installs what is missing first.
BUILD ?= build
# One compile job per core, but no more than the free memory holds (the heaviest compiles take about a
# gigabyte): a small machine builds more slowly instead of swapping or running out of memory.
JOBS  ?= $(shell n=$$(nproc); m=$$(awk '/^MemAvailable:/ {print int($$2 / 1200000)}' /proc/meminfo); \
	[ "$${m:-1}" -lt 1 ] && m=1; [ "$${m:-$$n}" -lt "$$n" ] && n=$$m; echo $$n)
# Tests run one per core: they need far less memory than the compiles.
TEST_JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=
# Seconds each fuzz target runs under `make fuzz`.
FUZZ_SECONDS ?= 60
# The undefined-behaviour sanitizer on top of the address one; clang 14 needs sized deallocation asked for.
FUZZ_CXXFLAGS ?= -fsized-deallocation -fsanitize=undefined -fno-sanitize-recover=undefined

.PHONY: deps deps-fuzz configure build run test bench fuzz format clean

deps:
	@scripts/install-deps

deps-fuzz:
	@scripts/install-deps fuzz

configure: deps
	@cmake -S . -B $(BUILD) -G Ninja $(CMAKE_FLAGS) >/dev/null

build: configure
	@cmake --build $(BUILD) -j $(JOBS)

# The engine's demo, then, when a display is there, the desktop manager on the demo tournament.
run: configure
	@cmake --build $(BUILD) -j $(JOBS) --target matchloom
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then cmake --build $(BUILD) -j $(JOBS) --target qovi qovi_demo_tournoi; fi
	@scripts/run-demo $(BUILD)

# GUI tests open real windows: the suite runs with one virtual X server per test job, and each window test
# holds one of them while it runs.
# A failure ends the log with what the failed tests printed last: a log read from its end shows why.
# clang too: the test of the fuzz tree parses it with the compiler `make fuzz` uses.
test: deps-fuzz build
	@scripts/affichages $(TEST_JOBS) ctest --test-dir $(BUILD) --output-on-failure -j $(TEST_JOBS) \
		|| { scripts/failed-tests-summary $(BUILD); exit 1; }

bench: deps
	@cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DSUITE_BENCH=ON >/dev/null
	@cmake --build $(BUILD)-bench -j $(JOBS)
	@for b in $(BUILD)-bench/bench/bench_*; do echo "== $$b"; $$b; done

# libFuzzer needs clang: its own build tree, never part of `make test`.
fuzz: deps
	@scripts/install-deps fuzz
	@command -v clang++ >/dev/null || { echo "make fuzz: clang++ is missing (apt-get install clang)"; exit 1; }
	@CC=clang CXX=clang++ CXXFLAGS="$(FUZZ_CXXFLAGS)" cmake -S . -B $(BUILD)-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSUITE_FUZZ=ON \
		-DSUITE_FUZZ_SECONDS=$(FUZZ_SECONDS) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)-fuzz -j $(JOBS) --target fuzz-run

# Applies .clang-format to every C++ file git tracks.
format: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf $(BUILD) $(BUILD)-bench $(BUILD)-fuzz
