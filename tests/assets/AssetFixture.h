#pragma once

#include <map>

#include "assets/bundles/AssetBundleManager.h"
#include "assets/bundles/VersionConfig.h"
#include "server/LocalServer.h"
#include "support/BareTest.h"

struct TestBundle {
    std::string name;
    // The bundle holds it as the text asset "table".
    std::string text = "old";
    std::vector<std::string> dependencies;
    bool encrypted = false;
    std::map<std::string, std::string> moreFiles;

    std::string bytes() const;
    Velmo::AssetBundles::BundleInfo info() const;
};

// A bare game whose content server starts out empty, and whose packaged bundles a test may replace.
class AssetFixture : public BareTest {
protected:
    void SetUp() override;

    // Restarts the game with these bundles in place of the shipped ones.
    void package(int version, const std::vector<TestBundle>& bundles);
    // Puts a set of bundles on the content server.
    void publish(int version, const std::vector<TestBundle>& bundles);
    // `path` is below the server's folder for this version of the app.
    void serveUpdateFile(const std::string& path, std::string_view bytes);
    void serveImage(const std::string& name, std::string_view bytes);
    void restart();

    std::string png(int side);
    size_t requestsFor(const std::string& path) { return game.server().traffic.requests(path).size(); }
    // The files below a folder of the profile, relative to it.
    std::vector<std::string> filesIn(const std::string& folder) const;

    static Velmo::AssetBundles::AssetBundleManager& manager();
    static Velmo::AssetBundles::VersionConfig versionFile(int version, const std::vector<TestBundle>& bundles);
    // The text in a bundle, or "none".
    static std::string textOf(const std::string& bundle);

    Files::TemporaryFolder scratch;
};
