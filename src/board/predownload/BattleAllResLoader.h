#pragma once

#include <memory>
#include <string>

#include "assets/download/LoadCounter.h"
#include "board/predownload/BoardFiles.h"
#include "platform/core/Callback.h"
#include "platform/core/Routine.h"

class Node;
struct cfbt_battleArea;

// Makes sure that the pictures of a board are on the device, and remembers the side boards that are complete.
class BattleAllResLoader : public std::enable_shared_from_this<BattleAllResLoader> {
public:
    // Starts a run, which outlives its caller. The callbacks run only while `handObj` exists; `failCall` once for
    // each file that failed twice. Unless errors are allowed, a run with such a file never reaches `endCall`.
    static void Load(const Ref<Node>& handObj, const cfbt_battleArea& cfg, Callback<> endCall = {},
                     Callback<> failCall = {}, Callback<float> proCall = {}, bool canLoadError = false);

private:
    BattleAllResLoader(const cfbt_battleArea& cfg, bool canLoadError);

    bool isMainBoard() const;
    void fetchAll();
    Routine loadProducts(BoardFiles::ProductsByLine lines);
    Routine loadRoles(std::vector<int> roles, std::vector<int> animatedRoles);
    void loadRolePortrait(int roleId);
    void loadAnimatedRole(int roleId);
    void noteRole(int roleId) const;
    void loadOne(const std::string& path, Callback<> done, int reloadCount = 1);
    void finishOne(bool succ, const std::string& path);
    void checkEnd();
    void end();

    Ref<Node> handObj;
    const cfbt_battleArea& cfg;
    bool canLoadError;
    Callback<> endCall;
    Callback<> failCall;
    Callback<float> proCall;
    LoadCounter loadCounter;
    bool ending = false;
};
