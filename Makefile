# SPDX-License-Identifier: GPL-3.0-or-later
# Two entry points for a fresh Debian 12 machine: `make run` and `make test`.
# Both install what is missing, configure and build first.

BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# Extra CMake settings, e.g. CMAKE_ARGS=-DLABYRINTH_WERROR=ON as CI uses.
CMAKE_ARGS ?=
# A compiler cache, where there is one (make test installs it), lets the
# builds share their objects: make programs compiles nothing that make test
# compiled, and a clone in another folder reuses this one's. Looked up when a
# recipe runs, after deps may have installed it.
CCACHE = $(shell command -v ccache 2>/dev/null)
LAUNCHER_ARGS = $(if $(CCACHE),-DCMAKE_CXX_COMPILER_LAUNCHER=$(CCACHE) -DCMAKE_C_COMPILER_LAUNCHER=$(CCACHE))
export CCACHE_BASEDIR := $(CURDIR)

.PHONY: all deps configure build run test bench clean test-sanitize fuzz fuzz-smoke package tidy format-check programs \
	web web-serve web-test

all: build

# What install-deps.sh adds to the packages for building and running:
# --test the tools only the tests use, --web the WebAssembly toolchain.
DEPS_FLAGS ?=
test test-sanitize fuzz fuzz-smoke bench package tidy format-check: DEPS_FLAGS += --test

deps:
	@bash scripts/install-deps.sh $(DEPS_FLAGS)

configure: deps
	@cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=Release $(LAUNCHER_ARGS) $(CMAKE_ARGS) >/dev/null

build: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the window: the tests and their tools are make test's.
run: configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target labyrinth
	@$(BUILD_DIR)/ui/labyrinth

test: build
	@ctest --test-dir $(BUILD_DIR) --output-on-failure --no-tests=error -j $(JOBS)

# The whole suite again under AddressSanitizer + UndefinedBehaviorSanitizer.
# intercept_strndup=0: with strict string checks ASan wants a NUL inside the
# buffer given to strndup, but libxkbcommon copies the unterminated names of
# an X reply by their length when the window starts on a real X server.
SANITIZE_DIR ?= build-sanitize
SANITIZE_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1:strict_string_checks=1:intercept_strndup=0 \
	LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp:print_suppressions=0 \
	UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1

# -O1 -g1, as the sanitizers advise: half the compile time of -O2 -g, and the
# reports keep their file and line.
SANITIZE_FLAGS = -O1 -g1 -DNDEBUG

test-sanitize: deps
	@cmake -S . -B $(SANITIZE_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo \
		-DCMAKE_CXX_FLAGS_RELWITHDEBINFO="$(SANITIZE_FLAGS)" -DCMAKE_C_FLAGS_RELWITHDEBINFO="$(SANITIZE_FLAGS)" -DLABYRINTH_SANITIZE=ON -DLABYRINTH_BUILD_BENCH=OFF $(LAUNCHER_ARGS) $(CMAKE_ARGS) >/dev/null
	@$(SANITIZE_ENV) cmake --build $(SANITIZE_DIR) -j $(JOBS)
	@$(SANITIZE_ENV) ctest --test-dir $(SANITIZE_DIR) --output-on-failure -j $(JOBS)

# The engine fuzzer (clang + libFuzzer). FUZZ_SECONDS bounds fuzz-smoke.
FUZZ_DIR ?= build-fuzz
FUZZ_SECONDS ?= 60

fuzz: deps
	@bash scripts/run-fuzz.sh $(FUZZ_DIR) 0

fuzz-smoke: deps
	@bash scripts/run-fuzz.sh $(FUZZ_DIR) $(FUZZ_SECONDS)

bench: build
	@bash scripts/run-benchmarks.sh $(BUILD_DIR)

# The Debian package (CPack) in build-package/, built with the distribution's
# flags (packaging/build-deb.sh), then checked: packaging/check-deb.sh.
PACKAGE_DIR ?= build-package
package: deps
	@bash packaging/build-deb.sh $(PACKAGE_DIR) $(CMAKE_ARGS)

# clang-tidy (.clang-tidy) over the programs' own sources, with the compile
# commands of the build (the window's generated moc files included).
tidy: build
	@run-clang-tidy -p $(BUILD_DIR) -quiet -j $(JOBS) '$(CURDIR)/(engine|render|export|io|cli|ui)/' >$(BUILD_DIR)/tidy.log 2>&1 \
		|| { grep -E 'warning:|error:' $(BUILD_DIR)/tidy.log; exit 1; }
	@echo "clang-tidy: no findings"

# Every C++ file as clang-format (.clang-format) would write it.
format-check: deps
	@git ls-files '*.cpp' '*.h' | xargs clang-format --dry-run -Werror
	@echo "clang-format: every file in the house style"

# The two programs alone, as a distribution builds them: no test tools.
PROGRAMS_DIR ?= build-programs
programs: deps
	@out=$$(cmake -S . -B $(PROGRAMS_DIR) -DCMAKE_BUILD_TYPE=Release -DBUILD_TESTING=OFF $(LAUNCHER_ARGS) $(CMAKE_ARGS) 2>&1) \
		|| { echo "$$out"; exit 1; }; \
		if echo "$$out" | grep -q 'CMake Warning'; then echo "$$out"; exit 1; fi
	@cmake --build $(PROGRAMS_DIR) -j $(JOBS) --target labyrinth labyrinth-cli

# The web page (web/): the engine in WebAssembly and the static site in
# build-web/site/. web-serve serves it on http://127.0.0.1:8080/ for trying
# it; web-test checks it against labyrinth-cli, in node and in chromium.
WEB_DIR ?= build-web
web: DEPS_FLAGS += --web
web-test: DEPS_FLAGS += --web --test

web: deps
	@cmake -S web -B $(WEB_DIR) -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/web/wasm32-wasi.cmake -DCMAKE_BUILD_TYPE=Release $(LAUNCHER_ARGS) $(CMAKE_ARGS) >/dev/null
	@cmake --build $(WEB_DIR) -j $(JOBS)

web-serve: web
	@echo "Labyrinth in the browser: http://127.0.0.1:8080/ (Ctrl+C stops)"
	@cd $(WEB_DIR)/site && python3 -m http.server 8080 --bind 127.0.0.1

web-test: web configure
	@cmake --build $(BUILD_DIR) -j $(JOBS) --target labyrinth-cli
	@cd tests/web && npm ci --no-audit --no-fund --loglevel=error
	@LABYRINTH_CLI=$(CURDIR)/$(BUILD_DIR)/cli/labyrinth-cli LABYRINTH_SITE=$(CURDIR)/$(WEB_DIR)/site \
		sh tests/support/own-home.sh node --test tests/web/

clean:
	@rm -rf $(BUILD_DIR) $(WEB_DIR)
