# make test: configure, build (AddressSanitizer + UBSan) and run every test.
# make run:  build optimised, make or reuse the demo PC, start the system in it.
JOBS ?= $(shell nproc)
TEST_DIR := build/test
RUN_DIR := build/run
KVR_ROOT ?= $(CURDIR)/build/demo-pc

.PHONY: test run run-build run-start deps clean

deps:
	@tools/check-deps.sh

test: deps
	cmake -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug -DKVR_SANITIZE=ON >/dev/null
	cmake --build $(TEST_DIR) -j$(JOBS)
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
