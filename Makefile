# Top-level build: `make run` starts the program, `make test` runs the tests
# under AddressSanitizer and UndefinedBehaviorSanitizer.
.PHONY: run test build deps clean bench bench-deps format format-check release-check install fuzz

JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# Where `make install` puts the program and its manual page; DESTDIR, when
# given, is put before it (for staged installs and packages).
PREFIX ?= /usr/local
RELEASE_DIR := build/release
DEBUG_DIR := build/debug

# Installs the build tools and libraries when a fresh machine lacks them.
deps:
	@missing=""; \
	for p in cmake g++ make pkg-config libncurses-dev libgtest-dev libcairo2-dev libpoppler-glib-dev libvterm-dev poppler-utils fonts-dejavu-core clang-format groff-base man-db; do \
	  dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; \
	done; \
	if [ -n "$$missing" ]; then \
	  echo "installing:$$missing"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && $$SUDO apt-get install -y -qq $$missing; \
	fi

build: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target quillbox

run: build
	./$(RELEASE_DIR)/quillbox $(ARGS)

# The Release program in PREFIX/bin and its manual page in
# PREFIX/share/man/man1.
install: build
	install -d "$(DESTDIR)$(PREFIX)/bin" "$(DESTDIR)$(PREFIX)/share/man/man1"
	install -m 755 $(RELEASE_DIR)/quillbox "$(DESTDIR)$(PREFIX)/bin/quillbox"
	install -m 644 quillbox.1 "$(DESTDIR)$(PREFIX)/share/man/man1/quillbox.1"

test: deps format-check
	cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON >/dev/null
	cmake --build $(DEBUG_DIR) -j $(JOBS)
	cd $(DEBUG_DIR) && ctest --output-on-failure -j $(JOBS)

# Longer random sessions than `make test` plays: on the headless console
# and on the decoded terminal of each terminal type (FUZZ_KEYS keys each).
FUZZ_KEYS ?= 20000
fuzz: deps
	cmake -S . -B $(DEBUG_DIR) -DCMAKE_BUILD_TYPE=Debug -DQB_SANITIZE=ON >/dev/null
	cmake --build $(DEBUG_DIR) -j $(JOBS) --target quillbox_tests
	QB_RANDOM_KEYS=$(FUZZ_KEYS) ./$(DEBUG_DIR)/quillbox_tests --gtest_filter=RandomKeysLong.LongRun
	for t in xterm-256color tmux-256color screen linux; do \
	  QB_DECODED_KEYS=$$(($(FUZZ_KEYS) / 4)) QB_DECODED_TERM=$$t ./$(DEBUG_DIR)/quillbox_tests --gtest_filter=DecodedRandomLong.LongSession || exit 1; \
	done

# The benchmark library is needed by `make bench` only.
bench-deps: deps
	@if ! dpkg -s libbenchmark-dev >/dev/null 2>&1; then \
	  echo "installing: libbenchmark-dev"; \
	  SUDO=""; [ "$$(id -u)" -ne 0 ] && SUDO=sudo; \
	  $$SUDO apt-get update -qq && $$SUDO apt-get install -y -qq libbenchmark-dev; \
	fi

bench: bench-deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS) --target quillbox_bench
	./$(RELEASE_DIR)/quillbox_bench

# The tree is formatted by .clang-format; format-check fails on any file
# that the formatter would change.
SOURCES = $(shell git ls-files '*.cc' '*.h' 2>/dev/null)
format:
	clang-format -i $(SOURCES)

format-check: deps
	@clang-format --dry-run --Werror $(SOURCES)

# Every target of the Release configuration, so that a warning or error
# that only the optimiser brings out cannot land.
release-check: deps
	cmake -S . -B $(RELEASE_DIR) -DCMAKE_BUILD_TYPE=Release >/dev/null
	cmake --build $(RELEASE_DIR) -j $(JOBS)

clean:
	rm -rf build
