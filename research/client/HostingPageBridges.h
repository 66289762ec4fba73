#pragma once
// The client's two bridges to a hosting web page: one for a page that embeds
// the game in a study (versions, auto-login, content and levels) and one for a
// page that plays a recorded session back. The game runs on the desktop, where
// there is no hosting page: both bridges do nothing, say they are not active,
// and open no channel that outside code could call. The client makes them when
// it wakes, as its child objects "EmbeddedAPI" and "PlaybackAPI", and forwards
// its level and timestamp notices to them.
#include <string>

#include "research/client/Base.h"

namespace wbn::TraceHavenSDK {

class IEmbeddedAPI {
public:
    virtual ~IEmbeddedAPI() = default;
    virtual bool Active() const = 0;
    virtual void SetVersion(const std::string& version) = 0;
    virtual void AutoLogin(const std::string& json) = 0;
    virtual void Pause() = 0;
    virtual void Resume() = 0;
    virtual void UnlockContent(const std::string& json) = 0;
    virtual void StartContent(const std::string& json) = 0;
    virtual void EndContent(const std::string& json) = 0;
    virtual void CheckVersion() = 0;
    virtual void GameReady() = 0;
    virtual void LoggedIn() = 0;
    virtual void StartLevel(const std::string& levelName, int difficulty) = 0;
    virtual void EndLevel() = 0;
};

class IPlaybackAPI {
public:
    virtual ~IPlaybackAPI() = default;
    virtual bool Active() const = 0;
    virtual void SetVersion(const std::string& version) = 0;
    virtual void SetPlaybackData(const std::string& json) = 0;
    virtual void GoToTimestamp(const std::string& json) = 0;
    virtual void SetPlaybackSpeed(float speed) = 0;
    virtual void Play() = 0;
    virtual void Pause() = 0;
    virtual void Stop() = 0;
    virtual void CheckVersion() = 0;
    virtual void ReadyForData() = 0;
    virtual void PlaybackReady() = 0;
    virtual void SyncTimestamp(double timestamp, int round) = 0;
};

class EmbeddedAPIController : public Base, public IEmbeddedAPI {
public:
    bool Active() const override { return false; }
    void SetVersion(const std::string&) override {}
    void AutoLogin(const std::string&) override {}
    void Pause() override {}
    void Resume() override {}
    void UnlockContent(const std::string&) override {}
    void StartContent(const std::string&) override {}
    void EndContent(const std::string&) override {}
    void CheckVersion() override {}
    void GameReady() override {}
    void LoggedIn() override {}
    void StartLevel(const std::string&, int) override {}
    void EndLevel() override {}
};

class PlaybackAPIController : public Base, public IPlaybackAPI {
public:
    bool Active() const override { return false; }
    void SetVersion(const std::string&) override {}
    void SetPlaybackData(const std::string&) override {}
    void GoToTimestamp(const std::string&) override {}
    void SetPlaybackSpeed(float) override {}
    void Play() override {}
    void Pause() override {}
    void Stop() override {}
    void CheckVersion() override {}
    void ReadyForData() override {}
    void PlaybackReady() override {}
    void SyncTimestamp(double, int) override {}
};

}  // namespace wbn::TraceHavenSDK
