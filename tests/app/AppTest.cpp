/*
 * Runs a bare game through quitting and restarting, then checks the settings file and the size of
 * a first window. The AppTest cases use the game that BareTest provides and compare what they
 * noted before the end with what the next run finds. The SettingsTest cases share no game, just a
 * temporary folder and a path in it, so each starts without a settings file.
 */
#include <atomic>
#include <chrono>
#include <thread>

#include "framework/settings/Settings.h"
#include "platform/core/PerRun.h"
#include "platform/core/Random.h"
#include "platform/core/Strings.h"
#include "platform/net/HttpRequest.h"
#include "platform/render/PictureWorkers.h"
#include "platform/render/Window.h"
#include "platform/scene/Node.h"
#include "platform/storage/Preferences.h"
#include "server/LocalServer.h"
#include "support/BareTest.h"

namespace {

using AppTest = BareTest;

// Lives at namespace scope, so the object outlasts a run while its value must not: set to 5 before
// quitting, it reads 0 after the restart.
PerRun<int> runCounter;

struct LastMomentSaver : Component {
    // Overwrites the entry while onDestroy appends to it, so the stored text shows the order: were
    // destroy to come first, "quit" alone would be left.
    void onAppQuit() override { Host::preferences().setString("order", "quit"); }
    void onDestroy() override {
        Host::preferences().setString("order", Host::preferences().getString("order") + ", destroy");
        HttpRequest::create(HttpMethod::Post, Settings::current().gameServer + "/farewell")->send();
    }
};

TEST_F(AppTest, QuittingKeepsTheLastSavesAndForgetsTheRest) {
    const Ref<Node> node = Node::create("saver");
    node->add<LastMomentSaver>();
    *runCounter = 5;
    const uint32_t firstDraw = Random::shared().next();
    const std::string id = game.device.uniqueId;

    // The node, its saves and its request are dealt with during the frames that follow, and the
    // game must have stopped by itself before it is restarted.
    Host::device().quit();
    game.frames();
    ASSERT_FALSE(game.isRunning());
    game.restart();

    EXPECT_EQ(Host::preferences().getString("order"), "quit, destroy");
    EXPECT_EQ(game.server().traffic.requests("/farewell").size(), 1u);
    EXPECT_FALSE(node);
    EXPECT_EQ(*runCounter, 0);
    EXPECT_EQ(Random::shared().next(), firstDraw);
    EXPECT_EQ(game.device.uniqueId, id);
}

// The game reads some of its content on other threads as it starts, such as the kit that its screens are written
// over. That reading may use what the run owns, and the tables of the process, which a process that ends as soon as
// its game does takes with it: the game ends only once all that it reads ahead is read.
TEST_F(AppTest, EndsOnceWhatItReadsAheadIsRead) {
    // Written on another thread and read here, hence atomic. The task holds a reference to it, so
    // quit() has to outwait the task.
    std::atomic<bool> isRead = false;
    PictureWorkers::readAhead([&isRead] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        isRead = true;
    });
    game.quit();
    EXPECT_TRUE(isRead);
}

// The path is built from the folder, so the folder must be declared first.
struct SettingsTest : testing::Test {
    Files::TemporaryFolder folder;
    Files::Path file = folder.path() / "settings.conf";
};

TEST_F(SettingsTest, TheWrittenFileShowsTheDefaultsAndCanBeEdited) {
    Settings::load(file);
    std::string text;
    for (const std::string& line : strings::split(*Files::read(file), '\n')) {
        // A "#" with no space after it marks a setting left at its default, which is uncommented
        // here; "# " starts prose and stays. The "\r\n" makes the file one with Windows line ends.
        text += (line.starts_with('#') && !line.starts_with("# ") ? line.substr(1) : line) + "\r\n";
    }
    Files::write(file, text + "game_server = https://game.example/\ncontent_server=http://cdn.example");

    Settings settings = Settings::load(file);
    settings.deriveAddresses();
    EXPECT_EQ(settings.helpUrl, Settings().helpUrl);
    EXPECT_EQ(settings.timeServer, "https://game.example");
    EXPECT_EQ(settings.imagesUrl, "http://cdn.example/images/");
}

TEST_F(SettingsTest, ABadLineIsNamedWithoutShowingItsValue) {
    // In turn: no equals sign, an unknown name, and two known names with an unfit value. The good
    // first line makes 2 the number to be reported.
    for (const char* line : {"hunter2", "colour = hunter2", "game_server = hunter2", "signing_secret = hunter2"}) {
        Files::write(file, std::string("# fine\n") + line);
        EXPECT_THAT([&] { Settings::load(file); },
                    testing::ThrowsMessage<std::runtime_error>(testing::AllOf(
                        testing::HasSubstr("settings.conf:2: "), testing::Not(testing::HasSubstr("hunter2")))));
    }
}

TEST_F(SettingsTest, TheWindowsPlaceIsWrittenInPlaceOfItsLineAndTheRestIsKept) {
    Settings::load(file);
    Settings::store(file, "window", "10,20,540,960");
    EXPECT_EQ(Settings::load(file).window, "10,20,540,960");
    // The default stood there as a "#window" line, which the stored value must replace rather than
    // follow.
    EXPECT_THAT(*Files::read(file), testing::Not(testing::HasSubstr("#window")));

    Files::write(file, "# mine\ngame_server = https://game.example\nwindow = 1,2,3,4\n");
    Settings::store(file, "window", "5,6,700,1200");
    EXPECT_EQ(*Files::read(file), "# mine\ngame_server = https://game.example\nwindow = 5,6,700,1200\n");
    EXPECT_THROW(Settings::store(file, "colour", "red"), std::invalid_argument);
}

TEST(WindowTest, ANewWindowFitsTheScreenWithRoomToSpareAndNeverGetsUnreadable) {
    const Window::Placement onTallScreen = Window::firstSizeOn(1920);
    EXPECT_LE(onTallScreen.height + 64, 1920);
    // Exact in whole numbers only if the height is a multiple of 16: a height of 1856 goes with a
    // width of 1044.
    EXPECT_EQ(onTallScreen.width * 16, onTallScreen.height * 9);
    const Window::Placement onTinyScreen = Window::firstSizeOn(300);
    EXPECT_GE(onTinyScreen.height, 640);
    EXPECT_GE(onTinyScreen.width, 360);
}

}  // namespace
