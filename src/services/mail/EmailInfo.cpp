/*
 * Builds mails from two sources, the server's records and rewards earned in local activities, and
 * prepares their text for display. Both sources pass their words through `FormatEmailText`, which
 * finds the placeholders in braces and fills them with values from the player's save. Reward
 * entries are checked against the game's own item kinds and products before they are attached.
 * Separately, a finished text can be cut into plain stretches and links. Bad data is logged and
 * replaced or left out, so that the rest of the mail survives.
 */
#include "data/records/EmailInfo.h"

#include "config/DataCfg.h"
#include "config/cf_const.h"
#include "config/queries/CfgProductUtils.h"
#include "config/rows/RewardRows.h"
#include "data/modules/activities/BattlePass.h"
#include "data/modules/activities/Pass.h"
#include "data/modules/rankings/StarRankingActivity.h"
#include "data/player/Account.h"
#include "data/player/User.h"
#include "framework/language/LanguageManager.h"
#include "platform/Host.h"
#include "platform/core/DateTime.h"
#include "platform/device/Clock.h"
#include "services/ServiceHooks.h"
#include "services/mail/EmailServerInfo.h"

namespace {

constexpr int serverItemType = 1;
constexpr int serverProductType = 2;
constexpr size_t none = std::string_view::npos;

// The start and length of the first stretch from `opening` to `closing` with something between them.
std::optional<std::pair<size_t, size_t>> findEnclosed(std::string_view text, std::string_view opening,
                                                      std::string_view closing) {
    const size_t start = text.find(opening);
    // The search for `closing` starts one character past the opening, which guarantees that
    // something lies between them. In "Hi {n}!" the start is 3, the closing brace is at 5, and the
    // length is 3.
    const size_t end = start == none ? none : text.find(closing, start + opening.size() + 1);
    if (end == none) return std::nullopt;
    return std::pair(start, end + closing.size() - start);
}

std::optional<int> numberNamed(std::string_view name) {
    if (name == "GoldNum") return DB::User().getItem(MyItemType::Gold);
    if (name == "GemNum") return DB::User().getItem(MyItemType::Gems);
    if (name == "EnergyNum") return DB::User().getItem(MyItemType::Energy);
    if (name == "EnergyExtraNum") return DB::User().getItem(MyItemType::EnergyExtra);
    if (name == "PassNum") return DB::Pass().PeriodId.Get();
    if (name == "TimePassNum") return DB::BattlePass().getData(BattlePassType::TimePass)->id;
    if (name == "OrderRankFinishOrderCount") return DB::StarRankingActivity().SumFinishOrder.Get();
    // Names not known here go to the installed hook. If that has no number either, the empty
    // result tells `EmailKeyMapToGameProperty` to leave the placeholder as it was.
    return ServiceHooks::installed().rankingNumber(name);
}

// The key itself stands in for a text that the language lacks.
bool lookUp(const std::string& key, std::string& text) {
    const auto* entry = Language::LanguageManager::Instance().GetLanguageDataByKey(key);
    if (!entry) Log::error("邮件多语言缺失 ： {}", key);
    // Only a text that was found is formatted. The result is usable either way, and the return
    // value tells whether it is the proper text.
    text = entry ? EmailInfo::FormatEmailText(entry->value) : key;
    return entry != nullptr;
}

}  // namespace

std::vector<RewardData> EmailSystem::EmailServerRewardData::GetEmailRewardDataList() const {
    std::vector<RewardData> rewards;
    for (const EmailServerRewardInfo& entry : list) {
        // Each entry is judged alone, so an unknown one is logged and dropped while the others are
        // still granted.
        if (entry.rewardType == serverItemType) {
            const auto kind = static_cast<MyItemType>(entry.id);
            if (isNamed(kind) && kind != MyItemType::INVALID) {
                rewards.emplace_back().setMyItem(kind, entry.count);
            } else {
                Log::error("A mail holds the unknown item kind {}", entry.id);
            }
        } else if (entry.rewardType == serverProductType) {
            // A product must have both its line configuration and its product row, since the mail
            // would otherwise offer something the game cannot look up.
            if (CfgProductUtils::getProductLineCfgByLines(entry.id) && DataCfg::GetProduct(entry.id, false, false)) {
                rewards.emplace_back().setProduct(entry.id, entry.count);
            } else {
                Log::error("A mail holds the unknown product {}", entry.id);
            }
        } else {
            Log::error("not find rewardType : {}", entry.rewardType);
        }
    }
    return rewards;
}

std::shared_ptr<EmailInfo> EmailInfo::FromServer(const EmailSystem::EmailServerInfo& info) {
    const auto mail = std::make_shared<EmailInfo>();
    mail->emailId = info.emailId;
    mail->title = FormatEmailText(info.title);
    mail->content = FormatEmailText(info.content);
    mail->status = static_cast<EmailStatus>(info.status);
    mail->receiveTime = info.createAt;
    mail->emailType = GetServerEmailType(info.templateCode);
    mail->expireTime = DateTime::fromStamp(info.expireAt).stamp() + Host::clock().zoneOffset();
    // An empty `addition` is a mail without rewards, not an error, so it must not reach the
    // parser.
    if (info.addition.empty()) return mail;
    try {
        mail->rewardList = fromJsonText<EmailSystem::EmailServerRewardData>(info.addition).GetEmailRewardDataList();
    } catch (const std::exception&) {
        // The mail is still returned, with its title and content but without rewards.
        Log::error("奖励数据无法正确序列化");
    }
    return mail;
}

