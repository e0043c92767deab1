# The everyday commands. Each installs what is missing first.
#   make play   build optimised and start the game in a window
#   make test   build with AddressSanitizer and UndefinedBehaviorSanitizer, run every test, then
#               the browser test (make web-test)
#   make release-build  build everything optimised, warnings as errors (CI does this too)
#   make bench  build optimised and run the benchmarks
#   make bench-table  the same, summed up in a short table (scripts/bench.sh)
#   make web    build the game for a browser into build/web/ (static files any web host serves)
#   make serve  serve build/web/ on a local port (PORT=8080) and print the addresses to open
#   make web-test  build the page and play it by touch in headless chromium as a phone (tests/web);
#               its pictures go into build/web-test-shots/
.PHONY: deps play test release-build bench bench-table sim web serve web-test clean

JOBS ?= $(shell nproc 2>/dev/null || echo 2)

deps:
	@scripts/install-deps.sh

play: deps
	cmake --preset release
	cmake --build --preset release -j $(JOBS) --target tarneeb
	build/release/shell/tarneeb $(ARGS)

test: deps
	@scripts/install-deps.sh --web
	cmake --preset asan
	cmake --build --preset asan -j $(JOBS)
	ctest --preset asan -j $(JOBS)
	$(MAKE) web-test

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

web-test: web
	/usr/bin/python3 tests/web/browser_test.py --web-dir build/web --shots build/web-test-shots

clean:
	rm -rf build
