// Leaks the tests do not count: the font configuration library keeps the
// patterns of the fonts the PDF printer looked up for the whole run.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
