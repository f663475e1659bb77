/*
 * Checks the content packer from outside, as a process of its own that turns source files into an
 * output folder. A test writes its sources, calls pack(), and then reads plain output files with
 * packed() or files inside a zipped bundle with asset(). Each test has a new temporary folder, but
 * two pack() calls in one test share the output and the cache, on which the tests of edits and of
 * repeated mistakes depend. Where the stored form itself matters, as with PNG rows and sound
 * samples, the raw bytes are taken apart here.
 */
#include <fmt/format.h>
#include <gmock/gmock.h>

#include <zlib.h>
#include <cstring>
#include <nlohmann/json.hpp>

#include "platform/render/PngReading.h"
#include "platform/storage/Digest.h"
#include "platform/storage/Files.h"
#include "platform/storage/ZipArchive.h"

namespace {

using testing::HasSubstr;

// Runs the packer as the build does, on a small content folder.
class PackerTest : public testing::Test {
protected:
    PackerTest() {
        // Gives a store for each path prefix. Art/far also falls under Art/, and its own line
        // wins; a picture under no prefix, such as panel, goes to the resources alone.
        source("stores.txt", "Icons/ bundle\nRooms/ catalogue\nArt/ download\nArt/far server-only\n");
        source("version.txt", "7");
        source("text/LanguageConfig.json", R"({"English": {"name": "English"}})");
        source("text/LanguageLoadExtend.json", "[]");
    }

    void source(const std::string& path, std::string_view text) { Files::write(root / "content" / path, text); }

    bool pack() {
        // The link leads to the running test program, so the packer is found beside it whatever
        // the working directory is.
        const auto packer = std::filesystem::read_symlink("/proc/self/exe").replace_filename("kestrova-pack");
        // Tests built for another machine start the packer through the same emulator as themselves.
        const char* runner = std::getenv("KESTROVA_RUNNER");
        // Changing the folder first puts the cache, the output and the errors file under root. The
        // errors file is written anew by each run, so errors() tells of the last one only.
        const std::string command = fmt::format("cd '{}' && KESTROVA_PACK_CACHE=cache {} '{}' --out out 2>errors",
                                                root.string(), runner ? runner : "", packer.string());
        // Zero comes back only if the folder was entered and the packer ended without an error; a
        // packer that could not be started counts as a failure too.
        return std::system(command.c_str()) == 0;
    }

    std::string errors() const { return Files::read(root / "errors").value(); }
    // Gives no value for a file that is not there, so tests can also check that something was not
    // packed.
    std::optional<std::string> packed(const std::string& path) const { return Files::read(root / "out" / path); }
    std::string asset(const std::string& bundle, const std::string& name) const {
        // A missing bundle or entry throws from value() and so fails the test at once.
        return ZipArchive::fromBytes(packed("bundles/publish/" + bundle + ".bytes").value())->read(name).value();
    }

