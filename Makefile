# make test: configure, build (AddressSanitizer + UBSan) and run every test.
# make run:  build optimised, make or reuse the demo PC, start the system in it.
# make fuzz: build the fuzz targets with clang (build/fuzz) and run each (or
#            those of FUZZ_TARGETS) for FUZZ_TIME seconds or FUZZ_RUNS
#            executions, FUZZ_JOBS at a time.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
RUN_DIR := build/run
FUZZ_DIR := build/fuzz
FUZZ_TIME ?= 60
FUZZ_RUNS ?= -1
FUZZ_JOBS ?= 4
KVR_ROOT ?= $(CURDIR)/build/demo-pc

.PHONY: test run run-build run-start deps clean fuzz fuzz-build

deps:
	@tools/check-deps.sh

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKVR_SANITIZE=ON -DKVR_FUZZ_DIR=$(CURDIR)/$(FUZZ_DIR) >/dev/null
	cmake --build $(TEST_DIR) -j$(JOBS)
	@$(MAKE) --no-print-directory fuzz-build
	ctest --test-dir $(TEST_DIR) --output-on-failure -j$(JOBS) --timeout 300

run: run-build
	@$(MAKE) --no-print-directory run-start

run-build:
	@tools/check-deps.sh run
	cmake -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=Release -DKVR_TESTS=OFF >/dev/null
	cmake --build $(RUN_DIR) -j$(JOBS)

run-start:
	@KVR_ROOT="$(KVR_ROOT)" tools/run-demo.sh $(RUN_DIR)/bin

clean:
	rm -rf build

# The fuzz build: its own configuration, clang with the sanitizers; without
# clang++ it says so and the fuzz runs are skipped.
fuzz-build:
	@if command -v clang++ >/dev/null 2>&1; then \
	  cmake -S . -B $(FUZZ_DIR) -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	    -DKVR_FUZZ=ON -DKVR_TESTS=OFF >/dev/null && \
	  cmake --build $(FUZZ_DIR) -j$(JOBS) --target fuzz_targets sampledata && \
	  fuzz/seeds.sh $(FUZZ_DIR); \
	else echo "note: clang++ not installed (Debian package clang); the fuzz targets are skipped" >&2; fi

fuzz: fuzz-build
	FUZZ_JOBS=$(FUZZ_JOBS) FUZZ_TARGETS="$(FUZZ_TARGETS)" fuzz/run.sh $(FUZZ_DIR) $(FUZZ_TIME) $(FUZZ_RUNS)
