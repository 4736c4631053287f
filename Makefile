# make run: set up, build, and start the program in the current directory.
# make test: set up, build, and run every test under one virtual X server.
# make bench: set up, build the program and the benchmarks, and measure them (bench/run.sh).
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test bench build deps pictures clean

deps:
	@sh scripts/install-deps

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	./$(BUILD)/tivolane

test: build
	xvfb-run -a -s "-screen 0 1280x1024x24" ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target bench-programs
	bash bench/run.sh $(BUILD)

# Draws every picture again into resources/ (they are committed; the build does not need this).
pictures: deps
	@cmake -S . -B $(BUILD) >/dev/null
	@cmake --build $(BUILD) --target make-pictures

clean:
	rm -rf $(BUILD)
