/*
 * Checks that the preference store keeps its values through a normal close, a killed process, a
 * full disk and a file that it can't read. Each test writes through one `Preferences`, lets it go,
 * and then opens another on the same path to see what reached the disk. The fixture gives each
 * test a temporary folder of its own.
 */
#include "platform/storage/Preferences.h"

#include <gmock/gmock.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>

#include "platform/storage/Files.h"

namespace {

struct PreferencesTest : testing::Test {
    Files::TemporaryFolder folder;
    Files::Path file = folder.path() / "preferences.db";
};

// Refuses every write that makes a file longer than the limit.
class FullDisk {
public:
    // A write past the limit raises SIGXFSZ, which by default ends the process; with the signal
    // ignored, the write fails with an error instead. Just the soft limit is lowered, so the
    // destructor may raise it again without privileges.
    explicit FullDisk(rlim_t bytes) : oldHandler(std::signal(SIGXFSZ, SIG_IGN)) {
        getrlimit(RLIMIT_FSIZE, &oldLimit);
        const rlimit limit{bytes, oldLimit.rlim_max};
        setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FullDisk() {
        // The limit goes back before the handler, so the default action is never in force while
        // the low limit still holds.
        setrlimit(RLIMIT_FSIZE, &oldLimit);
        std::signal(SIGXFSZ, oldHandler);
    }

private:
    void (*oldHandler)(int);
    rlimit oldLimit;
};

TEST_F(PreferencesTest, KeepsEachTypeAcrossRunsInAnOwnerOnlyFile) {
    // The length is given because the text holds a zero byte, where a plain literal would end. The
    // 7 bytes are the a, the zero, the quote, three for the UTF-8 character and one that is not
    // valid UTF-8.
    const std::string awkward("a\0'汉\xff", 7);
    {
        Preferences store(file);
        store.setInt("User.level", -7);
        store.setFloat("User.share", 2.0f);
        store.setString("User.name", awkward);
        store.setString("User.digits", "12");
        store.setString("Users", "");
        store.setInt("User.gone", 1);
        store.commit();
        // No commit follows this, so the key is gone in the next run only if closing the store
        // saves the change.
        store.remove("User.gone");
    }
    const Preferences store(file);
    EXPECT_EQ(store.getInt("User.level"), -7);
    EXPECT_EQ(store.getFloat("User.share"), 2.0f);
    EXPECT_EQ(store.getString("User.name"), awkward);
    EXPECT_EQ(store.getString("User.digits"), "12");
    EXPECT_EQ(store.getInt("User.digits", 5), 5);
    EXPECT_EQ(store.getString("Users", "missing"), "");
    // "Users" is set too but must not be listed, as it lacks the dot of the prefix.
    EXPECT_THAT(store.keysWithPrefix("User."),
                testing::ElementsAre("User.digits", "User.level", "User.name", "User.share"));

    using std::filesystem::perms;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
        EXPECT_EQ(entry.status().permissions(), perms::owner_read | perms::owner_write) << entry;
    }
}

TEST_F(PreferencesTest, AKilledGameResumesFromTheEndOfAFrame) {
    const pid_t child = fork();
    if (child == 0) {
        Preferences store(file);
        for (int frame = 1;; ++frame) {
            store.setInt("gold", frame);
            // The kill falls between the two writes of frame 400, so a gold of 400 must not be
            // found: its board would still say 399.
            if (frame == 400) raise(SIGKILL);
            store.setString("board", std::to_string(frame));
            frame % 150 == 0 ? void(store.flush()) : store.commit();
        }
    }
    waitpid(child, nullptr, 0);

    const Preferences store(file);
    // Frame 300 is the last one flushed, so at least that much must survive. Later commits may or
    // may not, but gold and board must come from the same frame.
    EXPECT_GE(store.getInt("gold"), 300);
    EXPECT_EQ(store.getString("board"), std::to_string(store.getInt("gold")));
}

TEST_F(PreferencesTest, AFullDiskIsReportedAndLosesNothing) {
    const std::string large(300'000, 'x');
    {
        Preferences store(file);
        {
            const FullDisk full(100'000);
            store.setString("board", large);
            store.setInt("gold", 1);
            EXPECT_FALSE(store.flush());
            EXPECT_TRUE(store.isFailing());
        }
        // The board isn't set again, so this flush has to write what the failed one could not.
        store.setInt("gold", 2);
        EXPECT_TRUE(store.flush());
    }
    const Preferences store(file);
    EXPECT_EQ(store.getString("board"), large);
    EXPECT_EQ(store.getInt("gold"), 2);
}

TEST_F(PreferencesTest, EachUnreadableStoreIsMovedAsideIntact) {
    const std::string first(5000, 'a'), second(5000, 'b');
    std::vector<Files::Path> kept;
    for (const std::string& junk : {first, second}) {
        // The second pass overwrites the good store that the first one left, so two damaged files
        // are put aside from the same path and neither may replace the other.
        Files::write(file, junk);
        Preferences store(file);
        kept.push_back(store.damagedStore().value());
        store.setInt("gold", 1);
        EXPECT_TRUE(store.flush());
    }
    EXPECT_EQ(Files::read(kept[0]), first);
    EXPECT_EQ(Files::read(kept[1]), second);
    EXPECT_FALSE(Preferences(file).damagedStore());
}

}  // namespace
