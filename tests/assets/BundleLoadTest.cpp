/*
 * Follows packaged bundles through loading, sharing and unloading, by name, asset, scene and
 * component. What ties the tests together is the count of references: a load adds one,
 * UnloadAssetBundle takes some away, and a bundle closes with its last one unless it was loaded as
 * persistent. Since package() restarts the game, each test packages first and then counts from
 * nothing. Asynchronous loads move on as frames run, so the tests let frames pass before they
 * look.
 */
#include "AssetFixture.h"
#include "assets/bundles/AssetBundle.h"
#include "assets/bundles/BundleLoaders.h"
#include "assets/bundles/LocalVersionFile.h"
#include "assets/providers/ResourceManager.h"
#include "platform/scene/Scene.h"
#include "platform/scene/Template.h"
#include "platform/ui/Image.h"

namespace {

using namespace Velmo::AssetBundles;

class BundleLoadTest : public AssetFixture {
protected:
    // A view of a loaded bundle that holds no reference of its own.
    static std::shared_ptr<AssetBundle> watch(const std::string& name) {
        // The load and the unload cancel out, which leaves the count as it was. The pointer keeps
        // the object but not its content, so isLoaded() can still be asked later; a bundle that
        // nobody else holds comes back closed.
        const auto bundle = manager().LoadAssetBundle(name);
        manager().UnloadAssetBundle(name);
        return bundle;
    }
};

TEST_F(BundleLoadTest, TheUpdatedVersionFileWinsUnlessItIsOlderOrUnreadable) {
    package(7, {{"packaged"}});
    // Both files carry number 7, which shows that the updated one wins a tie.
    ASSERT_TRUE(manager().versionFile().SaveVersionConfig(versionFile(7, {{"updated"}})));
    const auto updatedCopy = manager().versionFile().GetUpdatedVersionFilePath();
    const std::string saved = Files::read(updatedCopy).value();
    restart();
    EXPECT_TRUE(manager().AssetBundleExists("updated"));

    // Half of the JSON text cannot be parsed, so the packaged list has to step in.
    Files::write(updatedCopy, saved.substr(0, saved.size() / 2));
    restart();
    EXPECT_TRUE(manager().AssetBundleExists("packaged"));

    // The copy is whole again, but its 7 is now below the packaged 8: it is passed over and
    // deleted at the restart within package().
    Files::write(updatedCopy, saved);
    package(8, {{"packaged"}});
    EXPECT_EQ(manager().VersionNumber(), 8);
    EXPECT_FALSE(Files::exists(updatedCopy));
}

TEST_F(BundleLoadTest, ABundleAndItsDependencyGoWithTheLastReference) {
    package(1, {{"a", "A", {"shared"}}, {"shared"}});
    // Two loads make two references, so the first unload below must leave both bundles open and
    // the second must close them.
    EXPECT_EQ(textOf("a"), "A");
    EXPECT_EQ(textOf("a"), "A");
    const auto a = watch("a"), shared = watch("shared");

    manager().UnloadAssetBundle("a");
    EXPECT_TRUE(a->isLoaded() && shared->isLoaded());
    manager().UnloadAssetBundle("a");
    EXPECT_FALSE(a->isLoaded() || shared->isLoaded());
}

TEST_F(BundleLoadTest, APersistentBundleOutlastsItsReferences) {
    package(1, {{"a"}, {"b"}});
    const auto a = manager().LoadAssetBundle("a"), b = manager().LoadAssetBundle("b");
    // Adds a second reference to "a" and marks it persistent.
    manager().LoadAssetBundle("a", true);

    // Gives back five references where two were taken; being persistent, the bundle stays open all
    // the same.
    manager().UnloadAssetBundle("a", 5);
    // With false the persistent bundles are spared, while "b" closes although its reference was
    // never given back.
    manager().UnloadAllAssetBundles(false);
    EXPECT_TRUE(a->isLoaded());
    EXPECT_FALSE(b->isLoaded());
    manager().UnloadAllAssetBundles(true);
    EXPECT_FALSE(a->isLoaded());
}

TEST_F(BundleLoadTest, ADependencyCycleEnds) {
    package(1, {{"a", "A", {"b"}}, {"b", "B", {"a"}}, {"c", "C", {"d"}}, {"d", "D", {"c"}}});
    EXPECT_EQ(textOf("a"), "A");
    // Here "b" is held through "a" alone, so it must close with it, even though it names "a" as
    // its own dependency.
    const auto b = watch("b");
    manager().UnloadAssetBundle("a");
    EXPECT_FALSE(b->isLoaded());

    // A second pair, not yet loaded, makes the asynchronous way go round a cycle of its own.
    const auto load = manager().LoadAssetAsync<TextAsset>("c", "table");
    ASSERT_TRUE(game.waitUntil([&] { return load->IsDone(); }));
    EXPECT_EQ(load->asset()->text, "C");
}

TEST_F(BundleLoadTest, APackagedEncryptedBundleLoadsOnlyAsynchronously) {
    package(1, {{.name = "secret", .text = "S", .encrypted = true}});
    EXPECT_EQ(textOf("secret"), "none");

    // The part before the slash names the bundle, the part after it the asset.
    const auto handle = ResourceManager::Instance().LoadAssetAsync<TextAsset>(ResourceType::Config, "secret/table");
    ASSERT_TRUE(game.waitUntil([&] { return handle->IsDone(); }));
    EXPECT_EQ(handle->Result.as<TextAsset>()->text, "S");
}

TEST_F(BundleLoadTest, ALoadThatFindsNothingStillEnds) {
    package(1, {{"a"}, {"damaged"}});
    // Spoilt after package() has restarted the game, so the bundle is listed and its file exists,
    // but it cannot be opened.
    Files::write(manager().versionFile().GetInPackagePath("damaged"), "no archive");
    const auto noSprites = manager().LoadAllAssetsAsync<Sprite>("a");
    // An unlisted bundle, a missing asset, and a damaged archive asked for twice, so that two
    // loads sharing one failed open must both end.
    const std::array loads{manager().LoadAssetAsync<TextAsset>("unlisted", "table"),
                           manager().LoadAssetAsync<TextAsset>("a", "absent"),
                           manager().LoadAssetAsync<TextAsset>("damaged", "table"),
                           manager().LoadAssetAsync<TextAsset>("damaged", "table")};
    game.frames(5);

    for (const auto& load : loads) EXPECT_TRUE(load->IsDone() && !load->asset()) << load->bundleName;
    EXPECT_TRUE(noSprites->IsDone() && noSprites->assets().empty());
}

TEST_F(BundleLoadTest, APendingOpenIsSharedOrGivenUp) {
    package(1, {{"a"}, {"b"}});
    // No frame runs before the next two calls, so both opens are still pending when one is
    // overtaken and the other is given up.
    const auto shared = manager().LoadAssetBundleAsync("a"), givenUp = manager().LoadAssetBundleAsync("b");
    const auto atOnce = manager().LoadAssetBundle("a");
    manager().UnloadAssetBundle("b");
    game.frames(3);

    EXPECT_TRUE(atOnce && shared->bundle == atOnce);
    EXPECT_TRUE(givenUp->IsDone() && !givenUp->bundle);
}

TEST_F(BundleLoadTest, ALocalisedBundleFollowsTheExtension) {
    package(1, {{"story.en", "Hello"}, {"story.zh", "你好"}});
    EXPECT_EQ(textOf("story"), "none");
    // The extension is added after a dot, so "story" now finds "story.zh"; without one, no bundle
    // has that name.
    manager().LocalizeExtension = "zh";
    EXPECT_EQ(textOf("story"), "你好");
}

TEST_F(BundleLoadTest, LoaderComponentsGiveBackOnlyWhatTheyTook) {
    package(1, {{.name = "art", .moreFiles = {{"dot.png", png(6)}, {"card.xml", R"(<Screen name="Card"/>)"}}}});
    const Ref<Node> root = Template::parse(R"(<Screen name="Page">
        <Image name="dot" class="SpriteLoader" _bundleName="art" _assetName="dot"/>
        <Image name="unused" class="SpriteLoader" _bundleName="art" _assetName="dot" hidden="true"/>
        <PrefabInstantiator name="maker" _bundleName="art" _assetName="card"/></Screen>)")
                               ->instantiate();
    game.frames(5);
    EXPECT_EQ(root->get<Image>("dot")->sprite()->texture->width(), 6);
    EXPECT_TRUE(root->find("Card(Clone)"));

    const auto art = watch("art");
    // Woken and destroyed with no frame between, it may give back no more than it took. One
    // release too many would close the bundle as "dot" goes, while "maker" still needs it.
    root->at("unused")->setActive(true);
    root->at("unused")->destroyNow();
    root->at("dot")->destroyNow();
    EXPECT_TRUE(art->isLoaded());
    root->at("maker")->destroyNow();
    EXPECT_FALSE(art->isLoaded());
}

TEST_F(BundleLoadTest, ASceneJoinsOrReplacesTheOpenOnes) {
    package(1, {{.name = "levels",
                 .moreFiles = {{"one.xml", R"(<Screen name="One"/>)"}, {"two.xml", R"(<Screen name="Two"/>)"}}}});
    manager().LoadScene("levels", "one", true);
    EXPECT_TRUE(Scene::find("One(Clone)"));

    // With false as the last argument the new scene takes the place of the open ones, so "One"
    // must be gone once the load is done.
    const auto load = manager().LoadSceneAsync("levels", "two", false);
    ASSERT_TRUE(game.waitUntil([&] { return load->IsDone(); }));
    EXPECT_TRUE(Scene::find("Two(Clone)") && !Scene::find("One(Clone)"));
    EXPECT_EQ(textOf("levels"), "old");
}

}  // namespace
