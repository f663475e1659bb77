/*
 * Finds the texture for a file name, trying the per-version folder, the packaged resources, the
 * pool of textures still in use and then the download queue. What is at hand is answered inside
 * the call to Load, while the rest comes back through the queue's callback, is decoded and goes
 * into the pool. A picture that will not decode loses its file and is reported to the installed
 * hook.
 */
#include "assets/textures/TextureLoadManager.h"

#include "assets/ResourceLoader.h"
#include "assets/download/FileIO.h"
#include "assets/download/LoadMgr.h"
#include "assets/providers/ResourceManager.h"
#include "framework/time/GTimer.h"
#include "platform/core/PerRun.h"

namespace {

constexpr float checkPoolDelay = 0.01f;

PerRun<std::function<void(const std::string&)>> onBrokenPicture;

}  // namespace

TexturePtr TextureLoadDefault::Load(const std::string& loadName) {
    if (const TexturePtr texture = getVersionLocal(loadName)) {
        Log::info("TextureLoadDefault getVersionLocal succ: {}", loadName);
        return texture;
    }
    // Packaged textures go by a name without extension: "Roles/role3.png" becomes
    // Textures_server/Roles/role3. A name without a dot stays whole, since substr then takes
    // everything.
    return ResourceLoader::Load<Texture>(resRootPath + loadName.substr(0, loadName.rfind('.')));
}

TexturePtr TextureLoadDefault::getVersionLocal(const std::string& loadName) {
    if (const auto cached = localTexCache.find(loadName); cached != localTexCache.end()) {
        Log::info("TextureLoadDefault localTexCache: {}", loadName);
        return cached->second;
    }
    std::optional<std::string> data = LoadMgr::LoadLocalData(loadName, "");
    const TexturePtr texture = data ? Texture::decode(std::move(*data)) : nullptr;
    // Only a decoded texture is remembered, so a file that arrives later is still found by a later
    // call.
    if (texture) localTexCache[loadName] = texture;
    return texture;
}

int TextureLoadManager::Load(const std::string& loadName, TextureCallback texCall, Callback<float> proCall,
                             bool needCreateTex, bool insertTop) {
    if (!texCall) {
        Log::error("texCall is null");
        return AnsweredAtOnce;
    }
    TexturePtr atHand = TextureLoadDefault::ins().Load(loadName);
    // A picture still in memory does not prove that its file is there: a repair may just have deleted it.
    if (!atHand && needCreateTex) atHand = cacheTexPools.get(loadName);
    if (atHand) {
        // The callback runs before Load returns, so the caller must be ready for it before asking.
        // The -1 returned matches no queued load, as there is nothing left to cancel.
        texCall(loadName, true, atHand);
        return AnsweredAtOnce;
    }

    const auto fetched = [this, texCall, needCreateTex](const std::string& name, bool success, std::string_view data) {
        // Without needCreateTex the texture is null even on success, so the flag and not the
        // pointer tells the outcome.
        if (!success || !needCreateTex) return texCall(name, success, nullptr);
        const TexturePtr texture = textureOf(name, data);
        texCall(name, texture != nullptr, texture);
    };
    return ResourceManager::Instance().LoadDataAsync(ResourceType::WebData, loadName, {this, fetched},
                                                     std::move(proCall), insertTop);
}

std::function<void(const std::string&)>& TextureLoadManager::brokenPicture() {
    return *onBrokenPicture;
}

TexturePtr TextureLoadManager::textureOf(const std::string& loadName, std::string_view data) {
    // Several callers may have waited for the same file. The first callback decodes it, and the
    // next ones find that texture here while it is in use.
    if (const TexturePtr shared = cacheTexPools.get(loadName)) return shared;
    // The bytes are copied because the view ends with the call.
    const TexturePtr texture = Texture::decode(std::string(data));
    if (texture) {
        cacheTexPools.set(loadName, texture);
    } else {
        // Deleted before the hook runs, so a reload started from the hook does not meet the broken
        // file again.
        FileIO::DeleteFile(loadName);
        if (*onBrokenPicture) (*onBrokenPicture)(loadName);
    }
    return texture;
}

void TextureLoadManager::Cancel(int handId) {
    LoadManager::ins().Cancel(handId);
}

void TextureLoadManager::clear() {
    // The sweep waits for the timer, so references that the caller drops just after this call are
    // already gone when the pool is checked.
    GTimer::ins().addDelay({this, [this] { cacheTexPools.CheckCachePool(); }}, checkPoolDelay,
                           "TextureLoadManager CheckCachePool");
}
