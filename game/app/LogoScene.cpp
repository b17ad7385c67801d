/*
 * Shows the logo, plays the opening sounds and leads into the menu's loading screen. The intro
 * movement runs first; its completion starts the looping movement and the music and sets `ready`.
 * Until then touches are ignored. The first touch after that clears `ready`, puts the loading
 * screen on the shared UIScene and makes that scene the running one.
 */
#include "game/app/LogoScene.h"

#include "engine/actions/CallFunc.h"
#include "engine/actions/DelayTime.h"
#include "engine/actions/Sequence.h"
#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/core/Director.h"
#include "engine/input/EventDispatcher.h"
#include "engine/input/EventListenerTouchOneByOne.h"
#include "engine/resources/TextureCache.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AudioUtil.h"
#include "game/app/StageLoading3.h"
#include "game/app/UIScene.h"

namespace {

const char* const kLogoExport = "animation/ui/uieff/logo_ui.ExportJson";
const char* const kLogoArmature = "logo_ui";
const char* const kIntroMovement = "logo1_1";
const char* const kLoopMovement = "logo1_2";
const char* const kGlowMovement = "logo1_99";
const char* const kBackground = "images/ui/logo_bg.jpg";
const char* const kMenuMusic = "menubg.mp3";

constexpr int kLogoZOrder = 20;
constexpr int kGlowZOrder = 0;
constexpr int kBackgroundZOrder = -20;
constexpr int kLoadingZOrder = 500;
constexpr float kSecondSoundDelay = 1.0f;

engine::Vec2 visibleCentre() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
}

void playOnce(const char* effect) {
    AudioUtil::playEffect(effect, false, 1.0f, 0.0f, 1.0f);
}

// Used twice, for the logo and for the glow, so both stand on the same centre. The logo export
// must already be registered.
engine::Armature* addLogoArmature(engine::Node* parent, int zOrder) {
    engine::Armature* armature = engine::Armature::create(kLogoArmature);
    parent->addChild(armature, zOrder);
    armature->setPosition(visibleCentre());
    return armature;
}

}  // namespace

// The layer starts with one reference from `new`. The scene takes its own when the layer is added,
// so the release leaves the scene as the holder; if init failed, the release destroys the layer.
engine::Scene* LogoScene::createScene() {
    engine::Scene* scene = engine::Scene::create();
    auto* layer = new LogoScene();
    if (layer->init()) {
        scene->addChild(layer);
    }
    layer->release();
    return scene;
}

bool LogoScene::init() {
    if (!engine::Layer::init()) {
        return false;
    }
    ready = false;
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kLogoExport);
    engine::Armature* logo = addLogoArmature(this, kLogoZOrder);

    // The sound files are loaded before the first effect is played.
    AudioUtil::loadGlobalFile();
    AudioUtil::loadUIFile();
    playOnce("flyaway");

    logo->getAnimation()->play(kIntroMovement);
    logo->getAnimation()->setMovementEventCallFunc(
        [this](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
            // Only the end of the intro counts; other movement events are ignored.
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            armature->getAnimation()->play(kLoopMovement);
            onIntroComplete();
            // With the handler gone, no later completion can set `ready` again or restart the
            // music.
            armature->getAnimation()->setMovementEventCallFunc(nullptr);
        });

    engine::EventListenerTouchOneByOne* listener = engine::EventListenerTouchOneByOne::create();
    // No moved or ended handler is needed, since onTouch never claims a touch.
    listener->onTouchBegan = [this](engine::Touch*, engine::Event*) { return onTouch(); };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        listener, this);

    engine::Sprite* background = engine::Sprite::create(kBackground);
    if (background != nullptr) {
        background->setPosition(visibleCentre());
        addChild(background, kBackgroundZOrder);
    }

    // A second armature from the same export plays the glow at z 0, behind the logo at 20 and in
    // front of the background at -20.
    addLogoArmature(this, kGlowZOrder)->getAnimation()->play(kGlowMovement);

    // The second opening sound follows one second after the action starts, whether or not the
    // intro has ended.
    runAction(engine::Sequence::create(engine::DelayTime::create(kSecondSoundDelay),
                                       engine::CallFunc::create([] { playOnce("shit"); }),
                                       nullptr));
    return true;
}

void LogoScene::onIntroComplete() {
    ready = true;
    AudioUtil::startPlayBGM(kMenuMusic);
}

// Leaves the logo at most once per completed intro.
bool LogoScene::onTouch() {
    if (!ready) {
        return false;
    }
    playOnce("ui_open");
    // Cleared before anything is built, so a further touch cannot add a second loading screen.
    ready = false;
    StageLoading3* loading = StageLoading3::createWithParam();
    // The first call creates the one scene.
    UIScene* scene = UIScene::getInstance();
    if (loading != nullptr) {
        // The loading tag is the one that LoadingFrame::hideTitleAndRemoveSceneChild passes over,
        // so the screen is not removed by that walk.
        scene->addChild(loading, kLoadingZOrder, UIScene::kLoadingTag);
    }
    engine::Director::getInstance()->replaceScene(scene);
    // Drops the texture cache's entry for the logo's background, which this screen has finished
    // with.
    engine::TextureCache::getInstance()->removeTextureForKey(kBackground);
    // Not claimed: no move or end follows for this touch.
    return false;
}
