# make test   install what is missing, build every tree, run every test
# make demo   install what is missing, build, try both libraries under Wine
# make build  build only; dist/ then holds what ships
# make fuzz   fuzz every target for FUZZ_SECONDS each (default 60), at once
#             (the figures go to docs/reliability.md)
# make bench  install what is missing, build in release mode, run the benchmarks
#             (the table goes to bench/results.md)
# make release  build both trees in release mode and write dist/release/:
#             the signed setup program, MSI and zip, and SHA256SUMS (see
#             tools/release for the certificate); then two clean builds
#             of the commit compared byte for byte (tools/reproducible)
# make storm  the long storm of random traffic under Wine, then the storm of
#             processes killed at random with a dialog open or a session
#             running (STORM_MESSAGES=N and STORM_FAULT_MESSAGES=N for other
#             lengths, 0 for no fault storm; STORM_OPTIONS for more;
#             the figures go to docs/reliability.md)
BUILD ?= build
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 60
# Where make fuzz and make storm write the figures of their last run.
RELIABILITY_RESULTS ?= docs/reliability.md
STORM_MESSAGES ?= 1000000
STORM_FAULT_MESSAGES ?= 200000
STORM_OPTIONS ?=
# The build trees' own makes need not announce every directory.
MAKEFLAGS += --no-print-directory

.PHONY: setup build build-win32 build-win64 build-native build-fuzz test fuzz demo bench storm release reproducible clean

setup:
	@tools/setup

# Two cross build trees from the same sources: win32 makes VELAROLL.DLL and
# VELAHOST.EXE, win64 their 64-bit twins VELARO64.DLL and VELAHO64.EXE. They
# build side by side with the native tree and the fuzz targets, sharing
# JOBS processes. The setup
# program, made in the 32-bit tree, packs both, so it comes last.
build: setup
	@$(MAKE) -j $(JOBS) build-win32 build-win64 build-native build-fuzz
	@cmake --build $(BUILD)/win32 -j $(JOBS) --target setup_program_tests msi_package_tests
	@printf 'subdirs("native" "win32" "win64" "fuzz")\n' > $(BUILD)/CTestTestfile.cmake

build-win32 build-win64: build-%:
	@cmake --no-warn-unused-cli -S . -B $(BUILD)/$* -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-$(if $(filter win32,$*),i686,x86_64).cmake \
	  -DCMAKE_BUILD_TYPE=Release >/dev/null
	+@cmake --build $(BUILD)/$*

build-native:
	@cmake -S . -B $(BUILD)/native -DCMAKE_BUILD_TYPE=Debug >/dev/null
	+@cmake --build $(BUILD)/native

# The fuzz targets build with clang and libFuzzer, apart from the g++ tree.
build-fuzz:
	@cmake -S fuzz -B $(BUILD)/fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
	+@cmake --build $(BUILD)/fuzz

test: build
	@cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

fuzz: setup
	@$(MAKE) build-fuzz
	@fuzz/run-all $(BUILD)/fuzz $(FUZZ_SECONDS) $(RELIABILITY_RESULTS)

# The 32-bit library in a 32-bit Wine prefix, then its 64-bit twin with a
# 64-bit LEGACY.EXE in a 64-bit one: never both hooks live in one prefix.
demo: build
	@tools/setup demo
	@tools/demo $(BUILD)/win32
	@tools/demo $(BUILD)/win64

bench: setup
	@BUILD=$(BUILD) bench/run

storm: build
	@STORM_FAULT_MESSAGES=$(STORM_FAULT_MESSAGES) tools/storm $(BUILD)/win32 --results $(RELIABILITY_RESULTS) -m $(STORM_MESSAGES) $(STORM_OPTIONS)

release: setup
	@JOBS=$(JOBS) tools/release $(BUILD)
	@$(MAKE) reproducible

reproducible: setup
	@JOBS=$(JOBS) tools/reproducible $(BUILD)

clean:
	rm -rf $(BUILD) dist
