# The front door: `make test` proves the project, `make run` shows it.
.PHONY: test run bench deps build build-asan build-tsan test-plain test-asan test-tsan screenshots clean

deps:
	@scripts/install-deps

build: deps
	cmake --preset default
	cmake --build --preset default

build-asan: deps
	cmake --preset asan
	cmake --build --preset asan

test-plain: build
	ctest --preset default

test-asan: build-asan
	ctest --preset asan

test: test-plain test-asan

# The Qt front end under ThreadSanitizer: the port thread and its waits.
build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan

test-tsan: build-tsan
	ctest --preset tsan

# Figures, never pass/fail on time.
bench: build
	build/bin/norvane-bench

run: build
	scripts/run-demo

screenshots: build
	scripts/screenshots

clean:
	rm -rf build build-asan build-tsan
