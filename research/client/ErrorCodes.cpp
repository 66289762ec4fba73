/*
 * Maps the numeric codes of the research service to a name, a class that tells how the error is
 * handled, and a text for the player. The names and classes come from one constant table, searched
 * by number, while the texts are built on request because some contain the research site. A new
 * code needs an entry in both places to be fully known.
 */
#include "research/client/ErrorCodes.h"

namespace wbn::TraceHavenSDK {

namespace {

struct CodeInfo {
    ErrorCodes code;
    const char* name;
    ErrorClass kind;
};

// Each code has one row, and the order of rows carries no meaning. A code left out is still
// handled, but as unknown, through the fallbacks of the functions below.
constexpr CodeInfo kCodes[] = {
    {ErrorCodes::ConnectionTimedOut, "ConnectionTimedOut", ErrorClass::RecoverableServiceText},
    {ErrorCodes::RequestTimedOut, "RequestTimedOut", ErrorClass::RecoverableServiceText},
    {ErrorCodes::None, "None", ErrorClass::Success},
    {ErrorCodes::ConnectivityError, "ConnectivityError", ErrorClass::Fatal},
    {ErrorCodes::ApiKeyMissing, "ApiKeyMissing", ErrorClass::Fatal},
    {ErrorCodes::MissingRequiredParameter, "MissingRequiredParameter", ErrorClass::Fatal},
    {ErrorCodes::InvalidLogin, "InvalidLogin", ErrorClass::RecoverableTableText},
    {ErrorCodes::NotRegisteredForGame, "NotRegisteredForGame", ErrorClass::RecoverableTableText},
    {ErrorCodes::LoginFailed, "LoginFailed", ErrorClass::Fatal},
    {ErrorCodes::SessionNotFound, "SessionNotFound", ErrorClass::Fatal},
    {ErrorCodes::SessionExpired, "SessionExpired", ErrorClass::Fatal},
    {ErrorCodes::UnsupportedPlatform, "UnsupportedPlatform", ErrorClass::RecoverableTableText},
    {ErrorCodes::NoLogDatabase, "NoLogDatabase", ErrorClass::RecoverableTableText},
    {ErrorCodes::LogFailed, "LogFailed", ErrorClass::Fatal},
    {ErrorCodes::DeviceDataFailed, "DeviceDataFailed", ErrorClass::RecoverableServiceText},
    {ErrorCodes::AssessmentSequenceIncomplete, "AssessmentSequenceIncomplete", ErrorClass::RecoverableTableText},
    {ErrorCodes::Deprecated__AssessmentSequenceIncomplete, "Deprecated__AssessmentSequenceIncomplete",
     ErrorClass::RecoverableTableText},
    {ErrorCodes::TeamChanged, "TeamChanged", ErrorClass::Fatal},
    {ErrorCodes::InvalidTeam, "InvalidTeam", ErrorClass::Fatal},
};

// Takes a plain int because a received number need not match an enumerator. The result points into
// the constant table, so it stays valid, and is null for an unlisted code.
const CodeInfo* Find(int code) {
    for (auto& info : kCodes)
        if (static_cast<int>(info.code) == code) return &info;
    return nullptr;
}

}  // namespace

ErrorClass ClassifyErrorCode(int code) {
    const CodeInfo* info = Find(code);
    // An unlisted code counts as recoverable, so a number the table does not know does not class
    // as fatal.
    return info ? info->kind : ErrorClass::RecoverableServiceText;
}

std::string ErrorCodeName(int code) {
    const CodeInfo* info = Find(code);
    // An unlisted code is given as its decimal digits, so a log can still identify it.
    return info ? info->name : std::to_string(code);
}

// The site is written into the texts when the map is made, so a changed site needs a new map. Two
// codes share the task text: for a site "X" it reads "You need to complete your task sets at X
// before you can play."
std::map<ErrorCodes, std::string> MakeErrorMessages(const std::string& researchSite) {
    const std::string slow = "Communications with Trace Haven are taking too long.\nPlease check your internet connection.";
    const std::string unexpected = "An unexpected error has occurred.";
    const std::string misconfigured = "The game is incorrectly configured for Trace Haven.";
    const std::string tasks = "You need to complete your task sets at " + researchSite + " before you can play.";
    using E = ErrorCodes;
    // Holds a text for each code of the table above except None, which is the success code. Look
    // codes up with find, as None and unlisted codes have no entry.
    return {
        {E::ConnectionTimedOut, slow},
        {E::RequestTimedOut, slow},
        {E::ConnectivityError, "Unable to connect to the Trace Haven server.\nPlease check your internet connection."},
        {E::ApiKeyMissing, unexpected},
        {E::MissingRequiredParameter, unexpected},
        {E::InvalidLogin, "Invalid login."},
        {E::NotRegisteredForGame, "Your account is not registered for this game."},
        {E::LoginFailed, unexpected},
        {E::SessionNotFound, "No session could be found. Please log in."},
        {E::SessionExpired, "Your session has expired. Please log in again."},
        {E::UnsupportedPlatform, misconfigured},
        {E::NoLogDatabase, misconfigured},
        {E::LogFailed, unexpected},
        {E::DeviceDataFailed, unexpected},
        {E::AssessmentSequenceIncomplete, tasks},
        {E::Deprecated__AssessmentSequenceIncomplete, tasks},
        {E::TeamChanged, "You appear to have been moved to another team. Please log back in again."},
        {E::InvalidTeam, unexpected},
    };
}

}  // namespace wbn::TraceHavenSDK
