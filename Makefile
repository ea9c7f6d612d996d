# The two commands a user needs: `make run` and `make test`; `make help` lists
# every target with the text after "##" on its line. Each target first
# installs the Debian packages it needs and are missing (scripts/install-deps.sh
# with its groups from scripts/debian-packages.txt).
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
JOBS       ?= $(shell nproc)
DEPS       := scripts/install-deps.sh
# Each step of a target is one line, "ok" or "FAILED"; its output goes to a log
# of the build tree, shown only when it fails (for a test run, the failed
# tests' output).
STEP       := scripts/step.sh
LOGS        = $(1)/logs
# The package groups of everything `make test` builds and runs.
TEST_GROUPS := build test floppies deb
# Each test tree's outcomes, for the last line of `make test`. ctest itself
# gives every test its places in the build tree (cmake/TestEnvironment.ctest.in).
TEST_RESULTS := test-results.xml
TEST_VERDICT := $(BUILD)/test-verdict.txt
# The fuzzing tree: the parsers' fuzz targets built by clang for libFuzzer,
# alike for `make fuzz` and for `make test`.
FUZZ_COMPILERS := env CC=clang CXX=clang++
FUZZ_OPTIONS   := -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUELIN_FUZZ=ON
# CMake's status lines (among them "Could NOT find" for the optional parts
# that Qt looks for) stay out of the way; its warnings and errors show.
CONFIGURE  := cmake --log-level=WARNING -S . -B
# No "Entering directory" lines from the makes below this one, cmake's included.
MAKEFLAGS  += --no-print-directory

.PHONY: all help deps build run test test-trees format-check test-main test-asan test-fuzz bench fuzz floppies screenshot deb format clean accuracy-page command-line-page

all: build

help: ## these targets, one line each
	@awk -F ':[^#]*## ' '/^[a-z-]+:[^#]*## / { printf "  make %-13s %s\n", $$1, $$2 }' \
	  $(firstword $(MAKEFILE_LIST))

# For a machine prepared ahead of time.
deps: ## install the Debian packages make test needs, and only those
	@$(DEPS) $(TEST_GROUPS)

# Configured once; `make test` configures again so that it finds the test tools.
$(BUILD)/CMakeCache.txt:
	@$(DEPS) build
	@$(STEP) "make: configure $(BUILD)/" $(call LOGS,$(BUILD))/configure.log -- \
	  $(CONFIGURE) $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: $(BUILD)/CMakeCache.txt ## build everything the tree holds (what plain make does)
	@$(DEPS) build
	@$(STEP) "make: build $(BUILD)/" $(call LOGS,$(BUILD))/build.log -- \
	  cmake --build $(BUILD) -j $(JOBS)

# The window and the command line (small beside it), and what they link.
run: $(BUILD)/CMakeCache.txt ## build QUELIN4 and quelin, and start QUELIN4
	@$(DEPS) build
	@$(STEP) "make run: build QUELIN4 and quelin" $(call LOGS,$(BUILD))/build-run.log -- \
	  cmake --build $(BUILD) -j $(JOBS) --target QUELIN4 quelin
	@echo "make run: start $(BUILD)/calculator/QUELIN4"
	@$(BUILD)/calculator/QUELIN4

# The last line names every failed and skipped test, and the status is not 0
# when anything failed. Make would print its own error line after whatever a
# failed recipe says, so the verdict is given by make itself ($(info), or
# $(error) with the summary), from the file that test-trees leaves.
test: test-trees ## the format check and every test, in the main, sanitizer and fuzzing trees
	$(if $(filter failed,$(firstword $(file < $(TEST_VERDICT)))),\
	  $(error $(wordlist 2,$(words $(file < $(TEST_VERDICT))),$(file < $(TEST_VERDICT)))),\
	  $(info $(wordlist 2,$(words $(file < $(TEST_VERDICT))),$(file < $(TEST_VERDICT)))))
	@:

