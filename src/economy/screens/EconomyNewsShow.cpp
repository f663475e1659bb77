#include "economy/screens/EconomyNewsShow.h"

#include "economy/EconomyNews.h"
#include "framework/events/EEvent.h"
#include "framework/language/GWord.h"
#include "shell/dialogs/PopOk.h"
#include "shell/ui/GUIManager.h"

void EconomyNewsShow::listen() {
    EEvent::ins().On(EEventName::OnEconomyNews, [](const EconomyNews& news) { show(news); });
}

void EconomyNewsShow::show(const EconomyNews& news) {
    switch (news.kind) {
        case EconomyNews::Kind::AdNotReady: GUIManager::addPop<PopOk>()->show(GWord::Ads_not_ready()); return;
    }
}
