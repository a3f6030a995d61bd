# The two commands of the README, installing and packaging, and the sanitizer runs the CI
# adds on top.
BUILD ?= build
JOBS ?= $(shell nproc)
# Where `make install` puts the game; a packager staging files adds DESTDIR=... as usual.
PREFIX ?= /usr/local
# Each build is a configure preset of CMakePresets.json, which an IDE and `cmake --preset` see
# as well. The project's own builds (tests, sanitizers, fuzzing, soak, pictures) fail on a
# warning; the player's (`make build`, `make play`) and the packager's (`make package`) never do,
# as they may meet a compiler or flags the project has not seen. .ci/run asks for it in the
# package's build as well, with PACKAGE_WERROR=ON. Switching one build folder between the two
# rebuilds it.
PACKAGE_WERROR ?= OFF

.PHONY: play test build retro retro-picture install uninstall package pictures sanitize fuzz soak format-check tidy ci web web-native web-test web-bench web-picture

# ARGS="..." passes options to the game, as in `make play ARGS="--scale 2"`.
play: build
	./$(BUILD)/crunchlet $(ARGS)

# Only the game and what it needs; the tests come with `make test`.
build:
	./scripts/install-deps.sh play
	cmake --preset play -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)

# The libretro core, crunchlet_libretro.so, and its crunchlet_libretro.info beside it.
retro:
	./scripts/install-deps.sh play
	cmake --preset retro -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target crunchlet_libretro
	@ls $(BUILD)/crunchlet_libretro.so $(BUILD)/crunchlet_libretro.info

# The README's picture of the core in RetroArch, in play (taken in real time, so compared by no
# test): the start of the README's tour replayed, then arrows typed into the window.
retro-picture:
	./scripts/install-deps.sh tests
	cmake --preset test -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target crunchlet_libretro x_window_poke
	rm -rf $(BUILD)/retro-picture && mkdir -p $(BUILD)/retro-picture
	printf '1 key 4\n2 key Space\n3 key Space\n' >$(BUILD)/retro-picture/start.keys
	sh tests/retro/retroarch_run.sh $(BUILD)/crunchlet_libretro.so $(BUILD)/crunchlet_libretro.info \
	  $(CURDIR)/$(BUILD)/retro-picture/start.keys $(CURDIR)/$(BUILD)/retro-picture/out 900 \
	  $(BUILD)/x_window_poke window
	mkdir -p docs/pictures/retroarch
	cp $(BUILD)/retro-picture/out/shot.png docs/pictures/retroarch/retroarch.png

test:
	./scripts/install-deps.sh tests
	cmake --preset test -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	$(MAKE) web-test

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what the last `make install` wrote, as $(BUILD)/install_manifest.txt lists it.
uninstall:
	cmake --build $(BUILD) --target uninstall

# The page in build-web/site/: static files that any web server can serve as they are.
web:
	./scripts/install-deps.sh web
	emcmake cmake --preset web
	cmake --build build-web -j $(JOBS)

# The test driver, from the lock file; it drives the installed Chromium and downloads none.
tests/page/node_modules/.package-lock.json: tests/page/package-lock.json
	./scripts/install-deps.sh web-test
	cd tests/page && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund

# The native program the page is compared with: the one `make test` built, else a build of its own.
web-native:
	./scripts/install-deps.sh web-test
	[ -f $(BUILD)/CMakeCache.txt ] || $(MAKE) build
	cmake --build $(BUILD) -j $(JOBS) --target crunchlet

# The page in headless Chromium, its replays against the native program's shots.
web-test: web web-native tests/page/node_modules/.package-lock.json
	cd tests/page && CRUNCHLET_BINARY=$(CURDIR)/$(BUILD)/crunchlet node page_test.mjs

# The page's figures beside the window's, in one run (see bench/page/page_bench.mjs); the window's
# come from the tests' build, with its latency probe and bare presenter.
web-bench: web tests/page/node_modules/.package-lock.json
	./scripts/install-deps.sh bench
	cmake --preset test -B $(BUILD)
	cmake --build $(BUILD) -j $(JOBS) --target crunchlet latency_probe bare_presenter
	CRUNCHLET_BUILD=$(CURDIR)/$(BUILD) node bench/page/page_bench.mjs

