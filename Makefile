# The two commands of the README, installing and packaging, and the sanitizer runs the CI
# adds on top.
BUILD ?= build
JOBS ?= $(shell nproc)
# Where `make install` puts the game; a packager staging files adds DESTDIR=... as usual.
PREFIX ?= /usr/local

.PHONY: play test build install uninstall package pictures sanitize format-check ci

play: build
	./$(BUILD)/crunchlet

# Only the game and what it needs; the tests come with `make test`.
build:
	./scripts/install-deps.sh play
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF
	cmake --build $(BUILD) -j $(JOBS)

test:
	./scripts/install-deps.sh tests
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# Removes what the last `make install` wrote, as $(BUILD)/install_manifest.txt lists it.
uninstall:
	cmake --build $(BUILD) --target uninstall

# The .deb, from a build of its own with Debian's hardening flags and no tests.
package:
	./scripts/install-deps.sh package
	DEB_BUILD_MAINT_OPTIONS=hardening=+all; export DEB_BUILD_MAINT_OPTIONS; \
	cmake -S . -B $(BUILD)-package -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF \
	  -DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(BUILD)-package -j $(JOBS)
	cd $(BUILD)-package && cpack
	@ls $(BUILD)-package/crunchlet_*.deb

# The README's pictures in docs/pictures, from the key script there; a test fails while any
# of them is not what this writes.
pictures: build
	cmake --build $(BUILD) --target pictures

# Every test under AddressSanitizer + UndefinedBehaviorSanitizer, and again under
# ThreadSanitizer. The package tests are left to `make test`: they test packing, not code.
sanitize:
	./scripts/install-deps.sh tests
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCRUNCHLET_SANITIZE=address,undefined
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) -LE package
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCRUNCHLET_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS) -LE package

# Every C++ file of the project as .clang-format has it.
format-check:
	./scripts/install-deps.sh tests
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

ci: format-check test sanitize package
