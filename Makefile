# The everyday commands. Each installs what is missing first.
#   make play   build optimised and start the game in a window
#   make test   build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test
#   make release-build  build everything optimised, warnings as errors (CI does this too)
#   make bench  build optimised and run the benchmarks
#   make bench-table  the same, summed up in a short table (scripts/bench.sh)
.PHONY: deps play test release-build bench bench-table sim clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@scripts/install-deps.sh

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tarneeb
	build/release/shell/tarneeb $(ARGS)

test: deps
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)

release-build: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)

bench: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS)
	build/release/bench/tarneeb-bench

bench-table: deps
	scripts/bench.sh

sim: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tarneeb-sim

clean:
	rm -rf build
