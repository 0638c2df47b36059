#pragma once

// Where the tests find the source tree, the shared test data and the command-line program. The
// build compiles these paths into one small library, so that no other test source depends on where
// the tree is checked out.
const char* TestSourceDir();
const char* TestSharedDataDir();
const char* TestCliPath();