# The README's picture of the page, in play (not compared by any test: it is taken in real time).
web-picture: web tests/page/node_modules/.package-lock.json
	cd tests/page && node page_picture.mjs $(CURDIR)/docs/pictures/browser/page.png

# The .deb, from a build of its own with Debian's hardening flags and no tests.
package:
	./scripts/install-deps.sh package
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	cmake --preset package -B $(BUILD)-package -DCRUNCHLET_WERROR=$(PACKAGE_WERROR) \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(BUILD)-package -j $(JOBS)
	cd $(BUILD)-package && cpack
	@ls $(BUILD)-package/crunchlet_*.deb

# The README's pictures in docs/pictures, from the key script there; a test fails while any
# of them is not what this writes.
pictures:
	./scripts/install-deps.sh play
	cmake --preset test -B $(BUILD)
	cmake --build $(BUILD) --target pictures

# Every test under AddressSanitizer + UndefinedBehaviorSanitizer, and again under
# ThreadSanitizer, both built at -O1 as the sanitizers' makers advise: the soak's games run
# three and a half times as fast as unoptimised, and every check stays. The package tests are left to `make test`: they test packing, not code.
# The window tests (label window) are left out of the thread checker's run: the software GL
# driver and the X libraries, not built for it, take locks and free buffers in ways it reports
# against them now and then.
sanitize:
	./scripts/install-deps.sh tests
	cmake --preset asan
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE package
	cmake --preset tsan
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS="halt_on_error=1 suppressions=$(CURDIR)/tests/tsan-suppressions.txt" ctest --output-on-failure -j $(JOBS) -LE "package|window"

# Both fuzz targets from the committed corpus for about a minute in all; new inputs go to
# build-fuzz/corpus, and an input that crashes or breaks a rule is kept in build-fuzz/found
# (the run then fails). Memory is bounded: a single allocation of 64 MB or more fails the run,
# and so does a process past 1 GB (the address checks keep freed memory aside for a while).
FUZZ_FLAGS = -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1
fuzz:
	./scripts/install-deps.sh fuzz
	cmake --preset fuzz
	cmake --build build-fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus/game_keys build-fuzz/corpus/key_script build-fuzz/found
	./build-fuzz/fuzz/game_keys_fuzz $(FUZZ_FLAGS) -max_len=4096 -max_total_time=40 \
	  -artifact_prefix=build-fuzz/found/game_keys- build-fuzz/corpus/game_keys fuzz/corpus/game_keys
	./build-fuzz/fuzz/key_script_fuzz $(FUZZ_FLAGS) -max_total_time=20 \
	  -artifact_prefix=build-fuzz/found/key_script- build-fuzz/corpus/key_script fuzz/corpus/key_script

# 1,000 whole games with seeded random keys under AddressSanitizer + UndefinedBehaviorSanitizer,
# checked after every frame: four runs of 250 side by side, seeds 1 to 1000.
soak:
	./scripts/install-deps.sh tests
	cmake --preset asan
	cmake --build build-asan -j $(JOBS) --target random_games
	printf '1\n251\n501\n751\n' | xargs -P 4 -I SEED ./build-asan/random_games 250 SEED


# Every C++ file of the project as .clang-format has it.
format-check:
	./scripts/install-deps.sh tests
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

# clang-tidy on every source the tests' build compiles, with the checks .clang-tidy chooses;
# any finding fails the run. The probe in tests/boundary is meant not to compile.
tidy:
	./scripts/install-deps.sh tests
	cmake --preset tidy
	run-clang-tidy -p build-tidy -j $(JOBS) -quiet '$(CURDIR)/(src|bench|tests/(?!boundary/))'

# Every check of the continuous integration, as .ci/run lists them.
ci:
	sh .ci/run
