# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

.PHONY: run test test-load test-sanitize test-tsan test-debian13 check-clang fuzz build configure setup package clean bench check-style

run: build
	@tools/run.sh $(BUILD_DIR)/Ordiluna

# Beyond the build's packages, the suite needs a Wayland compositor, strace
# to kill and stop a save at its system calls, and a session bus with the
# accessibility bus and its Python binding to hear what a screen reader hears.
TEST_PACKAGES = weston strace dbus-daemon at-spi2-core python3-pyatspi

test: build
	@tools/setup.sh $(TEST_PACKAGES)
	@cmake --build $(BUILD_DIR) --target ordiluna_tests
	@tools/test.sh $(BUILD_DIR)

# The same suite beside a CPU load of four busy processes per core: a test
# checks what the program does, never how fast the machine is, so it passes
# there too.
test-load: build
	@tools/setup.sh $(TEST_PACKAGES) stress-ng
	@cmake --build $(BUILD_DIR) --target ordiluna_tests
	@tools/with_load.sh tools/test.sh $(BUILD_DIR)

# The program alone: the tests are built by `make test`.
build: configure
	@cmake --build $(BUILD_DIR)

# A Debian package of the program, made by CPack in $(BUILD_DIR), then
# checked with lintian, desktop-file-validate and appstreamcli.
PACKAGE_CHECK_PACKAGES = lintian desktop-file-utils appstream
package: build
	@tools/setup.sh $(PACKAGE_CHECK_PACKAGES)
	@cd $(BUILD_DIR) && cpack
	@tools/check_package.sh $(BUILD_DIR)/ordiluna_*.deb

# The README's screenshots, taken of the real program on a virtual screen.
.PHONY: screenshots
screenshots: build
	@tools/screenshots.sh $(BUILD_DIR)/Ordiluna

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

setup:
	@tools/setup.sh

# The whole suite once more, in build folder $(1), built with the sanitizers
# that option $(2) turns on: any report fails it.
define sanitized_suite
	@tools/setup.sh $(TEST_PACKAGES)
	@test -f $(1)/build.ninja || \
		cmake -S . -B $(1) -G Ninja -DCMAKE_BUILD_TYPE=Debug -D$(2)=ON
	@cmake --build $(1) --target ordiluna_tests
	@tools/test.sh $(1)
endef

# AddressSanitizer (leaks included) and UndefinedBehaviorSanitizer.
SANITIZE_DIR ?= build-sanitize
test-sanitize: setup
	$(call sanitized_suite,$(SANITIZE_DIR),ORDILUNA_SANITIZE)

# ThreadSanitizer, which slows every thread several times over: the suite's
# waits are stretched to match.
TSAN_DIR ?= build-tsan
test-tsan: export ORDILUNA_TEST_PATIENCE ?= 3
test-tsan: setup
	$(call sanitized_suite,$(TSAN_DIR),ORDILUNA_TSAN)

# The two file readers under libFuzzer, built with clang, FUZZ_SECONDS each.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 300
fuzz: setup
	@tools/setup.sh clang libclang-rt-dev
	@test -f $(FUZZ_DIR)/build.ninja || \
		CC=clang CXX=clang++ cmake -S . -B $(FUZZ_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORDILUNA_FUZZ=ON
	@cmake --build $(FUZZ_DIR) --target fuzz_list_file fuzz_sound_open
	@tools/fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

# `make check-style`, `make test` and `make fuzz FUZZ_SECONDS=5` on Debian 13,
# in a chroot kept in DEBIAN13_CACHE, from a fresh clone of the current commit.
# Needs root and Debian's mirrors.
DEBIAN13_CACHE ?= /var/cache/ordiluna/debian13
test-debian13:
	@tools/test_debian13.sh $(DEBIAN13_CACHE)

# The whole tree (program, tests, benchmark) built with Clang under the same
# flags, each warning an error: Clang finds nothing that GCC lets through.
CLANG_DIR ?= build-clang
check-clang: setup
	@tools/setup.sh $(TEST_PACKAGES) clang
	@test -f $(CLANG_DIR)/build.ninja || \
		CC=clang CXX=clang++ cmake -S . -B $(CLANG_DIR) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
			-DORDILUNA_BENCH=ON -DCMAKE_COMPILE_WARNING_AS_ERROR=ON
	@cmake --build $(CLANG_DIR) --target all ordiluna_tests

# The benchmark, in its own Release build: prints one table of figures and goals.
BENCH_DIR ?= build-bench
bench: setup
	@test -f $(BENCH_DIR)/build.ninja || \
		cmake -S . -B $(BENCH_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release -DORDILUNA_BENCH=ON
	@cmake --build $(BENCH_DIR) --target ordiluna_bench
	@$(BENCH_DIR)/bench/ordiluna_bench

# Every build folder the targets above make (the Debian 13 cache is outside
# the tree and stays).
clean:
	rm -rf $(BUILD_DIR) $(SANITIZE_DIR) $(TSAN_DIR) $(FUZZ_DIR) $(CLANG_DIR) $(BENCH_DIR)

# The sources as .clang-format lays them out, every window handler guarded, and
# every include allowed by the layer table in docs/design.md.
check-style:
	@tools/check_style.sh
