#pragma once

#include <string>

enum class MyItemType : int;

namespace DataCenter {
class User;
}

// The one entry for analytics. Its builder's calls chain.
class LogEvent {
public:
    static LogEvent& ins() {
        static LogEvent entry;
        return entry;
    }

    void Init();
    void Start_Login();
    void LoginDaily_Firstday();

    LogEvent& Add(const std::string& key, const std::string& value);
    // Starts and sends a batch of user properties.
    LogEvent& UserSetTrack();
    LogEvent& UserSetTrackSend();

    // PENDING(services): send these to the analytics service
    void UserSet(const std::string& /*key*/, const auto& /*value*/) {}
    void LogIn_Finish() {}
    void LogIn_Out() {}
    void Login_Data_Now(const DataCenter::User& /*userData*/) {}
    void LogIn_Data_Choose(const DataCenter::User& /*userData*/, bool /*isLocal*/) {}
    void ItemChanged(MyItemType /*tp*/, int /*allValue*/, int /*value*/, const std::string& /*tag*/) {}
    void Level_Up(int /*dayId*/, int /*levelId*/) {}
    void Room_Finish(int /*roomID*/) {}
    void AF_FurnishRoom(int /*roomId*/) {}
};
