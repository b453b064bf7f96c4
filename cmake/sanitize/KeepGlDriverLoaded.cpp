// Linked into every program of a sanitizer build only. Mesa unloads its
// software GL driver before the process ends, which leaves LeakSanitizer
// with allocations from an unknown module; keeping the driver loaded lets
// the suppressions name it.
#include <dlfcn.h>

namespace {
struct KeepGlDriverLoaded {
    KeepGlDriverLoaded() { dlopen(TINDRAL_GL_DRIVER, RTLD_NOW | RTLD_GLOBAL | RTLD_NODELETE); }
} keepGlDriverLoaded;
}  // namespace
