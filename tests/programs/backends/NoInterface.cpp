// A library that loads but exports no "GetInterface".
extern "C" __attribute__((visibility("default"))) int NotAnInterface() { return 7; }