# Every package the steps need is resolved first, in one go: one sudo prompt,
# or one line for root. Each tree runs whatever the format check and the trees
# before it gave; the summary goes into TEST_VERDICT after "passed" or "failed".
test-trees:
	@$(DEPS) $(TEST_GROUPS)
	@mkdir -p $(BUILD) && rm -f $(TEST_VERDICT)
	@failed=; \
	$(MAKE) format-check || failed="--failed-step=format-check"; \
	$(MAKE) test-main || true; \
	$(MAKE) test-asan || true; \
	$(MAKE) test-fuzz || true; \
	if line=$$(scripts/test-summary.py $$failed $(BUILD)/$(TEST_RESULTS) \
	             $(ASAN_BUILD)/$(TEST_RESULTS) $(FUZZ_BUILD)/$(TEST_RESULTS)); then verdict=passed; \
	else verdict=failed; fi; \
	echo "$$verdict $${line:-make test: no summary could be made}" > $(TEST_VERDICT)

# The results of an earlier run never stand in for a tree that did not build.
test-main: $(BUILD)/CMakeCache.txt ## the main tree's tests alone
	@$(DEPS) $(TEST_GROUPS)
	$(call test-tree,$(BUILD),)

test-asan: ## the code without widgets again, under ASan and UBSan
	@$(DEPS) build test
	$(call test-tree,$(ASAN_BUILD),-DCMAKE_BUILD_TYPE=Debug -DQUELIN_GUI=OFF -DQUELIN_SANITIZE=ON)

# The main and sanitizer trees run each fuzz target's seeds through a replay
# program of the default compiler; this tree builds them for libFuzzer with
# clang, so that a change that breaks the fuzzers fails the suite, and runs
# each over its seeds (no fuzzing: that is `make fuzz`).
test-fuzz: ## the fuzz targets built by clang for libFuzzer, each run over its seeds
	@$(DEPS) build test
	$(call test-tree,$(FUZZ_BUILD),$(FUZZ_OPTIONS),--target fuzzers,-L fuzz,$(FUZZ_COMPILERS))

# $(call test-tree,TREE,CONFIGURE OPTIONS[,BUILD OPTIONS[,CTEST OPTIONS[,CONFIGURE PREFIX]]]):
# configure, build and run the tests of one tree.
define test-tree
@rm -f $(1)/$(TEST_RESULTS)
@$(STEP) "make test: configure $(1)/" $(call LOGS,$(1))/configure.log -- \
  $(5) $(CONFIGURE) $(1) $(2)
@$(STEP) "make test: build $(1)/" $(call LOGS,$(1))/build.log -- cmake --build $(1) -j $(JOBS) $(3)
@$(STEP) --show "scripts/failed-tests.py $(1)/$(TEST_RESULTS)" "make test: run the tests of $(1)/" \
  $(call LOGS,$(1))/ctest.log -- \
  ctest --test-dir $(1) --output-on-failure -j $(JOBS) $(4) --output-junit $(TEST_RESULTS)
endef

# Ends with one table: each figure, its ratio to its yardstick, the goal, met or missed.
bench: ## the benchmarks, ending with one table of their goals, met or missed
	@$(DEPS) build bench
	@$(CONFIGURE) $(BENCH_BUILD) -DCMAKE_BUILD_TYPE=Release -DQUELIN_BENCH=ON \
	  -DCMAKE_RULE_MESSAGES=OFF -DCMAKE_TARGET_MESSAGES=OFF > /dev/null
	@cmake --build $(BENCH_BUILD) -j $(JOBS) --target benchmarks \
	  > $(BENCH_BUILD)/build.log 2>&1 || { cat $(BENCH_BUILD)/build.log; exit 1; }
	@cmake --build $(BENCH_BUILD) --target run-benchmarks -- --silent

