#pragma once

#include <map>
#include <string>

#include "engine/scene/Sprite.h"

namespace engine {
class ClippingNode;
}

// The general icon: a picture clipped by a cover image, a frame over it and optional extras (a
// centred row of stars, a right-aligned number, a corner badge), all named by a map of role keys.
// Its origin is the centre of the picture. It also greys out any node tree and restores it.
class IconSprite : public engine::Sprite {
  public:
    using RoleMap = std::map<std::string, std::string>;

    static IconSprite* create(RoleMap map);

    using engine::Sprite::init;
    virtual bool init(RoleMap map);

    // Replaces the stars by n new ones; n < 1 leaves the row empty. Icons without "star" ignore it.
    void updateStarNum(int n);
    // Replaces the number; icons without "num" ignore it.
    void updateNum(std::string text);
    void updateNum(int n);
    // Replaces the picture; the extras stay where they are.
    void updateImg(std::string file);
    // "0" blanks the badge; any other name shows that frame, making the badge if there is none.
    void updateLeftTop(std::string name);
    void updateIconFrame(std::string name);

    // Gives the node and every descendant it has now the grey shader program.
    static void graySprite(engine::Node* node);
    // Gives them the standard sprite program back.
    static void RecoveryColor(engine::Node* node);

    // Children of the icon (or of its clipping node), so owned by the tree.
    engine::Sprite* frameSprite = nullptr;
    engine::Sprite* iconSprite = nullptr;
    engine::Sprite* starNode = nullptr;
    engine::Sprite* numNode = nullptr;
    engine::Sprite* leftTopSprite = nullptr;
    std::string starFrameName;
    std::string numFormatName;
    engine::ClippingNode* clipNode = nullptr;
    std::string iconFile;
    std::string coverFile;
    std::string iconFrameName;

  protected:
    IconSprite() = default;

  private:
    // The picture's content size; zero without a picture.
    engine::Size pictureSize() const;
    // A clipping node showing `picture` outside the cover, added at z 0.
    void addClippedPicture(engine::Sprite* picture);
    void placeNumber(engine::Sprite* number);
    void addLeftTop(const std::string& name);
};
