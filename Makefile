# The everyday commands. Each installs what is missing first.
#   make play   build optimised and start the game in a window
#   make test   build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test
#   make release-build  build everything optimised, warnings as errors (CI does this too)
#   make bench  build optimised and run the benchmarks
#   make bench-table  the same, summed up in a short table (scripts/bench.sh)
#   make web    build the game for a browser into build/web/ (static files any web host serves)
#   make serve  serve build/web/ on a local port (PORT=8080) and print the addresses to open
.PHONY: deps play test release-build bench bench-table sim web serve clean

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

web:
	@scripts/install-deps.sh --web
	NODE_PATH=/usr/share/nodejs cmake --preset web
	NODE_PATH=/usr/share/nodejs cmake --build --preset web -j $(JOBS)

serve:
	scripts/serve-web.sh

clean:
	rm -rf build
