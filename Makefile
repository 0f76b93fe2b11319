# The front door: `make test` proves the project, `make run` shows it.
.PHONY: test run deps build build-asan test-plain test-asan screenshots clean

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

run: build
	scripts/run-demo

screenshots: build
	scripts/screenshots

clean:
	rm -rf build build-asan
