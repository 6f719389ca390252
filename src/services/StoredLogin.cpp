/*
 * Reads, writes and deletes the login record in the platform's key store. ToJson and ToLogText
 * both go through Dump, so the stored and the logged text have the same fields and differ only in
 * the id.
 */
#include "services/StoredLogin.h"

#include "engine/util/Log.h"
#include "platform/JsonRecord.h"
#include "platform/Platform.h"

namespace {

constexpr const char* kHiddenId = "(hidden)";

std::string Dump(StoredLogin::LoginType type, const std::string& id) {
    platform::OrderedJson json = platform::OrderedJson::object();
    json["loginType"] = static_cast<int>(type);
    json["id"] = id;
    return platform::DumpJson(json);
}

}  // namespace

std::string StoredLogin::ToJson() const {
    return Dump(loginType, id);
}

std::string StoredLogin::ToLogText() const {
    // An empty id stays empty, so the log still tells a record with an id from one without.
    return Dump(loginType, id.empty() ? std::string() : kHiddenId);
}

std::optional<StoredLogin> StoredLogin::GetStoredLogin() {
    auto& store = platform::Platform::Store();
    if (!store.HasKey(STORED_LOGIN_KEY)) return std::nullopt;
    auto parsed = platform::ParseJson(store.GetString(STORED_LOGIN_KEY), STORED_LOGIN_KEY);
    // On an object without the field, operator[] adds a null, which then fails the integer test.
    const nlohmann::json* type = parsed && parsed->is_object() ? &(*parsed)["loginType"] : nullptr;
    // 0 to 2 are the values of LoginType; a new type needs a wider range here, or its stored
    // records are rejected.
    if (!type || !type->is_number_integer() || type->get<int>() < 0 || type->get<int>() > 2) {
        engine::Log::Warning("StoredLogin: \"Stored Login\" is not a login record; reading none");
        return std::nullopt;
    }
    StoredLogin login;
    login.loginType = static_cast<LoginType>(type->get<int>());
    if (parsed->contains("id") && (*parsed)["id"].is_string()) login.id = (*parsed)["id"].get<std::string>();
    engine::Log::Info("Loading stored login json: " + login.ToLogText());
    return login;
}

void StoredLogin::SaveStoredLogin(LoginType loginType, const std::string& id) {
    StoredLogin login;
    login.loginType = loginType;
    if (loginType == LoginType::ANONYMOUS) login.id = id;
    engine::Log::Info("Saving stored login json: " + login.ToLogText());
    platform::Platform::Store().SetString(STORED_LOGIN_KEY, login.ToJson());
}

void StoredLogin::DeleteStoredLogin() {
    platform::Platform::Store().DeleteKey(STORED_LOGIN_KEY);
}