# The parsers' libFuzzer targets, built by clang and run one after another for
# FUZZ_SECONDS each on their seeds; not part of `make test`. Every target runs
# even when one crashes; the run ends with a verdict line each and one for all.
fuzz: ## fuzz each parser for FUZZ_SECONDS (60); not part of make test
	@$(DEPS) build fuzz
	@$(FUZZ_COMPILERS) $(CONFIGURE) $(FUZZ_BUILD) $(FUZZ_OPTIONS)
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	@rm -f $(FUZZ_BUILD)/fuzz-runs/*/verdict
	@FUZZ_SECONDS=$(FUZZ_SECONDS) FUZZ_ARGS="$(FUZZ_ARGS)" \
	  cmake --build $(FUZZ_BUILD) -j 1 --target run-fuzzers -- -k --silent || true
	@fuzz/fuzz-summary.sh $(FUZZ_BUILD)/fuzz $(FUZZ_BUILD)/fuzz-runs

floppies: $(BUILD)/CMakeCache.txt ## the floppy set and its images, in build/floppies
	@$(DEPS) build floppies
	cmake --build $(BUILD) -j $(JOBS) --target floppies

# The README's picture, into $(BUILD)/screenshot.png: the tracked one changes
# only when copied over by hand.
screenshot: $(BUILD)/CMakeCache.txt ## the README's picture anew, into build/screenshot.png
	@$(DEPS) build screenshot
	cmake --build $(BUILD) -j $(JOBS) --target QUELIN4
	scripts/screenshot.sh $(BUILD)

# build/deb/quelin_<version>_<arch>.deb, for `apt install ./build/deb/quelin_…deb`.
deb: $(BUILD)/CMakeCache.txt ## the Debian package, in build/deb
	@$(DEPS) build deb
	cmake --build $(BUILD) -j $(JOBS) --target deb

# The reference tests run in one process, one after another: each writes its
# table of errors into its block of the page and its name into the list, and
# a block that none wrote is named (its test is gone, or renamed).
ACCURACY_PAGE := docs/accuracy.md
ACCURACY_WRITTEN := $(BUILD)/accuracy-tables-written.txt
accuracy-page: $(BUILD)/CMakeCache.txt ## write docs/accuracy.md's tables of errors anew from the reference tests
	@$(DEPS) build test
	@$(STEP) "make accuracy-page: build the reference tests" \
	  $(call LOGS,$(BUILD))/build-accuracy-page.log -- \
	  cmake --build $(BUILD) -j $(JOBS) --target precise_ephemeris_tests
	@rm -f $(ACCURACY_WRITTEN)
	@$(STEP) "make accuracy-page: write $(ACCURACY_PAGE)" $(call LOGS,$(BUILD))/accuracy-page.log -- \
	  env QUELIN_WRITE_ACCURACY_PAGE=$(abspath $(ACCURACY_WRITTEN)) \
	  $(BUILD)/ephemeris/precise/precise_ephemeris_tests --gtest_filter='*Reference*'
	@unwritten=$$(sed -n 's/^<!-- figures \(.*\) -->$$/\1/p' $(ACCURACY_PAGE) | \
	              grep -vxF -f $(ACCURACY_WRITTEN)); \
	if [ -n "$$unwritten" ]; then \
	  echo "$(ACCURACY_PAGE): no test writes the tables" $$unwritten; exit 1; fi

# docs/command-line.md anew from the command table (a test fails while they differ).
command-line-page: $(BUILD)/CMakeCache.txt ## write docs/command-line.md anew from the command table
	@$(DEPS) build
	@$(STEP) "make command-line-page: write docs/command-line.md" \
	  $(call LOGS,$(BUILD))/command-line-page.log -- \
	  cmake --build $(BUILD) -j $(JOBS) --target command-line-page

SOURCES = find . -path ./build\* -prune -o \( -name '*.cpp' -o -name '*.h' \) -print

format: ## clang-format over the sources
	$(SOURCES) | xargs clang-format -i

# Part of `make test`: every source as clang-format writes it (`make format` mends it).
format-check: ## every source as clang-format writes it (part of make test)
	@$(DEPS) test
	@$(STEP) "make test: format check" $(call LOGS,$(BUILD))/format-check.log -- \
	  sh -c "$(SOURCES) | xargs clang-format --dry-run -Werror"

clean: ## remove the build trees
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) $(FUZZ_BUILD)
