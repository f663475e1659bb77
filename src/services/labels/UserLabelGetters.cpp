/*
 * Computes the labels that describe a player, from the saved play record, the preferences and the
 * device's country. Each getter in the table returns one text, and the conditional ones return an
 * empty text when they do not apply. Amounts and counts are capped or rounded into bands, which
 * keeps the set of possible labels small. The logger takes the finished labels from the manager
 * and sends them as user properties.
 */
#include "services/labels/UserLabelGetters.h"

#include "data/DB.h"
#include "data/player/Track.h"
#include "data/player/User.h"
#include "platform/Host.h"
#include "platform/core/Format.h"
#include "platform/core/PerRun.h"
#include "platform/core/Random.h"
#include "platform/storage/Preferences.h"
#include "services/NativeBridge.h"
#include "services/analytics/LogEvent.h"

namespace Velmo::UserLabel {

namespace {

constexpr std::string_view percentageKey = "UserGroup.Percentage";
constexpr int percentageStep = 5;
constexpr int mostPurchases = 100;
constexpr int mostUnpaidDays = 30;
constexpr int mostPlayDays = 60;

// Amounts are rounded up to a multiple of the step, so that a filter can name a band of them.
struct Buckets {
    int step;
    int most;

    // The amount is clamped before it is rounded, so the result stays between 0 and `most`. With
    // step 10 and most 500, 12.5 gives 20, 900 gives 500, and 0 or less gives 0.
    int of(double amount) const {
        return step * static_cast<int>(std::ceil(std::clamp<double>(amount, 0, most) / step));
    }
};

constexpr Buckets moneyBuckets{10, 500};
constexpr Buckets energyBuckets{100, 1000};
constexpr Buckets gemBuckets{20, 200};

PerRun<std::string> Region;

// In whole units, and never 0.
double perPlayDay(int64_t total) {
    // Integer division drops the remainder: 250 over 3 days is 83. The floor of 1 on the days
    // prevents a division by zero, and a share of 0, such as 2 over 5 days, becomes 1 and so lands
    // in the lowest band above 0.
    const int64_t daily = total / std::max<int>(1, DB::Track().PlayDays);
    return daily == 0 ? 1 : static_cast<double>(daily);
}

std::string labelIf(bool applies, std::string label) {
    return applies ? label : "";
}

std::string GetRegionLabel() {
    // Kept for the run once it is known. An empty answer is not kept, so the next call asks the
    // native side again.
    if (Region->empty()) *Region = NativeBridge::GetCountryCode();
    return *Region;
}

std::string GetCampaignLabel() {
    return DB::Track().Campaign;
}

std::string GetPercentageLabel() {
    if (UserLabelGetters::Percentage().empty()) {
        // Drawn once and stored in the preferences, so that the player keeps the same share in
        // later runs. A band of 7 is stored as "Per-35".
        const int band = Random::shared().range(1, 100 / percentageStep + 1);
        UserLabelGetters::setPercentage(fmt::format("Per-{}", band * percentageStep));
    }
    return UserLabelGetters::Percentage();
}

std::string GetAdFreeLabel() {
    return labelIf(DB::User().AdFree, "ad_free");
}

std::string GetPaidLabel() {
    return labelIf(DB::Track().BuyNum >= 1, "paid");
}

std::string GetPaidNum() {
    const int purchases = DB::Track().BuyNum;
    // 250 purchases give "paidNum_100", as does every count from 100 up.
    return labelIf(purchases >= 1, fmt::format("paidNum_{}", std::min(purchases, mostPurchases)));
}

std::string GetPaidFirst() {
    const float amount = DB::Track().PayFirst;
    return "paidFirst_" + formatNumber(amount, "");
}

std::string GetPaidMoney() {
    const double total = DB::Track().PayAll;
    // A total of 12.5 gives "paidMoney_20", and a total of 0 gives no label.
    return labelIf(total != 0, fmt::format("paidMoney_{}", moneyBuckets.of(total)));
}

std::string GetNoPaidLabel() {
    return fmt::format("no_paid_{}", std::clamp<int>(DB::Track().GetNoPaidDay(), 0, mostUnpaidDays));
}

std::string GetOrganic() {
    return labelIf(DB::Track().IsOrganicUser, "organic");
}

std::string GetMediaSource() {
    return DB::Track().MediaSource;
}

std::string GetIsNew() {
    return labelIf(DB::Track().PlayDays == 1, "isNew");
}

std::string GetPlayDay() {
    // Day 0 is reported as day 1, and day 90 as "playDay_60".
    return fmt::format("playDay_{}", std::clamp<int>(DB::Track().PlayDays, 1, mostPlayDays));
}

std::string GetUseEnergy() {
    return fmt::format("useEnergy_{}", energyBuckets.of(perPlayDay(DB::Track().UserEnergy)));
}

std::string GetUseGem() {
    return fmt::format("useGem_{}", gemBuckets.of(perPlayDay(DB::Track().UserGem)));
}

// The names are paired with plain functions, so nothing is read from the save until a getter is
// called.
constexpr UserLabelGetterAttribute getters[] = {
    {"region", GetRegionLabel},  {"campaign", GetCampaignLabel},  {"percentage", GetPercentageLabel},
    {"ad_free", GetAdFreeLabel}, {"paid", GetPaidLabel},          {"paidNum", GetPaidNum},
    {"paidFirst", GetPaidFirst}, {"paidMoney", GetPaidMoney},     {"no_paid", GetNoPaidLabel},
    {"organic", GetOrganic},     {"mediaSource", GetMediaSource}, {"isNew", GetIsNew},
    {"playDay", GetPlayDay},     {"useEnergy", GetUseEnergy},     {"useGem", GetUseGem},
};

}  // namespace

std::span<const UserLabelGetterAttribute> UserLabelGetters::all() {
    return getters;
}

std::string UserLabelGetters::Percentage() {
    return Host::preferences().getString(percentageKey);
}

void UserLabelGetters::setPercentage(const std::string& label) {
    Host::preferences().setString(percentageKey, label);
}

void UserLabelLogger::LogLabels(const UserLabelManager& manager) {
    std::string allLabels;
    for (const std::string& label : manager.Labels()) allLabels += label + ";";

    // Every `Add` has to come between `UserSetTrack` and `UserSetTrackSend`, which sends them
    // together. Each label in the joined text ends with a semicolon, so "a" and "b" give "a;b;".
    LogEvent& properties = LogEvent::ins().UserSetTrack().Add("Label_all", allLabels);
    for (const auto& [field, label] : manager.FieldLabels()) properties.Add("Label_" + field, label);
    properties.Add("Group", manager.MatchedGroup() ? manager.GetUserGroup() : "default").UserSetTrackSend();
}

}  // namespace Velmo::UserLabel
