# The two commands of the README, and a few more for developers.
JOBS ?= $(shell nproc)
RELEASE := build/release
DEV := build/dev
ASAN := build/asan

.PHONY: play test bench deps release dev asan format clean

play: deps release
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found: watch the game headless with '$(RELEASE)/tessaro --headless --script docs/examples/watch.txt' (it writes screenshots), or run 'xvfb-run make play'."; \
	else \
	  $(RELEASE)/tessaro; \
	fi

test: deps dev asan
	cd $(DEV) && ctest --output-on-failure -j $(JOBS)
	cd $(ASAN) && ASAN_OPTIONS=detect_leaks=1 ctest --output-on-failure -j $(JOBS)

# The windowed frame is measured in a virtual X server.
bench: deps release
	@tools/deps.sh xvfb xauth
	tools/bench.sh $(RELEASE)

deps:
	@tools/deps.sh

release:
	cmake --preset release >/dev/null
	cmake --build $(RELEASE) -j $(JOBS)

dev:
	cmake --preset dev >/dev/null
	cmake --build $(DEV) -j $(JOBS)

asan:
	cmake --preset asan >/dev/null
	cmake --build $(ASAN) -j $(JOBS)

format:
	git ls-files '*.cpp' '*.h' | xargs clang-format -i

clean:
	rm -rf build
