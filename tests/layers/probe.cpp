// Compiled only by the layer test: includes one header named by the build, so the test can
// tell whether a target's include paths reach it.
#include PROBE_HEADER
