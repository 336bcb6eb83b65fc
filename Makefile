# The commands a newcomer needs; CMake does the real work under build/.
BUILD   ?= build
PREFIX  ?= /usr/local
JOBS    ?= $(shell nproc 2>/dev/null || echo 2)
CMAKE_FLAGS ?=
FUZZ_SECONDS ?= 60

.PHONY: all deps configure run test test-deps install bench fuzz format format-check clean

all: configure
	cmake --build $(BUILD) -j $(JOBS)

deps:
	@bash scripts/ensure-deps.sh

configure: deps
	@cmake -S . -B $(BUILD) -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null

# Starts the tool in a fresh copy of the demo project, mounted as drive C:. Builds the tool
# alone, not the tests.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target trelvan
	rm -rf $(BUILD)/demo
	cp -r examples/demo $(BUILD)/demo
	cd $(BUILD)/demo && TRELVAN_DRIVES="C=$(CURDIR)/$(BUILD)/demo" $(CURDIR)/$(BUILD)/trelvan

# The suite's own packages come before the build, which looks for nasm: groff-base renders the
# man page in its test; strace injects signals into a save, call by call; dosbox and nasm run the build in DOSBox, a test that is skipped, saying
# so, where dosbox cannot be installed (CI installs it, and there it must run).
test-deps:
	@bash scripts/ensure-deps.sh groff-base strace
	@bash scripts/ensure-deps.sh dosbox nasm || echo "dosbox or nasm is missing: the build in DOSBox is not tested"

test: test-deps
	@$(MAKE) --no-print-directory all
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: all
	cmake --install $(BUILD) --prefix $(PREFIX)

# Builds the benchmarks and runs the save's, side by side with gcc -MM and makedepend.
bench: configure
	@bash scripts/ensure-deps.sh xutils-dev || echo "makedepend (xutils-dev) is missing: the save is compared with gcc -MM only"
	cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	$(BUILD)/save_bench

# Builds the fuzz targets with clang (in build-fuzz/) and runs each for FUZZ_SECONDS.
fuzz:
	@JOBS=$(JOBS) bash scripts/fuzz.sh build-fuzz $(FUZZ_SECONDS)

# Brings every C++ file into the house style (.clang-format), or checks that it is.
format:
	@bash scripts/format.sh

format-check:
	@bash scripts/format.sh --check

clean:
	rm -rf $(BUILD)
