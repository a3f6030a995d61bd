# The two commands of the README, and the sanitizer runs the CI adds on top.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build sanitize format-check ci

play: build
	./$(BUILD)/crunchlet

test:
	./scripts/install-deps.sh --tests
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

build:
	./scripts/install-deps.sh
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Every test under AddressSanitizer + UndefinedBehaviorSanitizer, and again under
# ThreadSanitizer.
sanitize:
	./scripts/install-deps.sh --tests
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCRUNCHLET_SANITIZE=address,undefined
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=Debug -DCRUNCHLET_SANITIZE=thread
	cmake --build build-tsan -j $(JOBS)
	cd build-tsan && TSAN_OPTIONS=halt_on_error=1 ctest --output-on-failure -j $(JOBS)

# Every C++ file of the project as .clang-format has it.
format-check:
	./scripts/install-deps.sh --tests
	git ls-files '*.h' '*.cpp' | xargs clang-format --dry-run -Werror

ci: format-check test sanitize
