# Sourced by the browser build's scripts: what Debian's emscripten 3.1.6 needs around it.
# Its optimiser loads acorn from where Debian installs node modules.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
# Node 20's own fetch breaks the loader emscripten 3.1.6 generates; CMake runs configure checks
# and tests through this.
export TESSARO_WEB_NODE="/usr/bin/node;--no-experimental-fetch"
