#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/scene/Layer.h"

namespace engine {
class Armature;
class Texture2D;
}  // namespace engine

// What the three loading screens share: a blocker that takes every touch, the "loading"
// animation, a tip line, the counting of finished loads and the closing step. A screen fills the
// lists and the expected counts, starts its loads and decides what happens once all are in.
class LoadingFrame : public engine::Layer {
  public:
    // One armature request has completed.
    virtual void loadArmCallBack(float progress);
    // An asynchronous texture load has completed: the next sheet's frames with that texture.
    virtual void loadImgCallBack(engine::Texture2D* texture);
    // Runs when the counts may have reached what is expected.
    virtual void checkLoadFinsh() = 0;
    // The closing step: "loading" effect, "load1_2", then the screen leaves its parent.
    void removeMy();

  protected:
    LoadingFrame() = default;

    // Builds the frame: the layer, the blocker, the animation playing "load1_1", the screen's
    // lists, the tip, the screen's start of loading and the "loading" effect, in that order.
    bool initFrame();
    // The screen's sheets, armature files and expected counts.
    virtual void fillLoadLists() = 0;
    // Starts the loads at once, or arranges to start them later (after the intro, say).
    virtual void startLoading() = 0;

    // Every sheet of sheetNames, synchronously (name + "plist").
    void loadSheets();
    // Every file of armatureFiles, asynchronously; each completion goes to loadArmCallBack. The
    // store may call back after the screen has left its parent, so each request keeps it alive.
    void requestArmatures();
    // Hides the title screen and removes the scene's child with `removedTag`, leaving loading
    // screens alone.
    void hideTitleAndRemoveSceneChild(int removedTag);
    // True once every expected texture and armature load has completed.
    bool allLoaded() const;

    // Runs `next` once, when the loading animation next completes a movement.
    void onLoadingMovementComplete(std::function<void()> next);

    int imagesExpected = 0;
    int armaturesExpected = 0;
    int imagesLoaded = 0;
    int armaturesLoaded = 0;
    std::vector<std::string> sheetNames;
    std::vector<std::string> armatureFiles;
    // A child of this screen; null until the frame is built.
    engine::Armature* loadingArmature = nullptr;

  private:
    void addLoadingArmature();
    void addTipLine();
};
