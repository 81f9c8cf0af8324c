# Two commands for a fresh Debian 12 machine: `make run` and `make test`.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo

.PHONY: run test build configure setup package clean

run: build
	@tools/run.sh $(BUILD_DIR)/Ordiluna

test: build
	@tools/test.sh $(BUILD_DIR)

build: configure
	@cmake --build $(BUILD_DIR)

# A Debian package of the program, made by CPack in $(BUILD_DIR).
package: build
	@cd $(BUILD_DIR) && cpack

configure: setup
	@test -f $(BUILD_DIR)/build.ninja || \
		cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)

setup:
	@tools/setup.sh

clean:
	rm -rf $(BUILD_DIR)
