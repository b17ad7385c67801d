/*
 * Builds the common loading screen and keeps count of the loads that a concrete screen starts.
 * Initialisation puts up the blocker, animation and tip, lets the screen fill its lists, and then
 * hands over to its own start step. Each completion raises one of two counters and calls
 * checkLoadFinsh, where the screen can ask allLoaded whether to go on. In the end removeMy plays
 * the closing movement and takes the screen out of its parent.
 */
#include "game/app/LoadingFrame.h"

#include <cstddef>
#include <utility>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/base/RefPtr.h"
#include "engine/core/Director.h"
#include "engine/resources/SpriteFrameCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "game/app/AudioUtil.h"
#include "game/app/ScreenBlocker.h"
#include "game/app/UIScene.h"
#include "game/data/MyUtil.h"

namespace {

const char* const kLoadingExport = "animation/ui/uieff/loading.ExportJson";
const char* const kLoadingArmatureName = "loading";
const char* const kIntroMovement = "load1_1";
const char* const kClosingMovement = "load1_2";
const char* const kLoadingEffect = "loading";

constexpr int kBlockerZOrder = -1;
constexpr int kArmatureZOrder = 10;
constexpr int kTipZOrder = 200;
constexpr float kTipFontSize = 20.0f;
constexpr float kTipY = 190.0f;
const engine::Color3B kTipColor(0, 204, 255);

engine::Vec2 visibleCentre() {
    const engine::Director* director = engine::Director::getInstance();
    const engine::Size size = director->getVisibleSize();
    const engine::Vec2 origin = director->getVisibleOrigin();
    return engine::Vec2(origin.x + size.width / 2, origin.y + size.height / 2);
}

void playLoadingEffect() {
    AudioUtil::playEffect(kLoadingEffect, false, 1.0f, 0.0f, 1.0f);
}

}  // namespace

// The order matters: the armature must exist before startLoading, as a screen may wait for its
// intro through onLoadingMovementComplete, and the lists and expected counts must be set before
// the first load can complete.
bool LoadingFrame::initFrame() {
    if (!engine::Layer::init()) {
        return false;
    }
    addChild(ScreenBlocker::create(), kBlockerZOrder);
    addLoadingArmature();
    fillLoadLists();
    addTipLine();
    startLoading();
    playLoadingEffect();
    return true;
}

void LoadingFrame::addLoadingArmature() {
    // The export has to be registered before an armature can be created from it by name.
    engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(kLoadingExport);
    loadingArmature = engine::Armature::create(kLoadingArmatureName);
    addChild(loadingArmature, kArmatureZOrder);
    loadingArmature->setPosition(visibleCentre());
    loadingArmature->getAnimation()->play(kIntroMovement);
}

void LoadingFrame::addTipLine() {
    engine::Label* tip =
        engine::Label::createWithSystemFont(MyUtil::getRandomTip(), "Arial", kTipFontSize);
    tip->setColor(kTipColor);
    tip->setPosition(engine::Director::getInstance()->getVisibleSize().width / 2, kTipY);
    addChild(tip, kTipZOrder);
}

void LoadingFrame::loadSheets() {
    engine::SpriteFrameCache* frames = engine::SpriteFrameCache::getInstance();
    for (const std::string& sheet : sheetNames) {
        // Only "plist" is appended, so a sheet name has to end with its dot: "menu." becomes
        // "menu.plist".
        frames->addSpriteFramesWithFile(sheet + "plist");
    }
}

// Sends one request per file, so armaturesExpected has to match the length of armatureFiles if
// nothing else is requested.
void LoadingFrame::requestArmatures() {
    engine::ArmatureDataManager* store = engine::ArmatureDataManager::getInstance();
    engine::RefPtr<LoadingFrame> self(this);
    // Each stored copy of this function holds a reference to the screen through `self`; a plain
    // `this` could dangle once the screen is removed.
    const std::function<void(float)> completed = [self](float progress) {
        self->loadArmCallBack(progress);
    };
    // A copy, since a completion inside the request may change what the screen holds.
    const std::vector<std::string> files = armatureFiles;
    for (const std::string& file : files) {
        store->addArmatureFileInfoAsync(file, completed);
    }
}

// The title is only hidden, even when `removedTag` is the title's own tag, because that test comes
// first. In the same way a child with the loading tag is never removed here.
void LoadingFrame::hideTitleAndRemoveSceneChild(int removedTag) {
    UIScene* scene = UIScene::getInstance();
    // Held copies: removing a child must not disturb the walk.
    const engine::Node::Children children = scene->getChildren();
    for (engine::Node* child : children) {
        if (child == this || child->getTag() == UIScene::kLoadingTag) {
            continue;
        }
        if (child->getTag() == UIScene::kTitleTag) {
            child->setVisible(false);
        } else if (child->getTag() == removedTag) {
            child->removeFromParent();
        }
    }
}

// Compares for equality, so the expected counts must equal the number of completions exactly. With
// nothing expected it is true from the start.
bool LoadingFrame::allLoaded() const {
    return imagesLoaded == imagesExpected && armaturesLoaded == armaturesExpected;
}

// The progress value is ignored: one call counts as one finished file. The counter rises before
// the check, so that the last completion already sees the full count.
void LoadingFrame::loadArmCallBack(float /*progress*/) {
    ++armaturesLoaded;
    checkLoadFinsh();
}

// The number of textures finished so far picks the sheet, so textures must arrive in the order of
// sheetNames: the third completion finds imagesLoaded at 2 and uses sheetNames[2]. Textures beyond
// the list are counted but add no frames.
void LoadingFrame::loadImgCallBack(engine::Texture2D* texture) {
    const auto next = static_cast<std::size_t>(imagesLoaded);
    if (next < sheetNames.size()) {
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(sheetNames[next] + "plist",
                                                                         texture);
    }
    ++imagesLoaded;
    checkLoadFinsh();
}

// Needs loadingArmature, so it may be called only after the frame is built.
void LoadingFrame::onLoadingMovementComplete(std::function<void()> next) {
    engine::ArmatureAnimation* animation = loadingArmature->getAnimation();
    animation->setMovementEventCallFunc(
        [animation, next = std::move(next)](engine::Armature*, engine::MovementEventType type,
                                            const std::string&) {
            // Other movement events pass by and leave the handler in place for the completion.
            if (type != engine::MovementEventType::COMPLETE) {
                return;
            }
            animation->setMovementEventCallFunc(nullptr);
            next();
        });
}

// The closing movement is started before the handler is set, so the completion waited for is that
// of "load1_2". The screen stays in its parent, blocker included, until then.
void LoadingFrame::removeMy() {
    playLoadingEffect();
    loadingArmature->getAnimation()->play(kClosingMovement);
    onLoadingMovementComplete([this] { removeFromParent(); });
}
