// The account, the home screen, guides, stories and mail.

#include "data/DB.h"
#include "data/modules/board/Battle.h"
#include "data/player/Account.h"
#include "data/player/Email.h"
#include "data/player/Story.h"
#include "data/player/User.h"
#include "services/analytics/LogEvent.h"

namespace {

// Reports what the player does around the account, home screen, guides, stories and mail as
// analytics events. A method opens an event with Track, chains Add calls for the fields and closes
// it with Send. The open event lives in the LogEvent object itself, so the two helpers here can
// take it by reference, append a shared group of fields and hand it back for the chain to go on.
// Values come from the caller or are read from DB at the moment of the call, so the data must be
// up to date before reporting.
LogEvent& withBalances(LogEvent& event, const DataCenter::User& user) {
    return event.Add("Remain_Energy", user.getItem(MyItemType::Energy))
        .Add("Remain_Gems", user.getItem(MyItemType::Gems))
        .Add("Remain_Coins", user.getItem(MyItemType::Gold));
}

// Compensation and Importance count as system mail. Whatever else EmailType holds, a newly added
// value included, falls into "Other Mail" until it is named here.
const char* GetTabType(EmailType type) {
    return type == EmailType::Compensation || type == EmailType::Importance ? "System Mail" : "Other Mail";
}

// The tab name is derived from the same type that is sent as Email_Type, so the two fields cannot
// disagree.
LogEvent& withMail(LogEvent& event, std::string_view id, EmailType type) {
    return event.Add("GetType", GetTabType(type)).Add("Email_ID", id).Add("Email_Type", type);
}

}  // namespace

void LogEvent::LogIn_Click() {
    Track("LogIn_Click").Send();
}

void LogEvent::LogIn_choose(Words type) {
    Track("LogIn_choose").Add("LogInType", type).Send();
}

// The platform is read from the account, not passed in as in LogIn_choose, so it has to be stored
// there before this runs.
void LogEvent::LogIn_Finish() {
    Track("LogIn_Finish").Add("LogInType", DB::Account().LoginPlatform).Send();
}

void LogEvent::LogIn_Out() {
    Track("LogIn_Out").Add("LogInType", DB::Account().LoginPlatform).Send();
}

void LogEvent::Login_Data_Now(const DataCenter::User& userData) {
    Track("Login_Data_Now", false).Add("MyLevel", userData.Level);
    // Track left the event open in this object, so passing *this adds the balances to that same
    // event. They come from the userData given, not from DB::User().
    withBalances(*this, userData).Send();
}

void LogEvent::LogIn_Data_Choose(const DataCenter::User& userData, bool isLocal) {
    Track("LogIn_Data_Choose", false).Add("MyLevel", userData.Level).Add("Type", isLocal ? "Local" : "Server");
    withBalances(*this, userData).Send();
}

void LogEvent::Back_FrontPage() {
    Track("Back_FrontPage").Send();
}

void LogEvent::Home_Button_Click(Home_Button_Type Type) {
    Track("Home_Button_Click").Add("Type", Type).Send();
}

void LogEvent::Home_Icon_Click(Words Type) {
    Track("Home_Icon_Click").Add("Type", Type).Send();
}

void LogEvent::Handbook_Open() {
    Track("Handbook_Open").Add("ItemNum", DB::Battle().UnlockProducts.Count()).Send();
}

void LogEvent::Item_Page_Switch(int pageID) {
    Track("Item_Page_Switch").Add("PageID", pageID).Send();
}

void LogEvent::Room_Open() {
    Track("Room_Open").Send();
}

void LogEvent::Task_Open() {
    Track("Task_Open").Send();
}

void LogEvent::Game_Guide(int GuideID, bool IsFinished) {
    Track("Game_Guide").Add("Guide_ID", GuideID).Add("IsFinished", IsFinished).Send();
}

void LogEvent::Story_Dialogue(int Dialogue_ID, Words DialogueType) {
    Track("Story_Dialogue").Add("DialogueType", DialogueType).Add("Dialogue_ID", Dialogue_ID).Send();
}

void LogEvent::Story_Biography(int Biography_ID) {
    // Unlocked biographies sit in two collections, and the report gives their sum: 3 in one and 2
    // in the other are sent as 5.
    const int unlocked = DB::Story().UnlockBiography.Count() + DB::Story().UnlockNewBiography.Count();
    Track("Story_Biography").Add("Biography_ID", Biography_ID).Add("BiographyNum", unlocked).Send();
}

void LogEvent::Email_Click() {
    Track("Email_Click").Send();
}

void LogEvent::Email_Open(Words emailID, EmailType emailType, EmailRewardActivityType activityType) {
    withMail(Track("Email_Open"), emailID, emailType).Add("Local_Email_Source", activityType).Send();
}

void LogEvent::Email_Claim(Words emailID, EmailType emailType, Rewards rewards, EmailRewardActivityType activityType) {
    // Raises the saved count before the event is built, so GetNum includes this claim: a saved 4
    // becomes 5 and 5 is sent. Call this once per claim, because a second call counts again.
    const int claimed = ++DB::Email().TotalReceiveCount;
    withMail(Track("Email_Claim"), emailID, emailType)
        .Add("GetNum", claimed)
        .Add("GetItem", RewardDataListExtend::ToRewardLogString(rewards))
        .Add("Local_Email_Source", activityType)
        .Send();
}

void LogEvent::FaceBookFollowOpen() {
    Track("Facebook_Follow_Open").Send();
}

// The event goes out as Facebook_Follow_Focus, not under the method's name, so search for that
// string when tracing it in reports.
void LogEvent::FaceBookFollowClick() {
    Track("Facebook_Follow_Focus").Send();
}
