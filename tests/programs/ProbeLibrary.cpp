// A library for the loader tests: exports one function and nothing else.
extern "C" __attribute__((visibility("default"))) int ProbeAnswer() { return 42; }
