# Set-up and everyday commands. Each target configures and builds what it
# needs, so both work on a fresh clone. The builds themselves are the
# configure presets of CMakePresets.json; BUILD puts one in another
# directory.
BUILD ?= build
PRESET ?= release
CMAKE_FLAGS ?=
GENERATOR := $(shell command -v ninja >/dev/null 2>&1 && echo "-G Ninja")

.PHONY: all configure build programs run fly test sanitize fuzz bench install package windows windows-test windows-e2e windows-zip format format-check clean

all: build

configure:
	cmake --preset $(PRESET) -B $(BUILD) $(GENERATOR) $(CMAKE_FLAGS)

build: configure
	cmake --build $(BUILD)

# The programs alone, without the test suite and the benchmarks: what
# `make run` and `make fly` need.
programs: configure
	cmake --build $(BUILD) --target programs

# Runs norvane on the example airport in a working directory of its own,
# which holds the example description and a speech directory made by
# norvane-voice. When espeak-ng cannot start (its voices missing) it says so
# and the run goes on with the example's speech resource and no clips.
run: programs
	mkdir -p $(BUILD)/run
	cp example/ord.app $(BUILD)/run/
	$(BUILD)/voice/norvane-voice $(BUILD)/run || { [ $$? -eq 2 ] && cp example/VOC.RSC $(BUILD)/run/; }
	cd $(BUILD)/run && ../norvane

# Test-flies the example adventure that `make run` wrote (answered ord, y),
# with its report and picture.
fly: programs
	cd $(BUILD)/run && ../fly/norvane-fly ord --svg ord.svg

test: build
	cd $(BUILD) && ctest --output-on-failure -j4

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
sanitize:
	$(MAKE) test BUILD=build-sanitize PRESET=sanitize

# Bounded libFuzzer runs (clang): FUZZ_SECONDS for each target.
FUZZ_SECONDS ?= 60
fuzz:
	cmake --preset fuzz -B build-fuzz $(GENERATOR) $(CMAKE_FLAGS)
	cmake --build build-fuzz --target fuzzers
	fuzz/run.sh build-fuzz $(FUZZ_SECONDS)

# The benchmark of writing an adventure, then whole runs of norvane against
# the durable floor: 41 pairs, the median of the per-pair ratios; and whole
# runs of norvane-voice against whole runs of norvane, 21 pairs.
bench: build
	$(BUILD)/bench/norvane_bench
	$(BUILD)/bench/norvane_fly_bench
	python3 bench/whole_run.py $(BUILD)/norvane $(BUILD)/bench/durable_floor 41
	python3 bench/practice_run.py $(BUILD)/norvane 41
	python3 bench/kit_run.py $(BUILD)/voice/norvane-voice $(BUILD)/norvane 21
	python3 bench/import_run.py $(BUILD)/import/norvane-import 21

# Installs the programs, their man pages and the documentation under PREFIX
# (DESTDIR, when given, is put in front as usual).
PREFIX ?= /usr/local
install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# The Debian package and the .tar.gz, in $(BUILD).
package: build
	cd $(BUILD) && cpack

# The Windows build: a static norvane.exe (and every other program) and the
# test suite, cross-built with mingw-w64; the suite, an end-to-end
# comparison with the Linux build, and key answers in wine's console run
# under wine.
WINDOWS_BUILD ?= build-windows
windows:
	cmake --preset windows -B $(WINDOWS_BUILD) $(GENERATOR) $(CMAKE_FLAGS)
	cmake --build $(WINDOWS_BUILD)

windows-test: windows
	cd $(WINDOWS_BUILD) && ctest --output-on-failure

windows-e2e: build windows-zip
	tools/compare_windows.sh $(BUILD)/norvane $(WINDOWS_BUILD)/norvane-*-win64.zip
	tools/wine_console_check.py $(BUILD)/norvane $(WINDOWS_BUILD)/norvane.exe example

# norvane-VERSION-win64.zip: the programs, the example airport, the speech
# kit (made by the Linux build's norvane-voice), the manuals as HTML, the
# licence and a README for Windows users, all as Windows text files.
windows-zip: build windows
	tools/windows_zip.sh $(WINDOWS_BUILD) $(BUILD)/voice/norvane-voice

# Formats every C and C++ file the project keeps with clang-format and
# .clang-format; format-check changes nothing and fails on a file that is
# not formatted.
FORMATTED = git ls-files '*.c' '*.cc' '*.h'
format:
	$(FORMATTED) | xargs clang-format -i

format-check:
	$(FORMATTED) | xargs clang-format --dry-run --Werror

clean:
	rm -rf build build-sanitize build-fuzz $(WINDOWS_BUILD)
