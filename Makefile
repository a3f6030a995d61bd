# The two commands of the README, and the sanitizer runs the CI adds on top.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: play test build sanitize fuzz soak ci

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

# Both fuzz targets from the committed corpus for about a minute in all; new inputs go to
# build-fuzz/corpus, and an input that crashes or breaks a rule is kept in build-fuzz/found
# (the run then fails). Memory is bounded: a single allocation of 64 MB or more fails the run,
# and so does a process past 1 GB (the address checks keep freed memory aside for a while).
FUZZ_FLAGS = -rss_limit_mb=1024 -malloc_limit_mb=64 -print_final_stats=1
fuzz:
	./scripts/install-deps.sh --fuzz
	CC=clang CXX=clang++ cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCRUNCHLET_FUZZ=ON
	cmake --build build-fuzz -j $(JOBS)
	mkdir -p build-fuzz/corpus/game_keys build-fuzz/corpus/key_script build-fuzz/found
	./build-fuzz/fuzz/game_keys_fuzz $(FUZZ_FLAGS) -max_len=4096 -max_total_time=40 \
	  -artifact_prefix=build-fuzz/found/game_keys- build-fuzz/corpus/game_keys fuzz/corpus/game_keys
	./build-fuzz/fuzz/key_script_fuzz $(FUZZ_FLAGS) -max_total_time=20 \
	  -artifact_prefix=build-fuzz/found/key_script- build-fuzz/corpus/key_script fuzz/corpus/key_script

# 1,000 whole games with seeded random keys under AddressSanitizer + UndefinedBehaviorSanitizer,
# checked after every frame: four runs of 250 side by side, seeds 1 to 1000.
soak:
	./scripts/install-deps.sh --tests
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DCRUNCHLET_SANITIZE=address,undefined
	cmake --build build-asan -j $(JOBS) --target random_games
	printf '1\n251\n501\n751\n' | xargs -P 4 -I SEED ./build-asan/random_games 250 SEED

ci: test sanitize fuzz soak
