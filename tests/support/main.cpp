#include <gtest/gtest.h>

#include <string>
#include <string_view>

namespace {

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

// kestrova-tests [GoogleTest options] [part of a test file's path]
int main(int argc, char** argv) {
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
