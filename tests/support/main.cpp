#include <dlfcn.h>
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <string_view>

#include "support/Sanitizers.h"

namespace {

// The graphics driver keeps some of what it allocates in its own globals for as long as it is loaded, and frees none
// of it when the last window goes and it is unloaded: the names of the functions that it adds to its dispatch table,
// its display, a table of its own. The leak check would count all of that as lost, allocated by a library that is no
// longer there to name. So under the sanitizers the driver's libraries stay loaded while the tests run, and what they
// hold is reachable, as it is in a game that keeps its window.
void keepGraphicsDriverLoaded() {
    dlopen("libglapi.so.0", RTLD_NOW | RTLD_NODELETE);
    // SDL opens the message bus's library for a window on a real display; it stays, so that its name can be told.
    dlopen("libdbus-1.so.3", RTLD_NOW | RTLD_NODELETE);
    void* egl = dlopen("libEGL_mesa.so.0", RTLD_NOW | RTLD_NODELETE);
    // Its drivers, which are one library under several names, lie beside it.
    char folder[PATH_MAX] = "";
    if (egl && dlinfo(egl, RTLD_DI_ORIGIN, folder) == 0)
        dlopen((std::string(folder) + "/dri/swrast_dri.so").c_str(), RTLD_NOW | RTLD_NODELETE);
}

// A filter that selects the tests written in the source files whose path holds the text.
std::string testsIn(std::string_view path) {
    std::string filter;
    const auto& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const auto& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const auto& test = *suite.GetTestInfo(t);
            if (std::string_view(test.file()).find(path) == std::string_view::npos) continue;
            filter += std::string(suite.name()) + "." + test.name() + ":";
        }
    }
    return filter;
}

}  // namespace

#ifdef __SANITIZE_ADDRESS__
// The message bus's library, which SDL opens for a window on a real display, keeps a buffer that it never frees once
// SDL has shut the bus down.
extern "C" const char* __lsan_default_suppressions() {
    return "leak:libdbus-1";
}
#endif

// kestrova-tests [GoogleTest options] [part of a test file's path]
int main(int argc, char** argv) {
    if constexpr (underSanitizers) keepGraphicsDriverLoaded();
    testing::InitGoogleTest(&argc, argv);
    if (argc > 1) {
        const std::string filter = testsIn(argv[1]);
        if (filter.empty()) {
            std::fprintf(stderr, "There are no tests in %s\n", argv[1]);
            return 1;
        }
        GTEST_FLAG_SET(filter, filter);
    }
    return RUN_ALL_TESTS();
}
