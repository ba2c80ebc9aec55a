// One include, named by the build: compiles only when the library it is built against may see it.
#include PROBE_HEADER

int probeIncludedSomething() { return 0; }
