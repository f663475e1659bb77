/*
 * Lays a test's edits over the shipped design tables by making ConfigLoader read through a
 * function of its own. Edits collect in one shared map, which each such read consults before
 * falling back to the shipped bundle. A game already running also reloads the edited table at
 * once. When a test ends, a listener empties the map and resets the source.
 */
#include "support/TestTables.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "config/ConfigLoader.h"
#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "platform/Host.h"

namespace {

struct Change {
    bool hidesShipped = false;
    std::optional<std::string> text;
    std::vector<Json> patches;
};

// By "bundle/asset".
std::map<std::string, Change> changes;

std::optional<std::string> readChanged(const std::string& bundle, const std::string& asset) {
    const auto found = changes.find(bundle + "/" + asset);
    if (found == changes.end()) return ConfigLoader::readBundle(bundle, asset);

    const Change& change = found->second;
    const auto text = change.hidesShipped ? change.text : ConfigLoader::readBundle(bundle, asset);
    // Unpatched text goes out unparsed, so a replacement that is not valid JSON reaches the reader
    // as written.
    if (change.patches.empty()) return text;

    // A missing table starts as null, which the first appended row turns into a list and an object
    // patch into an object.
    Json table = text ? Json::parse(*text) : Json();
    for (const Json& patch : change.patches) {
        if (patch.is_array()) {
            for (const Json& row : patch) table.push_back(row);
        } else {
            table.merge_patch(patch);
        }
    }
    return table.dump();
}

class Undoer : public testing::EmptyTestEventListener {
    void OnTestEnd(const testing::TestInfo&) override {
        changes.clear();
        ConfigLoader::setSource({});
    }
};

void changeTable(const std::string& table, const std::function<void(Change&)>& edit) {
    // The static registers the listener on the first edit only; GoogleTest then owns it.
    [[maybe_unused]] static const bool undoes =
        (testing::UnitTest::GetInstance()->listeners().Append(new Undoer), true);

    // Without a slash, front and back are the same name, which gives both bundle and asset.
    const std::vector<std::string> path = strings::split(table, '/');
    const std::string& asset = path.back();
    edit(changes[strings::toLower(ConfigLoader::bundleOf(path.front())) + "/" + asset]);
    ConfigLoader::setSource(readChanged);

    if (!Host::isRunning()) return;
    if (asset != "cf_const") {
        DataCfg::reload(asset);
    } else if (cf_const::values().hasInit) {
        cf_const::Init();
    }
}

}  // namespace

void TestTables::replace(const std::string& table, const std::string& json) {
    // Drops earlier patches too; later ones apply to the new text.
    changeTable(table, [&](Change& change) { change = {true, json, {}}; });
}

void TestTables::patch(const std::string& table, const std::string& json) {
    changeTable(table, [&](Change& change) { change.patches.push_back(Json::parse(json)); });
}

void TestTables::setConstants(const std::string& json) {
    const Json constants = Json::parse(json);
    for (const auto& constant : constants.items()) {
        EXPECT_TRUE(Schema::of<cf_const>().find(constant.key())) << "There is no constant " << constant.key();
    }
    patch("cf_const", json);
}

void TestTables::remove(const std::string& table) {
    changeTable(table, [](Change& change) { change = {true, std::nullopt, {}}; });
}