std::shared_ptr<EmailInfo> EmailInfo::GetActivityRewardEmailInfo(EmailRewardActivityType type, int64_t receiveTime,
                                                                 std::vector<RewardData> rewards) {
    const auto mail = std::make_shared<EmailInfo>();
    // The rewards are earned, so the mail goes out even without its proper words.
    GetEmailContent(type, mail->title, mail->content);
    mail->emailType = EmailType::Reward;
    mail->receiveTime = receiveTime;
    mail->expireTime = DateTime::fromStamp(receiveTime).addDays(cf_const::values().localEmailTimeOutDays).stamp();
    mail->rewardList = std::move(rewards);
    // Set only for mails made here; `FromServer` leaves it untouched.
    mail->localEmailSource = type;
    return mail;
}

bool EmailInfo::GetEmailContent(EmailRewardActivityType type, std::string& title, std::string& content) {
    const auto* row = DataCfg::cfg_emailActivityRewardLangConfigs().find(type);
    if (!row) {
        Log::error("本地邮件奖励  未找到类型为 {0} 的多语言配置", type);
        // Without a row, both texts become the name of the type, so the mail never shows up blank.
        title = content = enumName(type);
        return false;
    }
    // The title's result is stored first so that the content is always looked up. Joining the two
    // calls directly with && would leave `content` unset whenever the title is missing.
    const bool hasTitle = lookUp(row->emailTitle, title);
    return lookUp(row->emailContent, content) && hasTitle;
}

EmailType EmailInfo::GetServerEmailType(std::string_view templateCode) {
    if (templateCode == "ActivityNotice") return EmailType::ActivityNotice;
    // Any code that is not recognised, including an empty one, gives `Importance`.
    return templateCode == "Compensation" ? EmailType::Compensation : EmailType::Importance;
}

std::string EmailInfo::FormatEmailText(std::string_view text) {
    std::string result(text);
    // The placeholders are collected from the original text, so one that occurs only inside an
    // inserted value is left alone. A repeated placeholder is listed each time, but its first pass
    // already replaces every copy.
    for (const std::string& placeholder : ParseEmailContent(text)) {
        result = strings::replaceAll(result, placeholder, EmailKeyMapToGameProperty(placeholder));
    }
    return result;
}

std::vector<std::string> EmailInfo::ParseEmailContent(std::string_view text) {
    std::vector<std::string> placeholders;
    // Each round cuts off what has been read, so the offsets are relative to the remaining text.
    // In "a{}b{n}" the first match runs from the empty pair to the last brace; only "a{}" is cut,
    // and the next round finds "{n}" in "b{n}".
    while (const auto found = findEnclosed(text, "{", "}")) {
        // An empty pair of braces is plain text, and must not swallow what follows it.
        const bool isEmptyPair = text[found->first + 1] == '}';
        if (!isEmptyPair) placeholders.emplace_back(text.substr(found->first, found->second));
        text.remove_prefix(found->first + (isEmptyPair ? 2 : found->second));
    }
    return placeholders;
}

std::string EmailInfo::EmailKeyMapToGameProperty(std::string key) {
    // The key is the function's own copy, so stripping its braces does not change the caller's
    // placeholder.
    std::erase_if(key, [](char c) { return c == '{' || c == '}'; });
    if (key == "UserName") return DB::Account().Name;
    if (key == "n") return "\n\r";
    const std::optional<int> number = numberNamed(key);
    // The braces are put back around an unknown key, so replacing it changes nothing and the
    // reader sees the placeholder as written.
    return number ? std::to_string(*number) : "{" + key + "}";
}

std::vector<MailLabelInfo> EmailInfo::ParseMailContentLabel(std::string_view text) {
    std::vector<MailLabelInfo> labels;
    const auto add = [&](const char* key, std::string_view value) {
        // Numbers run from 1 in reading order, with text and links counted together: text, link,
        // text gives 1, 2 and 3. The value is copied, so the labels do not depend on `text`
        // staying alive.
        labels.push_back({static_cast<int>(labels.size()) + 1, key, std::string(value)});
    };
    while (const auto link = findEnclosed(text, LinkOpening, LinkClosing)) {
        const std::string_view tagged = text.substr(link->first, link->second);
        // A link at the very start, or directly after another one, gets no empty content label
        // before it.
        if (link->first > 0) add(ContentKey, text.substr(0, link->first));
        add(URLKey, tagged.substr(LinkOpening.size(), tagged.find(LinkClosing) - LinkOpening.size()));
        text.remove_prefix(link->first + link->second);
    }
    // The rest after the last link. An empty text still gives one empty content label, so the
    // result always has at least one entry.
    if (!text.empty() || labels.empty()) add(ContentKey, text);
    return labels;
}
