/*
 * Empties the failure log before each test and afterwards holds what was logged against the
 * failures announced.
 */
#include "support/BareTest.h"

#include "platform/core/Log.h"
#include "platform/core/Strings.h"

BareTest::BareTest() {
    Log::clear();
}

BareTest::~BareTest() {
    // Quitting comes first, so failures logged while the game shuts down count too.
    game.quit();
    std::vector<std::string> unexpected = Log::failures();
    for (const std::string& text : expectedFailures) {
        EXPECT_THAT(Log::failures(), testing::Contains(testing::HasSubstr(text)));
        std::erase_if(unexpected, [&](const std::string& failure) { return strings::contains(failure, text); });
    }
    EXPECT_THAT(unexpected, testing::IsEmpty());
}
