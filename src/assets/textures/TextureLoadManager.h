#pragma once

#include <functional>
#include <string>
#include <unordered_map>

#include "assets/textures/WeakReferenceCachePool.h"
#include "framework/singleton/GSingleton.h"
#include "platform/core/Callback.h"
#include "platform/render/Sprite.h"

// The downloadable images that need no download: those in the per-version folder, then those that came with the game.
class TextureLoadDefault : public GSingleton<TextureLoadDefault> {
public:
    static constexpr const char* resRootPath = "Textures_server/";

    void setup() override {}
    TexturePtr Load(const std::string& loadName);

private:
    TexturePtr getVersionLocal(const std::string& loadName);

    std::unordered_map<std::string, TexturePtr> localTexCache;
};

// Hears the file name, whether it loaded, and the texture.
using TextureCallback = Callback<const std::string&, bool, const TexturePtr&>;

// Textures by file name: shipped with the game, still in use from an earlier load, or through the download queue.
class TextureLoadManager : public GSingleton<TextureLoadManager> {
public:
    static constexpr int AnsweredAtOnce = -1;

    void setup() override {}

    // Hears the name of a downloaded picture that would not decode, once its file is deleted. App installs it at
    // start-up.
    static std::function<void(const std::string& loadName)>& brokenPicture();

    // Gives the id for `Cancel`. Without `needCreateTex` a fetched file only goes into the image cache.
    int Load(const std::string& loadName, TextureCallback texCall, Callback<float> proCall = {},
             bool needCreateTex = true, bool insertTop = false);
    void Cancel(int handId);
    // Forgets, a moment later, the textures that nothing shows any more.
    void clear();

private:
    TexturePtr textureOf(const std::string& loadName, std::string_view data);

    WeakReferenceCachePool<Texture> cacheTexPools;
};
