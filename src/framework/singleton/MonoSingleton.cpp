/*
 * Settles which component becomes a class's instance: the first to claim the slot moves under the
 * shared root and runs Init.
 */
#include "framework/singleton/MonoSingleton.h"

#include "framework/utils/GUtilsScene.h"

namespace Velmo::Singleton {

Ref<Node> MonoSingletonBase::Root() {
    return GUtils::GetDontDestroyObject(ROOT_NAME);
}

void MonoSingletonBase::claim(Ref<MonoSingletonBase>& instance) {
    if (instance) return Log::error("Singleton duplicated class:{0}", className());
    // Set before Init, so that Init can already reach the instance.
    instance = this;
    if (const Ref<Node> root = Root(); self().parent() != root) self().setParent(root);
    Init();
}

}  // namespace Velmo::Singleton
