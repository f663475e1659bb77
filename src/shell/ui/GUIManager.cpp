#include "shell/ui/GUIManager.h"

#include <map>
#include <set>

#include "assets/ResourceLoader.h"
#include "assets/bundles/AssetBundleManager.h"
#include "framework/language/LanguageManager.h"
#include "platform/core/PerRun.h"
#include "platform/scene/Ahead.h"
#include "platform/scene/Input.h"
#include "platform/scene/Resources.h"
#include "shell/audio/AudioManager.h"
#include "shell/ui/MaskLoading.h"

COMPONENT(GUIManager);

namespace {

constexpr int pluginOrder = 10;
constexpr int bottomOrder = 20;
constexpr int popOrder = 30;
constexpr float maskHalfTime = 0.45f;
// The panel of a dialog, which rises faint, so that its pictures may come a frame or two after it shows.
constexpr std::string_view dialogPanel = "Image";

struct Layers {
    Ref<Node> main, plugins, bottom, pops;
    Ref<BaseLayer> open;
    // The layer that waits, hidden, for the mask to cover the screen.
    Ref<BaseLayer> next;
    Callback<> nextOpenCall;
    bool dialogsAhead = false;
    // The templates readied ahead in the language shown.
    std::set<const Template*> preparedAhead;
};

PerRun<Layers> layers;

struct Openings {
    uint64_t made = 0;
    uint64_t madeWhenAsked = 0;
    std::chrono::steady_clock::time_point firstSinceAsked;
};
PerRun<Openings> openings;

std::map<std::string, void (*)(), std::less<>>& readiers() {
    static std::map<std::string, void (*)(), std::less<>> byName;
    return byName;
}

// Readies a dialog ahead, once a language: its template read, the glyphs of its texts drawn and the pictures that it
// shows at full strength prepared.
void prepareOnce(const TemplatePtr& screen) {
    if (!screen || !layers->preparedAhead.insert(screen.get()).second) return;
    Ahead::drawTexts(*screen);
    Ahead::preparePictures(*screen, dialogPanel);
}

// Every dialog is readied while the game has time to spare between frames, so that the first opening of each costs no
// more than the later ones. Asked for once the first layer is open, as the texts' size on the screen is known only
// once something has been drawn, and again in a language chosen since.
void prepareDialogsAhead(bool inAnotherLanguage = false) {
    if (std::exchange(layers->dialogsAhead, true) && !inAnotherLanguage) return;
    if (inAnotherLanguage) layers->preparedAhead.clear();
    if (!inAnotherLanguage) Language::LanguageManager::Instance().AddEventHandler([] { prepareDialogsAhead(true); });
    // The sounds that dialogs open and close with, before the dialogs that are not at hand.
    if (!inAnotherLanguage) {
        for (const SoundType sound :
             {SoundType::SFX_Generic_Popup_Open, SoundType::SFX_Generic_Popup_Close, SoundType::SFX_Store_Open})
            Ahead::add([sound] { AudioManager::PrepareSound(sound); });
    }
    for (const std::string& bundle : Velmo::AssetBundles::AssetBundleManager::Instance().bundlesIn("prefabs")) {
        const std::string name = strings::split(bundle, '/').back();
        Ahead::add([name] { prepareOnce(GUIManager::Load(name)); });
    }
    for (const std::string& path : Resources::list("Prefabs"))
        Ahead::add([path] { prepareOnce(Resources::screen(path)); });
}

// The dialogs that a tap on the layer opens come before all others.
void prepareDialogsAtHand(const BaseLayer& layer) {
    for (auto name = layer.dialogsAtHand.rbegin(); name != layer.dialogsAtHand.rend(); ++name) {
        Ahead::addFirst([name = *name] {
            prepareOnce(GUIManager::Load(name));
            // What it shows from the tables may have changed since the last time, so it is readied each time.
            if (const auto ready = readiers().find(name); ready != readiers().end()) ready->second();
        });
    }
}

Ref<Node> createTrans(std::string name, const Ref<Node>& parent, std::optional<int> sortLayer = {}) {
    const Ref<Node> container = Node::create(std::move(name), parent);
    container->stretch();
    if (sortLayer) container->setSortingOrder(*sortLayer);
    return container;
}

bool isPresent(const Ref<Node>& trans) {
    if (!trans) Log::error("Transform is null");
    return static_cast<bool>(trans);
}

void openNextLayer() {
    const Ref<BaseLayer> next = std::exchange(layers->next, nullptr);
    if (!next) return;
    const Callback<> openCall = std::exchange(layers->nextOpenCall, nullptr);
    if (layers->open) layers->open->close({});
    next->setActive(true);
    layers->open = next;
    next->open(openCall);
    Ahead::add([shown = BaseScene::canvasTrans()] { Ahead::prepareHiddenPictures(shown); });
    prepareDialogsAhead();
    prepareDialogsAtHand(*next);
}

}  // namespace

