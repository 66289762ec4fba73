#pragma once
// The research service's error codes, their texts and what each one does to
// the request that received it: nothing (success), end the session's work
// (fatal), or fail only that request (recoverable), with either the table's
// text or the service's own message.
#include <map>
#include <string>

namespace wbn::TraceHavenSDK {

enum class ErrorCodes : int {
    ConnectionTimedOut = -2,
    RequestTimedOut = -1,
    None = 0,
    ConnectivityError = 1,
    ApiKeyMissing = 2,
    MissingRequiredParameter = 3,
    InvalidLogin = 4,
    NotRegisteredForGame = 5,
    LoginFailed = 6,
    SessionNotFound = 7,
    SessionExpired = 8,
    UnsupportedPlatform = 9,
    NoLogDatabase = 10,
    LogFailed = 11,
    DeviceDataFailed = 12,
    AssessmentSequenceIncomplete = 13,
    Deprecated__AssessmentSequenceIncomplete = 14,
    TeamChanged = 15,
    InvalidTeam = 16,
};

enum class ErrorClass {
    Success,
    Fatal,
    RecoverableTableText,    // the message is the code's text from the table
    RecoverableServiceText,  // the message is the service's `error` text
};

ErrorClass ClassifyErrorCode(int code);

// The member name of a code ("SessionExpired"), or its number for a code without one.
std::string ErrorCodeName(int code);

// The texts of every code, with the research site's host name in those of codes 13 and 14.
std::map<ErrorCodes, std::string> MakeErrorMessages(const std::string& researchSite);

}  // namespace wbn::TraceHavenSDK
