#pragma once

#include <memory>

#include "platform/scene/Component.h"

enum class BattleType : int;
struct AncientData;

// The backdrop of the home screen, which decides what room is on show. It lies behind all other UI.
class GameAncient : public Component {
public:
    // Nothing before the first `load`.
    static Ref<GameAncient> ins();
    static Ref<Node> ancientRoot();

    // Shows the current room of the current board, falling back to the main board's.
    static void load();
    static void setShow(bool isShow);

    static void ShowNewest(BattleType battleType);
    // Replays the room step by step, above the home screen.
    static void showOneAncient(BattleType battleType, int ancientId, bool isNewRoom, bool autoClose);
    // Lets the player change the decorations of a room that is still being built.
    static void ShowCurrentAncientReselect(const std::shared_ptr<AncientData>& currentAncient);

    void onDestroy() override;

private:
    void listen();
    void PlayFinishedAncientAnim(BattleType battleType, int ancientId, bool isHasNewAncient);
    void onAccountChange() { load(); }
};