void GUIManager::checkSetup() {
    if (layers->main || !BaseScene::canvasTrans()) return;
    const Ref<Node> root = createTrans("GUIManager", BaseScene::canvasTrans());
    root->add<GUIManager>();
    layers->main = createTrans("layer", root);
    layers->plugins = createTrans("layerPlugin", root, pluginOrder);
    layers->bottom = createTrans("layerBottom", root, bottomOrder);
    layers->pops = createTrans("pop", root, popOrder);
}

Ref<Node> GUIManager::popContainer() {
    checkSetup();
    return layers->pops;
}

Ref<Node> GUIManager::outOfSight() {
    const Ref<Node> holder = Node::create("OutOfSight");
    holder->setActive(false);
    return holder;
}

void GUIManager::update() {
    if (Input::backPressedThisFrame()) onBackKey();
}

void GUIManager::onDestroy() {
    *layers = {};
    forgetPops();
}

bool GUIManager::readiesAhead(std::string_view name, void (*ready)()) {
    return readiers().insert_or_assign(std::string(name), ready).second;
}

TemplatePtr GUIManager::Load(std::string_view name) {
    const std::string asset = strings::toLower(name);
    auto& bundles = Velmo::AssetBundles::AssetBundleManager::Instance();
    // Most templates ship in bundles of their own; the few shipped among the resources are looked for there at once.
    const std::string bundle = "prefabs/" + asset;
    const TemplatePtr bundled =
        bundles.AssetBundleExists(bundle) ? bundles.LoadAsset<Template>(bundle, asset) : nullptr;
    return bundled ? bundled : ResourceLoader::Load<Template>(fmt::format("Prefabs/{}", name));
}

TemplatePtr GUIManager::LoadResource(const std::string& resName) {
    TemplatePtr prefab = ResourceLoader::Load<Template>(resName);
    checked::require(prefab, "the template " + resName);
    return prefab;
}

Ref<Node> GUIManager::make(std::string_view name, const Ref<Node>& parent) {
    const Ref<Node> made = checked::require(Load(name), fmt::format("the template {}", name)).instantiate(parent);
    made->setName(std::string(name));
    return made;
}

void GUIManager::opens() {
    if (openings->made++ == openings->madeWhenAsked) openings->firstSinceAsked = std::chrono::steady_clock::now();
}

std::optional<std::chrono::steady_clock::time_point> GUIManager::firstOpeningSinceAsked() {
    const bool opened = openings->made > openings->madeWhenAsked;
    openings->madeWhenAsked = openings->made;
    return opened ? std::optional(openings->firstSinceAsked) : std::nullopt;
}

Ref<BaseLayer> GUIManager::changeLayer(std::string_view name, bool mask, Callback<> closeAction,
                                       Callback<> newOpenCall) {
    opens();
    checkSetup();
    if (layers->next && layers->next->className() == name) return layers->next;
    // A change that is overtaken by another finishes first, so that no layer is left hidden for good.
    openNextLayer();
    if (layers->open && layers->open->className() == name) return layers->open;

    Log(fmt::format("changeLayer: {}", name));
    if (!layers->main) return make(name, outOfSight())->get<BaseLayer>();

    const Ref<BaseLayer> layer = make(name, layers->main)->get<BaseLayer>();
    layer->onCloseAction.add(std::move(closeAction));
    layers->next = layer;
    layers->nextOpenCall = std::move(newOpenCall);
    if (mask && layers->open) {
        layer->setActive(false);
        MaskLoading::showAndHide(maskHalfTime, openNextLayer);
    } else {
        openNextLayer();
    }
    return layer;
}

Ref<BaseLayer> GUIManager::sceneLayer() {
    return layers->open;
}

bool GUIManager::isChangingLayer() {
    return static_cast<bool>(layers->next);
}

Ref<Node> GUIManager::addLayerPlugin(std::string_view name) {
    checkSetup();
    Log(fmt::format("addLayerPlugin: {}", name));
    return layers->plugins ? make(name, layers->plugins) : nullptr;
}

void GUIManager::addLayerBottom(std::string_view name) {
    checkSetup();
    Log(fmt::format("addLayerBottom: {}", name));
    if (layers->bottom) make(name, layers->bottom);
}

void GUIManager::AddCanvasRaycaster(const Ref<Node>& trans, int sortLayer) {
    if (isPresent(trans)) trans->setSortingOrder(sortLayer);
}

void GUIManager::AddCanvasRaycaster(const Ref<Node>& trans, GLayer sortLayer) {
    AddCanvasRaycaster(trans, static_cast<int>(sortLayer));
}

void GUIManager::RemoveCanvasRaycaster(const Ref<Node>& trans) {
    if (isPresent(trans)) trans->clearSortingOrder();
}

int GUIManager::getSortLayer(const Ref<Node>& trans) {
    return isPresent(trans) ? trans->sortingOrder().value_or(0) : 0;
}

void GUIManager::Log(std::string_view str) {
    ::Log::info("==========>>>GUIManager: {}", str);
}
