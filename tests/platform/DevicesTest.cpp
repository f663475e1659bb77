/*
 * Exercises small platform services through their results: path checks, file writes, digests,
 * opened addresses, profiles, sound headers and a bounded log. Tests that touch the disk each make
 * their own TemporaryFolder, so no state passes between them. The named Profile and Journal
 * objects end with an inner block, before the last checks look at what they left on disk.
 */
#include <gmock/gmock.h>

#include "platform/audio/AudioClip.h"
#include "platform/device/Device.h"
#include "platform/device/Profile.h"
#include "platform/storage/Digest.h"
#include "platform/storage/Files.h"
#include "platform/vendors/Journal.h"

namespace {

using namespace std::string_literals;

TEST(Files, OnlyNamesThatStayBelowTheirFolderAreSafe) {
    for (const char* name : {"a", "ProductIcon/3/301.png", "a..b/..c"})
        EXPECT_TRUE(Files::isSafeRelative(name)) << name;
    // The s suffix keeps the null and the "b" after it; as a plain C string, "a\0b" would arrive
    // as "a" and pass.
    for (const std::string& name : {""s, "/etc/passwd"s, ".."s, "a/../../b"s, "a/.."s, "..\\b"s, "a\0b"s}) {
        EXPECT_FALSE(Files::isSafeRelative(name)) << name;
    }
}

TEST(Files, AFailedWriteLeavesNothingBehind) {
    const Files::TemporaryFolder folder;
    ASSERT_TRUE(Files::write(folder.path() / "taken/inner", "kept"));
    EXPECT_FALSE(Files::write(folder.path() / "taken", "a folder is in the way"));
    // The one entry is "taken" itself, so the failed write left no partial file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 1);
    EXPECT_EQ(Files::read(folder.path() / "taken/inner"), "kept");
    EXPECT_FALSE(Files::read(folder.path() / "taken"));
}

TEST(Digest, MatchesThePublishedValues) {
    EXPECT_EQ(Digest::md5("abc"), "900150983cd24fb0d6963f7d28e17f72");
    EXPECT_EQ(Digest::sha256("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}

TEST(Device, OpensOnlyWebAndMailAddresses) {
    RecordingDevice device;
    for (const char* url : {"www.a.example", "HTTP://b.example", "mailto:c@d", "file:///bin/sh", "--help", "/tmp"}) {
        device.openUrl(url);
    }
    EXPECT_THAT(device.openedUrls, testing::ElementsAre("https://www.a.example", "HTTP://b.example", "mailto:c@d"));
}

TEST(Profile, IsHeldByOneGameAtATimeAndKeepsItsId) {
    const Files::TemporaryFolder folder;
    std::string id;
    {
        const Profile first(folder.path() / "a");
        id = first.deviceId();
        EXPECT_THROW(Profile(folder.path() / "a"), std::runtime_error);
        EXPECT_NE(Profile(folder.path() / "b").deviceId(), id);
    }
    // The block has destroyed the first holder, without which this would throw as above.
    EXPECT_EQ(Profile(folder.path() / "a").deviceId(), id);
}

TEST(AudioClip, KnowsItsLengthAndRefusesJunk) {
    // 8000 bytes of 8-bit mono at 8000 Hz.
    const std::string header =
        "RIFF\x64\x1f\0\0WAVEfmt \x10\0\0\0\1\0\1\0\x40\x1f\0\0\x40\x1f\0\0\1\0\x08\0data\x40\x1f\0\0"s;
    // The header's 0x1f40 is 8000: 8000 data bytes at 8000 bytes a second last 1.0 s.
    EXPECT_EQ(AudioClip::fromWav("beep", header + std::string(8000, '\x80'))->seconds, 1.0f);
    EXPECT_FALSE(AudioClip::fromWav("junk", "not a sound"));
    EXPECT_FALSE(AudioClip::fromWav("empty", ""));
}

TEST(Journal, ItsFilesStayBounded) {
    const Files::TemporaryFolder folder;
    const Files::Path file = folder.path() / "events.jsonl";
    {
        Journal journal(file, 500);
        for (int i = 0; i < 100; ++i) journal.record("track", "event" + std::to_string(i));
    }
    // The names alone come to 1190 characters (500 for "track", 690 for the events) before
    // punctuation and line breaks, so older records must have been dropped.
    EXPECT_LT(*Files::size(file) + *Files::size(file.string() + ".old"), 1200);
    EXPECT_THAT(*Files::read(file), testing::HasSubstr("event99"));
}

}  // namespace
