#pragma once

#include <string>

// The one entry for analytics. Its builder's calls chain.
class LogEvent {
public:
    static LogEvent& ins();

    void Init();
    void Start_Login();
    void LoginDaily_Firstday();

    LogEvent& Add(const std::string& key, const std::string& value);
    // Starts and sends a batch of user properties.
    LogEvent& UserSetTrack();
    LogEvent& UserSetTrackSend();
};
