#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "enums/MyItemType.h"
#include "framework/singleton/MonoSingleton.h"
#include "platform/core/Callback.h"
#include "platform/core/DateTime.h"
#include "platform/core/OrderedMap.h"

struct EmailInfo;
struct HttpResponse;

namespace EmailSystem {

struct EmailServerInfo;

// The player's mail box: the server's mails, which are polled and kept in memory, and the saved reward mails that
// features send when they end.
class EmailManager : public Velmo::Singleton::MonoSingleton<EmailManager> {
public:
    using Mail = std::shared_ptr<EmailInfo>;

    void Init() override;
    void update() override;
    void onDestroy() override;

    // The server's mails, then the local ones that have not expired.
    std::vector<Mail> GetTotalEmailList();
    // True when there is unread mail.
    bool IsNotNewEmail(int& count);

    // Takes a mail from `EmailInfo::GetActivityRewardEmailInfo`. Null is ignored.
    void RewardSendToEmail(Mail info);
    void RemoveLocalEmailInfo(const Mail& info);
    void ClearTimeOutLocalEmail();
    void ClearPaidLocalEmail();
    // A booking was paid: the mail that it came from goes.
    void OnRewardPaid(int ticket);
    void LocalEmailSwitchLanguage();

    // Asks the server for its mails, if the player is logged in.
    void OnEmailListReq();
    void TimingEmailListReq();
    void ClearServerEmailListReReq();
    void OnEmailReadReq(Mail info);
    // Grants the mail's rewards, once. `callback` runs when their dialog closes, or at once when they stay owed.
    void OnEmailClaimReq(const Mail& info, Callback<> callback);

    // Grants a pass that arrived as an item.
    void PassSupplyAgain(MyItemType itemType);

    // The current language, as the mail service names it.
    static std::string GetCurrentI18N();

private:
    void OnEmailListRes(const HttpResponse& reply);
    void _SetServerEmailList(const std::vector<EmailServerInfo>& list);
    void claimLocal(const Mail& info, Callback<> callback);
    void claimFromServer(const Mail& info, Callback<> callback);
    void OnEmailClaimRes(bool accepted, const Mail& info, Callback<> callback);

    OrderedMap<std::string, Mail> _serverEmailList;
    DateTime LastEmailListReqTime;
    float time = 0;
    // Closes the waiting dialog of a claim.
    std::function<void()> closeWaiting;
    // The mails whose claim is under way or done.
    std::vector<Mail> claims;
};

}  // namespace EmailSystem
