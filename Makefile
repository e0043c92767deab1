# The two everyday commands. Both install what is missing first.
#   make test   build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test
#   make bench  build optimised and run the benchmarks
.PHONY: deps test bench sim clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@scripts/install-deps.sh

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/tarneeb-bench

sim: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tarneeb-sim

clean:
	rm -rf build