    // Has to stand before root, as members are set up in the order of their declaration and root
    // takes its path from here.
    Files::TemporaryFolder folder;
    Files::Path root = folder.path();
};

TEST_F(PackerTest, PutsEverySourceInItsStore) {
    source("art/all.svg", R"(<sheet width="8" height="8">
        <picture name="Icons/Gold"><emoji>🪙</emoji></picture> <picture name="Rooms/1"/>
        <picture name="Art/near"/> <picture name="Art/far"/> <picture name="panel" slice="1 2 3 4"/></sheet>)");
    source("screens/shop/Shop.xml",
           R"(<Screen class="ShopPop"><Image picture="❤️"/><Cell icon="Icons/Gold"/></Screen>)");
    source("tables/cf_a.json", R"({"9": {}, "1": {}})");
    source("tables/groups/B/cf_a.json", "[]");
    source("text/shop.English.json", R"({"Buy": "Buy"})");
    ASSERT_TRUE(pack()) << errors();

    // The four slice numbers travel inside the PNG file itself.
    EXPECT_THAT(packed("resources/panel.png").value(), HasSubstr("density=2;slice=1,2,3,4"));
    // Icons are packed twice, in a bundle under names in small letters and in the resources under
    // their own, with the same bytes.
    EXPECT_EQ(asset("icons/gold", "gold.png"), packed("resources/Icons/Gold.png"));
    // The picture is named after the emoji's code point, U+2764 for the heart.
    EXPECT_TRUE(packed("resources/Emoji/2764.png"));
    // A download lies on the server and also ships in the resources, while a server-only picture
    // is on the server alone.
    EXPECT_TRUE(packed("server/images/Art/near.png") && packed("resources/Textures_server/Art/near.png"));
    EXPECT_TRUE(packed("server/images/Art/far.png") && !packed("resources/Textures_server/Art/far.png"));
    EXPECT_THAT(packed("catalogue/catalog.json").value(), HasSubstr("Assets/Game/Resources_moved/Rooms/1.png"));
    EXPECT_THAT(asset("prefabs/shoppop", "shoppop.xml"), HasSubstr(R"(<Screen source="screens/shop/Shop.xml" class)"));
    // The rows keep the order of the source, 9 before 1; only the spaces go. A table of group B
    // keeps its file name and is told apart by its bundle.
    EXPECT_EQ(asset("json/cf_a", "cf_a.json"), R"({"9":{},"1":{}})");
    EXPECT_EQ(asset("json/b", "cf_a.json"), "[]");
    EXPECT_EQ(asset("jsonlanguage/english", "English.json"), R"({"Buy":{"value":"Buy"}})");

    const auto versionFile = nlohmann::json::parse(packed("resources/publish/vc.json").value());
    EXPECT_EQ(versionFile["VersionNum"], 7);
    for (const auto& bundle : versionFile["Bundles"]) {
        const std::string name = bundle["Name"];
        // The sum is taken over the bundle as it lies on disk, so the version file must be made
        // from the final bytes.
        EXPECT_EQ(bundle["MD5"], Digest::md5(packed("bundles/publish/" + name + ".bytes").value())) << name;
    }
}

TEST_F(PackerTest, FollowsEditsAndRemovals) {
    source("art/defs/shapes.svg", R"(<svg><defs><rect id="tile" width="4" height="4" fill="red"/></defs></svg>)");
    source("art/tile.svg", R"(<svg width="4" height="4"><use href="#tile"/></svg>)");
    source("art/old.svg", R"(<svg width="4" height="4"/>)");
    ASSERT_TRUE(pack()) << errors();
    const auto redTile = packed("resources/tile.png");
    const auto versionFile = packed("resources/publish/vc.json");

    // Only the shared shape changes, not tile.svg that uses it, so the cache has to follow the
    // reference to know that the tile must be drawn again.
    source("art/defs/shapes.svg", R"(<svg><defs><rect id="tile" width="4" height="4" fill="blue"/></defs></svg>)");
    Files::remove(root / "content/art/old.svg");
    ASSERT_TRUE(pack()) << errors();

    EXPECT_NE(packed("resources/tile.png"), redTile);
    EXPECT_FALSE(packed("resources/old.png"));
    // Neither picture is in a bundle, so the version file must stay the same to the byte.
    EXPECT_EQ(packed("resources/publish/vc.json"), versionFile);
}

TEST_F(PackerTest, ExpandsAnItemLine) {
    source("art/defs/items.svg", R"(<svg><defs><filter id="item-shadow"/></defs></svg>)");
    // Items are numbered on from the line's id, 40 giving 41 and 42, and the cards from theirs, 60
    // giving 61 and 62.
    source("lines/mill.xml", R"(<line id="40" board="-4" scope="21" worth="2"><name English="Mill"/>
        <cards line="60" quality="1" score="3"/>
        <item><name English="Cog"/><desc English="A part."/><icon/></item>
        <item sellPrice="9"><name English="Mill"/><desc English="Grinds."/><generator type="4" materials="7"/><icon/></item>
        </line>)");
    ASSERT_TRUE(pack()) << errors();
    const auto table = [&](const std::string& bundle, const std::string& name) {
        return nlohmann::json::parse(asset(bundle, name + ".json"));
    };

    auto items = table("json/cfbt_product_goldblack", "cfbt_product_goldBlack");
    // The second item is the generator. The first names it as what it will become, and the second
    // names itself.
    EXPECT_EQ(items["41"]["willCreatorIDs"], "42");
    EXPECT_EQ(items["41"]["battleType"], 21);
    EXPECT_EQ(items["41"]["sellPrice"], 2);
    EXPECT_EQ(items["42"]["creatorIDs"], "42");
    // The item's own price of 9 goes before the one that follows from the line's worth.
    EXPECT_EQ(items["42"]["sellPrice"], 9);
    EXPECT_EQ(table("json/cfbt_productcreator", "cfbt_productCreator")["42"],
              R"({"id": 42, "type": 4, "materials": "7"})"_json);
    EXPECT_EQ(table("json/cfbt_productline", "cfbt_productLine")["60"]["products"], "61|62");
    // The second card scores 6, twice the 3 given for the line.
    EXPECT_EQ(table("json/cfbt_productgoldblack", "cfbt_productGoldBlack")["62"]["goldBlackScore"], 6);
    EXPECT_EQ(table("jsonlanguage/english", "English")["ItemDesc42"]["value"], "Grinds.");
    EXPECT_TRUE(packed("resources/ProductIcon/40/42.png"));
}

// The rows of a PNG as stored, each after the byte that names its filter.
std::string inflatedRows(const std::string& png) {
    std::string compressed;
    // A PNG begins with 8 fixed bytes. Each chunk then has 12 bytes besides its data: length, type
    // and checksum, 4 each.
    constexpr size_t signature = 8, framing = 12;
    for (size_t at = signature; at + framing <= png.size();) {
        // Going through unsigned char keeps bytes above 127 from turning negative before they are
        // shifted.
        const auto byte = [&](size_t i) { return static_cast<uint32_t>(static_cast<unsigned char>(png[at + i])); };
        // The length is stored with its highest byte first: 0, 0, 1, 2 means 258.
        const uint32_t length = byte(0) << 24 | byte(1) << 16 | byte(2) << 8 | byte(3);
        // The compressed stream may be split over several IDAT chunks, so they are joined before
        // being inflated as one.
        if (png.compare(at + 4, 4, "IDAT") == 0) compressed += png.substr(at + 8, length);
        at += framing + length;
    }
    // Room for 64 KiB of rows. A picture that needs more makes uncompress fail, and the result is
    // then empty.
    std::string rows(1 << 16, '\0');
    uLongf size = rows.size();
    const auto* from = reinterpret_cast<const Bytef*>(compressed.data());
    if (uncompress(reinterpret_cast<Bytef*>(rows.data()), &size, from, compressed.size()) != Z_OK) return {};
    rows.resize(size);
    return rows;
}

TEST_F(PackerTest, StoresPicturesWithUnfilteredRowsAndTheSamePixels) {
    source("art/flag.svg", R"(<svg width="8" height="4"><rect width="4" height="4" fill="red"/></svg>)");
    ASSERT_TRUE(pack()) << errors();

    const std::string png = packed("resources/flag.png").value();
    const std::optional<Bitmap> pixels = readPng(png);
    ASSERT_TRUE(pixels);
    const std::string rows = inflatedRows(png);
    // One filter byte, then four bytes for each pixel. Filter 0 means that the row is stored as it
    // is.
    const size_t stride = 1 + size_t{4} * pixels->width;
    ASSERT_EQ(rows.size(), stride * pixels->height);
    for (int row = 0; row < pixels->height; ++row) EXPECT_EQ(rows[row * stride], 0) << "row " << row;
    const auto colour = [&](int x, int y) { return std::vector<int>(pixels->pixel(x, y), pixels->pixel(x, y) + 4); };
    EXPECT_EQ(colour(0, 0), (std::vector{255, 0, 0, 255}));
    // The red covers the left half only, so the opposite corner has to be fully clear.
    EXPECT_EQ(colour(pixels->width - 1, pixels->height - 1), (std::vector{0, 0, 0, 0}));
}

TEST_F(PackerTest, SynthesisesSoundsInTuneAndWithoutClicks) {
    source("audio/test.txt",
           "voice sine decay=0.4 1:1\n"
           "sound Once peak=0.5\n play sine A4\n"
           "sound Loop peak=0.5 beat=0.25 loop=4\n play sine at=3 C#4+Eb4\n");
    ASSERT_TRUE(pack()) << errors();
    const auto samplesOf = [&](const std::string& name) {
        constexpr size_t HeaderSize = 44;
        const std::string data = packed("resources/Audio/" + name + ".wav").value().substr(HeaderSize);
        std::vector<int16_t> samples(data.size() / 2);
        // Copied and not cast, as the bytes of a string need not be aligned for 16-bit numbers.
        std::memcpy(samples.data(), data.data(), data.size());
        return samples;
    };
    constexpr size_t Second = 44100;

    const auto once = samplesOf("Once");
    int cycles = 0;
    // Each cycle falls through zero once, so a second of A4 has 440 such falls.
    for (size_t index = 1; index <= Second; ++index) cycles += once.at(index - 1) > 0 && once.at(index) <= 0;
    EXPECT_EQ(cycles, 440);
    EXPECT_NEAR(std::ranges::max(once), INT16_MAX / 2, 100);
    EXPECT_EQ(once.front(), 0);
    EXPECT_EQ(once.back(), 0);

    // The last beat rings on into the first.
    const auto loop = samplesOf("Loop");
    // Four beats of 0.25 s make one second. The chord begins at beat 3, 0.75 s in, and its tail
    // must be laid over the start, not lengthen the sound.
    ASSERT_EQ(loop.size(), Second);
    // Nothing is played in the first tenth of a second, so what is loud there can only be that
    // tail.
    EXPECT_GT(*std::max_element(loop.begin(), loop.begin() + Second / 10), 4000);
    EXPECT_NEAR(loop.front(), loop.back(), 500);
}

TEST_F(PackerTest, NamesTheFileAndLineOfEveryMistakeUntilItIsMended) {
    source("art/a.svg", "<svg width='4' height='4'>\n<emoji>ab</emoji></svg>");
    source("art/b.svg", "<sheet width='4' height='4'>\n\n<picture name='x'><use href='#none'/></picture></sheet>");
    source("screens/C.xml", "<Screen class='C'>\n<Row></Screen>");
    source("tables/d.json", "{\n\"1\": {},\n\"1\": {}}");
    source("lines/g.xml", "<line id='20'><name/>\n<item/></line>");
    source("audio/h.txt", "voice v 1:1\nsound S\nplay v H4");
    source("text/e.English.json", R"({"OK": "OK"})");
    // The key is already taken by e.English.json, which is correct by itself, so the mistake is
    // reported here and not there.
    source("text/f.English.json", "{\n\"OK\": \"Fine\"}");

    EXPECT_FALSE(pack());
    // The second run has the first one's cache and must still name each mistake; the errors read
    // below are those of this run.
    EXPECT_FALSE(pack());
    for (const char* place : {"a.svg:2", "b.svg:3", "C.xml:2", "d.json:3", "f.English.json:2", "g.xml:2", "h.txt:3"}) {
        EXPECT_THAT(errors(), HasSubstr(fmt::format("{}: error", place)));
    }
}

}  // namespace
