# make (or make help): lists these targets.
# make run: installs what the program needs, builds the program alone, and starts it in the current
#   directory.
# make test: installs what the tests need too, builds, and runs every test under a virtual X server (a
#   few tests start one of their own).
#   The build compiles the benchmark programs and the picture drawer too (nothing of them runs but the
#   drawer, whose pictures a test compares with the committed ones).
#   After the normal run (gcc) it builds everything again with clang, AddressSanitizer and
#   UndefinedBehaviorSanitizer, and runs the tests but the real-time and end-to-end ones; beside it, it
#   builds the fuzz targets and runs each for a minute. The tests thus compile with both compilers.
# make fuzz: set up, build the fuzz targets (clang, libFuzzer) and run each one for ten minutes.
# make bench: set up, build the program and the benchmarks, and measure them (bench/run.sh).
BUILD ?= build
SANITIZE_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
JOBS ?= $(shell nproc)
# Ninja for a new build folder (one that exists keeps its own generator).
CMAKE_GENERATOR ?= Ninja
export CMAKE_GENERATOR
XVFB = xvfb-run -a -s "-screen 0 1280x1024x24"
# The toolkit keeps some memory until the process ends: its font libraries' allocations are suppressed,
# ours are not (tests/sanitizer/lsan.supp).
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 G_SLICE=always-malloc \
	LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizer/lsan.supp:print_suppressions=0

# The program alone, or with its tests and benchmarks (one build folder: the options say which).
PROGRAM_CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVOLANE_TESTS=OFF -DTIVOLANE_BENCH=OFF
FULL_CONFIG = -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTIVOLANE_TESTS=ON -DTIVOLANE_BENCH=ON

.PHONY: help run test bench build deps deps-program pictures clean sanitize-build sanitize-test fuzz-build \
	fuzz fuzz-minute

help:
	@echo "make run        installs what the program needs, builds it and starts it in the current directory"
	@echo "make test       installs what the tests need, builds everything and runs every test (some minutes)"
	@echo "make build      builds the program, the tests and the benchmark programs in $(BUILD)/"
	@echo "make fuzz       builds the fuzz targets in $(FUZZ_BUILD)/ and runs each one for ten minutes"
	@echo "make bench      builds the program and the benchmarks, and measures them"
	@echo "make pictures   draws every picture of resources/ again"
	@echo "make clean      removes the build folders"
	@echo "Options: JOBS=n (parallel jobs, default $(JOBS)), BUILD=dir."

deps-program:
	@sh scripts/install-deps program

deps:
	@sh scripts/install-deps test

build: deps
	@cmake -S . -B $(BUILD) $(FULL_CONFIG) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: deps-program
	@cmake -S . -B $(BUILD) $(PROGRAM_CONFIG) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target tivolane
	$(abspath $(BUILD))/tivolane

test: build
	$(XVFB) ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)
	@$(MAKE) --no-print-directory -j2 sanitize-test fuzz-minute

sanitize-build: deps
	@cmake -S . -B $(SANITIZE_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTIVOLANE_SANITIZE=ON \
		-DTIVOLANE_BENCH=OFF >/dev/null
	@cmake --build $(SANITIZE_BUILD) -j $(JOBS)

sanitize-test: sanitize-build
	$(SANITIZER_ENV) $(XVFB) ctest --test-dir $(SANITIZE_BUILD) -LE "realtime|e2e" --output-on-failure -j $(JOBS)

fuzz-build: deps
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTIVOLANE_FUZZ=ON \
		-DTIVOLANE_TESTS=OFF -DTIVOLANE_BENCH=OFF >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS)

fuzz: fuzz-build
	sh fuzz/run.sh $(FUZZ_BUILD) 600

fuzz-minute: fuzz-build
	sh fuzz/run.sh $(FUZZ_BUILD) 60

bench: deps
	@cmake -S . -B $(BUILD) $(FULL_CONFIG) >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench-programs
	bash bench/run.sh $(BUILD)

# Draws every picture again into resources/ (they are committed; the build does not need this).
pictures: deps-program
	@cmake -S . -B $(BUILD) $(PROGRAM_CONFIG) >/dev/null
	@cmake --build $(BUILD) --target make-pictures

clean:
	rm -rf $(BUILD) $(SANITIZE_BUILD) $(FUZZ_BUILD)
