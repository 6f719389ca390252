/*
 * Builds the title screen on one canvas: backdrop, logo, version line, two status panels and the
 * settings, plus a separate object for the music. The manager sits on the canvas object and is
 * handed the stages and starting character from SceneData together with the panels and text it
 * drives, so these must be built before it is wired. The intro's clip player shares that object.
 */
#include "assembly/scenes/SceneData.h"
#include "assembly/scenes/SceneUi.h"
#include "assembly/scenes/Scenes.h"
#include "engine/animation/ClipPlayer.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/data/DataRegistry.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/util/Log.h"
#include "menus/TitleScreenManager.h"
#include "ui/audio/ClipVolumeData.h"
#include "ui/audio/TaggedAudioSource.h"

namespace Scenes {

void BuildTitleScreen(engine::Scene) {
    const SceneData& data = SceneData::Main();

    engine::Canvas* canvas = SceneUi::MakeCanvas("Title Screen", 0);
    engine::GameObject* root = canvas->gameObject();
    SceneUi::AddImage(SceneUi::MakeStretched("Background", root->transform()), {0.12f, 0.16f, 0.3f, 1},
                      false);

    engine::RectTransform* logo =
        SceneUi::MakeRect("Logo", root->transform(), {0.5f, 0.65f}, {0, 0}, {900, 260});
    SceneUi::AddLabel(logo, "KLONDERS", 140, {1.0f, 0.85f, 0.3f, 1});
    engine::Text* version = SceneUi::AddLabel(
        SceneUi::MakeRect("Version Text", root->transform(), {0.5f, 0.0f}, {0, 60}, {600, 50}), "", 30);

    engine::RectTransform* continuePanel =
        SceneUi::MakeRect("Continue Panel", root->transform(), {0.5f, 0.3f}, {0, 0}, {700, 120});
    SceneUi::AddLabel(continuePanel, "Loading your adventure...", 44);
    engine::RectTransform* loginPanel =
        SceneUi::MakeRect("Login Panel", root->transform(), {0.5f, 0.3f}, {0, 0}, {700, 120});
    SceneUi::AddLabel(loginPanel, "Logging in...", 44);
    // Both panels take the same 700 by 120 spot, so only one may show at a time; the screen opens
    // on the continue panel.
    loginPanel->gameObject()->SetActive(false);

    auto* manager = root->AddComponent<TitleScreenManager>();
    manager->ftuxStageInfo = data.ftuxStage;
    manager->firstLevelStageInfo = data.firstLevelStage;
    manager->firstCharData = data.startingKlonder;
    manager->continuePanel = continuePanel->gameObject();
    manager->loginPanel = loginPanel->gameObject();
    manager->versionText = version;

    // Settings before the route: the title waits while the panel is open.
    BuildTitleSettings(root->transform());

    // Its last frame calls OnTitleAnimationDone on the manager beside it.
    auto* intro = root->AddComponent<engine::ClipPlayer>();
    // The clip is assigned only if it was added; otherwise the player gets none here, and no last
    // frame arrives to call the manager.
    if (intro->AddClip("title_intro")) intro->clip = intro->GetClip("title_intro");

    auto* music = engine::GameObject::Create("Title Music");
    auto* source = music->AddComponent<engine::AudioSource>();
    source->clip =
        engine::DataRegistry::Main().Find<engine::AudioClip>(ClipVolumeData::kClipType, TITLE_MUSIC_CLIP);
    // A missing clip is only logged: the source is still set up and the title still opens, without
    // music.
    if (!source->clip)
        engine::Log::Warning(std::string("Title Screen: no music clip \"") + TITLE_MUSIC_CLIP + "\"");
    source->loop = true;
    source->playOnAwake = true;
    music->AddComponent<TaggedAudioSource>()->audioType = TaggedAudioSource::AudioType::BGM;
}

}  // namespace Scenes
