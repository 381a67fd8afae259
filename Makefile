# The two commands of the README. Each installs what is missing, configures and builds first.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)

WEB_BUILD_DIR ?= build-web
# Where the page is served: 127.0.0.1 by default; ADDRESS=0.0.0.0 lets a phone on the network in.
ADDRESS ?= 127.0.0.1
PORT ?= 8080
# emscripten's optimizer needs Debian's acorn, whichever node comes first on PATH.
WEB_ENV = NODE_PATH=/usr/share/nodejs

.PHONY: play test deps configure build bench clean web serve-web

play: build
	./$(BUILD_DIR)/src/app/holdout $(ARGS)

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	BUILD_DIR=$(BUILD_DIR) WEB_BUILD_DIR=$(WEB_BUILD_DIR) ./scripts/web-test

deps:
	./scripts/install-deps

configure: deps
	cmake -S . -B $(BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=$(BUILD_TYPE) $(CMAKE_ARGS)

build: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)

bench: configure
	cmake --build $(BUILD_DIR) -j $(JOBS)
	./$(BUILD_DIR)/bench/platform_bench

# The browser build: the page and everything it serves in $(WEB_BUILD_DIR)/site.
web:
	./scripts/install-deps --web
	./scripts/web-deps >/dev/null
	$(WEB_ENV) emcmake cmake -S . -B $(WEB_BUILD_DIR) -G Ninja -DCMAKE_BUILD_TYPE=Release $(WEB_CMAKE_ARGS) >/dev/null
	$(WEB_ENV) cmake --build $(WEB_BUILD_DIR) -j $(JOBS)

serve-web: web
	./scripts/serve-web --dir $(WEB_BUILD_DIR)/site --address $(ADDRESS) --port $(PORT)

clean:
	rm -rf $(BUILD_DIR) $(WEB_BUILD_DIR)
