/*
 * Returns the build-defined path macros for the source tree, shared test data and command-line
 * program.
 */
#include "testpaths.h"

const char* TestSourceDir() { return VELMORA_SOURCE_DIR; }
const char* TestSharedDataDir() { return VELMORA_SHARED_DATA; }
const char* TestCliPath() { return VELMORA_CLI_PATH; }
