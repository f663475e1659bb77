#pragma once

#include <chrono>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Template.h"
#include "shell/ui/BasePop.h"
#include "shell/ui/GLayer.h"

// The root of the UI. From back to front it holds the main layer, the plug-ins, the bottom layers and the pops.
// Every screen is made from the template of its class's name; one without a template throws.
class GUIManager : public Component {
public:
    // Builds the containers, once the scene has its canvas. Until then screens are made out of sight.
    static void checkSetup();
    static Ref<Node> popContainer();

    // From the bundles, or else the packaged "Prefabs/"; null when it is in neither.
    static TemplatePtr Load(std::string_view name);
    // What a dialog shows from the tables rather than from its template, such as the pictures of the store's entries,
    // readied between frames with its template while a layer that opens it is shown. Given once, as the program starts.
    static bool readiesAhead(std::string_view name, void (*ready)());
    // The packaged template at that path.
    static TemplatePtr LoadResource(const std::string& resName);
    // A copy of the template, under its name.
    static Ref<Node> make(std::string_view name, const Ref<Node>& parent);

    template <class T>
    static constexpr std::string_view getClassName() {
        return nameOf<T>();
    }

    // Layers.

    // Replaces the main layer, at once or behind the fade mask. Asking for the open layer does nothing.
    template <class T>
    static Ref<T> changeLayer(bool mask = true, Callback<> closeAction = {}, Callback<> newOpenCall = {}) {
        return changeLayer(nameOf<T>(), mask, std::move(closeAction), std::move(newOpenCall)).template as<T>();
    }
    static Ref<BaseLayer> changeLayer(std::string_view name, bool mask, Callback<> closeAction = {},
                                      Callback<> newOpenCall = {});
    static Ref<BaseLayer> sceneLayer();
    // A masked change has begun and the old layer is still open.
    static bool isChangingLayer();

    // Each call adds another.
    template <class T>
    static Ref<Node> addLayerPlugin() {
        return addLayerPlugin(nameOf<T>());
    }
    static Ref<Node> addLayerPlugin(std::string_view name);
    template <class T>
    static void addLayerBottom() {
        addLayerBottom(nameOf<T>());
    }
    static void addLayerBottom(std::string_view name);

    // Draws and hit-tests the node at an order of its own, or with its parents again.
    static void AddCanvasRaycaster(const Ref<Node>& trans, int sortLayer);
    static void AddCanvasRaycaster(const Ref<Node>& trans, GLayer sortLayer);
    static void RemoveCanvasRaycaster(const Ref<Node>& trans);
    // 0 for a node without one.
    static int getSortLayer(const Ref<Node>& trans);

    // Pops. The `ByName` forms take the path of a packaged template.

    // Shows it at once.
    template <class T>
    static Ref<T> addPop(Callback<> closeAction = {}) {
        return addPop(nameOf<T>(), std::move(closeAction)).template as<T>();
    }
    template <class T>
    static Ref<T> addPopByName(const std::string& resName, Callback<> closeAction = {}) {
        return addPopByName(resName, std::move(closeAction)).template as<T>();
    }
    // Queues it, hidden, until no other pop is shown.
    template <class T>
    static Ref<T> addAutoPop(Callback<> closeAction = {}) {
        return addAutoPop(nameOf<T>(), std::move(closeAction)).template as<T>();
    }
    template <class T>
    static Ref<T> addAutoPopByName(const std::string& resName, Callback<> closeAction = {}) {
        return addAutoPopByName(resName, std::move(closeAction)).template as<T>();
    }
    static Ref<BasePop> addPop(std::string_view name, Callback<> closeAction = {});
    static Ref<BasePop> addPopByName(const std::string& resName, Callback<> closeAction = {});
    static Ref<BasePop> addAutoPop(std::string_view name, Callback<> closeAction = {});
    static Ref<BasePop> addAutoPopByName(const std::string& resName, Callback<> closeAction = {});
    // Queues it the same way, held unseen at its place in the queue until `letShow`, so that the pops queued after it
    // wait behind it meanwhile: for one that opens once what it shows is ready.
    template <class T>
    static Ref<T> addAutoPopHeldBack(Callback<> closeAction = {}) {
        return addAutoPopHeldBack(nameOf<T>(), std::move(closeAction)).template as<T>();
    }
    static Ref<BasePop> addAutoPopHeldBack(std::string_view name, Callback<> closeAction = {});
    // Lets a pop held back show, at once where it heads the queue and nothing stands in its way.
    static void letShow(const Ref<BasePop>& pop);

    // The shown pops, oldest first.
    static std::vector<Ref<BasePop>> popLayers();
    static bool popIsEmpty();
    // The length of the queue.
    static int getAutoPopLayer();
    // Whether a pop that was queued now would show at once.
    static bool IsCanAutoPop();

    // These look for the newest pop of exactly that class: shown, queued, or either.
    template <class T>
    static bool findPop() {
        return findPop(nameOf<T>());
    }
    template <class T>
    static bool findAutoPop() {
        return findAutoPop(nameOf<T>());
    }
    template <class T>
    static bool findRemovePop() {
        return findRemovePop(nameOf<T>());
    }
    template <class T>
    static bool findRemoveAutoPop() {
        return findRemoveAutoPop(nameOf<T>());
    }
    template <class T>
    static bool findRemove() {
        return findRemovePop<T>() || findRemoveAutoPop<T>();
    }
    static bool findPop(std::string_view className);
    static bool findAutoPop(std::string_view className);
    static bool findRemovePop(std::string_view className);
    static bool findRemoveAutoPop(std::string_view className);

    // Takes a pop off both lists; closing it does so.
    static void removePop(const Ref<BasePop>& pop);
    // Shows the head of the queue, unless a pop is shown. It does not look at the switches.
    static void popAuto();
    // Destroys the queued pops without closing them.
    static void RemoveAllAutoPop();
    // Force-closes the automatic pops beyond the limit, newest first; guide overlays are spared.
    // A negative limit empties the queue and leaves what is shown.
    static void removeMoreAutoPopLayer(int limitCount);
    // The two switches that let a newly queued pop show. The second also enables the back key.
    static void SetAutoPopState(bool isAuto);
    static void SetAutoPopStateWithGuide(bool isGuide);

    // When the first dialog or layer was opened since the last call, if one was: where a tap opens it, the moment
    // its opening began.
    static std::optional<std::chrono::steady_clock::time_point> firstOpeningSinceAsked();
    // Notes an opening, as every dialog and layer does: a screen that a tap opens otherwise, such as the developer
    // panel's log, tells so too.
    static void opens();

    static void askToQuit();
    static void Log(std::string_view str);

    void update() override;
    void onDestroy() override;

private:
    // Stands in for a container that does not exist.
    static Ref<Node> outOfSight();
    static Ref<BasePop> _addPop(const Template& prefab, Callback<> closeAction);
    static Ref<BasePop> _addAutoPop(const Template& prefab, Callback<> closeAction, bool isHeldBack = false);
    static void onBackKey();
    static void forgetPops();
};
