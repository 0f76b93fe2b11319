# The front door: `make test` proves the project, `make run` shows it.
.PHONY: test run bench deps build build-asan build-tsan test-plain test-asan test-tsan screenshots clean build-fuzz fuzz package

deps:
	@scripts/install-deps

# A folder is configured once; after that the build itself configures again
# when a CMakeLists.txt changed (after a change of CMakePresets.json: make clean).
build: deps
	@test -f build/CMakeCache.txt || cmake --preset default
	cmake --build --preset default

build-asan: deps
	@test -f build-asan/CMakeCache.txt || cmake --preset asan
	cmake --build --preset asan

test-plain: build
	ctest --preset default

test-asan: build-asan
	ctest --preset asan

# Both runs. The plain tests mostly wait on pseudo-terminals, so the
# sanitizer build compiles meanwhile (its output in build-asan.log).
test: build
	@scripts/run-tests

# The Qt front end under ThreadSanitizer: the port thread and its waits.
build-tsan: deps
	cmake --preset tsan
	cmake --build --preset tsan

test-tsan: build-tsan
	ctest --preset tsan

# libFuzzer over every fuzz target (clang, build-fuzz/), FUZZ_SECONDS each, on a
# copy of its seed corpus so new inputs never land in fuzz/corpus/. Stops at
# the first failure; its input is in build-fuzz/artifacts/<target>/.
FUZZ_SECONDS ?= 60
FUZZ_TARGETS = $(notdir $(wildcard fuzz/corpus/*))

build-fuzz:
	@scripts/install-deps fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz

fuzz: build-fuzz
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$t build-fuzz/artifacts/$$t && \
	  cp fuzz/corpus/$$t/* build-fuzz/corpus/$$t/ && \
	  echo "fuzz: $$t for $(FUZZ_SECONDS) s" && \
	  UBSAN_OPTIONS=print_stacktrace=1 build-fuzz/bin/$${t}_fuzz \
	    -max_total_time=$(FUZZ_SECONDS) -print_final_stats=1 \
	    -artifact_prefix=build-fuzz/artifacts/$$t/ build-fuzz/corpus/$$t || exit 1; \
	done

# Figures, never pass/fail on time.
bench: build
	build/bin/norvane-bench

run: build
	scripts/run-demo

screenshots: build
	scripts/screenshots

# The Debian package of the plain build: build/norvane_<version>_<arch>.deb.
package: build
	cpack --config build/CPackConfig.cmake -B build

clean:
	rm -rf build build-asan build-tsan build-fuzz build-asan.log
