/*
 * Checks decryption against a fixed ciphertext, round trips of short texts and the refusal of bad
 * input.
 */
#include "platform/storage/Xxtea.h"

#include <gmock/gmock.h>

namespace {

TEST(XxteaTest, MatchesTheReferenceCipher) {
    EXPECT_EQ(Xxtea::decrypt("\xf9\x2c\x1f\x38\xac\x02\xc0\x31\xd3\xbd\xe7\x54\x79\x96\x69\x31\x5d\x75\xf1\xd0",
                             "kestrova-bundles1"),
              "Hello World!!");
}

TEST(XxteaTest, KeepsEveryLengthAndCutsTheKeyToSixteenBytes) {
    for (std::string plain; plain.size() < 10; plain += '\xf0') {
        // The keys differ only in their seventeenth character, and the lengths run from 0 to 9
        // bytes.
        EXPECT_EQ(Xxtea::decrypt(Xxtea::encrypt(plain, "0123456789abcdefX"), "0123456789abcdefY"), plain);
    }
}

TEST(XxteaTest, GivesNothingForAWrongKeyOrAStub) {
    EXPECT_FALSE(Xxtea::decrypt(Xxtea::encrypt("a secret table", "right"), "wrong"));
    EXPECT_FALSE(Xxtea::decrypt("abc", "right"));
}

}  // namespace
