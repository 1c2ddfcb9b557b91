// Linked into the programs that open X windows when they are built with the
// sanitizers. Mesa unloads its DRI driver while the process exits, before
// LeakSanitizer looks, so the driver's own allocations would be reported as
// leaks in an unknown module that no suppression can name. This dlclose,
// exported from the executable, takes the place of the C library's for
// every library in the process and unloads nothing, so the driver keeps its
// name in the report and scripts/lsan.supp skips it.
extern "C" int dlclose(void*) { return 0; }
