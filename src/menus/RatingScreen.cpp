/*
 * Turns a star rating into a visit to the store page or a feedback mail, with the addresses taken
 * from design data. Register hands ParseLinks to the data registry, and Current looks the result
 * up again at each use. Rate keeps the star count in the field that DetermineRate later reads to
 * choose between the two ways out.
 */
#include "menus/RatingScreen.h"

#include "engine/core/GameObject.h"
#include "engine/data/DataReader.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Button.h"
#include "engine/util/Log.h"
#include "platform/Platform.h"
#include "platform/TextFormat.h"
#include "progression/AchievementManager.h"

namespace {

// Already percent-encoded, because both texts are pasted unchanged into the query of a mailto URL.
constexpr const char* kSubject = "Vornak%20Rating";
constexpr const char* kBody = "I%20hate%20your%20game%20because...";

RatingLinks ParseLinks(engine::DataReader& r) {
    r.OnlyFields({"storePage", "supportEmail", "socialPage", "forumPage"});
    RatingLinks links;
    links.storePage = r.String("storePage");
    links.supportEmail = r.String("supportEmail");
    links.socialPage = r.String("socialPage");
    links.forumPage = r.String("forumPage");
    // rfind with position 0 looks at the start alone, so this is a prefix test; an empty link
    // fails it too.
    for (auto [field, link] :
         {std::pair{"storePage", &links.storePage}, std::pair{"socialPage", &links.socialPage},
          std::pair{"forumPage", &links.forumPage}})
        if (link->rfind("https://", 0) != 0) r.Error(field, "must be an https link");
    // The address is followed by "?subject=", so a '?' or '&' inside it would shift where the
    // query begins or add fields.
    if (links.supportEmail.find('@') == std::string::npos ||
        links.supportEmail.find_first_of("?&/ ") != std::string::npos)
        r.Error("supportEmail", "must be a plain e-mail address");
    return links;
}

}  // namespace

void RatingLinks::Register(engine::DataRegistry& registry) {
    registry.RegisterFileType<RatingLinks>(kType, "links.json", kId, ParseLinks);
}

const RatingLinks& RatingLinks::Current() {
    // Static, so the reference returned when nothing is loaded stays valid.
    static const RatingLinks none;
    const RatingLinks* loaded = engine::DataRegistry::Main().Find<RatingLinks>(kType, kId);
    return loaded ? *loaded : none;
}

void RatingScreen::Start() {
    Rate(rate);
}

void RatingScreen::Rate(int starCount) {
    rate = starCount;
    // Rate(3) lights indices 0, 1 and 2; an empty entry is skipped but still takes up its index.
    for (std::size_t i = 0; i < enabledStars.size(); ++i)
        if (enabledStars[i]) enabledStars[i]->SetActive(static_cast<int>(i) < starCount);
    if (submitButton) submitButton->SetInteractable(rate > 0);
}

void RatingScreen::DetermineRate() {
    if (rate < 1) return;
    // 4 goes to the store, 3 to the mail.
    if (rate > 3)
        OpenRateStore();
    else
        OpenEmail();
}

void RatingScreen::OpenRateStore() {
    const std::string& link = RatingLinks::Current().storePage;
    if (link.empty())
        engine::Log::Warning("RatingScreen: no store page in data/links.json");
    else
        platform::Platform::Device().OpenURL(link);
    // Reported even when no link was there to open.
    AchievementManager::RegisterEvent(AchievementEvent::RATE_STORE, 1, true);
}

void RatingScreen::OpenEmail() {
    const std::string& address = RatingLinks::Current().supportEmail;
    engine::Log::Info(kBody);
    if (address.empty()) {
        engine::Log::Warning("RatingScreen: no support address in data/links.json");
        return;
    }
    platform::Platform::Device().OpenURL(
        platform::Format("mailto:{0}?subject={1}&body={2}", address, kSubject, kBody));
}
