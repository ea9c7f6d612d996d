# The two commands a user needs: `make run` and `make test`. Each target first
# installs the Debian packages it needs and are missing (scripts/install-deps.sh
# with its groups from scripts/debian-packages.txt).
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
DEPS       := scripts/install-deps.sh
# The package groups of everything `make test` builds and runs.
TEST_GROUPS := build test floppies deb
# Each test tree's outcomes, for the last line of `make test`; no Python
# bytecode caches left in the source tree by the test scripts.
TEST_RESULTS := test-results.xml
TEST_ENV   := PYTHONDONTWRITEBYTECODE=1
# CMake's status lines (among them "Could NOT find" for the optional parts
# that Qt looks for) stay out of the way; its warnings and errors show.
CONFIGURE  := cmake --log-level=WARNING -S . -B
# No "Entering directory" lines from the makes below this one, cmake's included.
MAKEFLAGS  += --no-print-directory

.PHONY: all deps build run test format-check test-main test-asan bench fuzz floppies screenshot deb format clean

all: build

# Everything `make test` needs, for a machine prepared ahead of time.
deps:
	@$(DEPS) $(TEST_GROUPS)

# Configured once; `make test` configures again so that it finds the test tools.
$(BUILD)/CMakeCache.txt:
	@$(DEPS) build
	$(CONFIGURE) $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt
	@$(DEPS) build
	cmake --build $(BUILD) -j $(JOBS)

# The window and the command line (small beside it), and what they link.
run: $(BUILD)/CMakeCache.txt
	@$(DEPS) build
	cmake --build $(BUILD) -j $(JOBS) --target QUELIN4 quelin
	$(BUILD)/calculator/QUELIN4

# Every package the steps need is resolved first, in one go: one sudo prompt,
# or one line for root.
test:
	@$(DEPS) $(TEST_GROUPS)
	@$(MAKE) format-check
	@$(MAKE) test-main
	@$(MAKE) test-asan
	@scripts/test-summary.py $(BUILD)/$(TEST_RESULTS) $(ASAN_BUILD)/$(TEST_RESULTS)

test-main: $(BUILD)/CMakeCache.txt
	@$(DEPS) $(TEST_GROUPS)
	$(CONFIGURE) $(BUILD) > /dev/null
	cmake --build $(BUILD) -j $(JOBS)
	$(TEST_ENV) QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) \
	  --output-junit $(TEST_RESULTS)

# Code without widgets once more, under the address and undefined-behaviour sanitizers.
test-asan:
	@$(DEPS) build test
	$(CONFIGURE) $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DQUELIN_GUI=OFF -DQUELIN_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	$(TEST_ENV) ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) \
	  --output-junit $(TEST_RESULTS)

# Ends with one table: each figure, its ratio to its yardstick, the goal, met or missed.
bench:
	@$(DEPS) build bench
	@$(CONFIGURE) $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUELIN_BENCH=ON \
	  -DCMAKE_RULE_MESSAGES=OFF -DCMAKE_TARGET_MESSAGES=OFF > /dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks \
	  > $(BENCH_BUILD)/build.log 2>&1 || { cat $(BENCH_BUILD)/build.log; exit 1; }
	@cmake --build $(BENCH_BUILD) --target run-benchmarks -- --silent

# The parsers' libFuzzer targets, built by clang and run one after another for
# FUZZ_SECONDS each on their seeds; not part of `make test`. Every target runs
# even when one crashes; the run ends with a verdict line each and one for all.
fuzz:
	@$(DEPS) build fuzz
	@CC=clang CXX=clang++ $(CONFIGURE) $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELIN_FUZZ=ON
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@rm -f $(FUZZ_BUILD)/fuzz-runs/*/verdict
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_ARGS="$(FUZZ_ARGS)" \
	  cmake --build $(FUZZ_BUILD) -j 1 --target run-fuzzers -- -k --silent || true
	@fuzz/fuzz-summary.sh $(FUZZ_BUILD)/fuzz $(FUZZ_BUILD)/fuzz-runs

floppies: $(BUILD)/CMakeCache.txt
	@$(DEPS) build floppies
	cmake --build $(BUILD) -j $(JOBS) --target floppies

# The README's picture, into $(BUILD)/screenshot.png: the tracked one changes
# only when copied over by hand.
screenshot: $(BUILD)/CMakeCache.txt
	@$(DEPS) build screenshot
	cmake --build $(BUILD) -j $(JOBS) --target QUELIN4
	scripts/screenshot.sh $(BUILD)

# build/deb/quelin_<version>_<arch>.deb, for `apt install ./build/deb/quelin_…deb`.
deb: $(BUILD)/CMakeCache.txt
	@$(DEPS) build deb
	cmake --build $(BUILD) -j $(JOBS) --target deb

SOURCES = find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print

format:
	$(SOURCES) | xargs clang-format -i

# Part of `make test`: every source as clang-format writes it (`make format` mends it).
format-check:
	@$(DEPS) test
	@$(SOURCES) | xargs clang-format --dry-run -Werror

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
