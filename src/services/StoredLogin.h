#pragma once
#include <optional>
#include <string>

// The last login, stored as JSON under "Stored Login"; the id is kept only for the anonymous
// login. Log lines show the record with its id hidden: a login id is an account credential.
struct StoredLogin {
    enum class LoginType { ANONYMOUS = 0, FACEBOOK = 1, GOOGLE = 2 };
    static constexpr const char* STORED_LOGIN_KEY = "Stored Login";

    LoginType loginType = LoginType::ANONYMOUS;
    std::string id;

    // None without the key, and (logged) for a stored text that is not a login record.
    static std::optional<StoredLogin> GetStoredLogin();
    static void SaveStoredLogin(LoginType loginType, const std::string& id);
    static void DeleteStoredLogin();

    std::string ToJson() const;
    // The record as logged: the id replaced by a marker.
    std::string ToLogText() const;
};
