#include "SingInDailyLayer.h"

#include <algorithm>

#include "engine/core/Director.h"
#include "engine/scene/Sprite.h"

namespace {

// The gap the cells are placed with; the block is sized with 20 whatever the columns.
float placingGap(int cols) {
    switch (cols) {
        case 1:
            return 0;
        case 2:
            return 66;
        case 3:
            return 33;
        default:
            return 20;
    }
}

constexpr float kSizingGap = 20;

}  // namespace

engine::Layer* SingInDailyLayer::getLayerByVectorAndSize(std::vector<engine::Sprite*>& sprites,
                                                         engine::Size cellSize, int cols,
                                                         int count) {
    const int columns = std::max(cols, 1);
    engine::Layer* grid = engine::Layer::create();
    const float gap = placingGap(columns);
    const float w = cellSize.width;
    const float h = cellSize.height;
    for (std::size_t i = 0; i < sprites.size(); ++i) {
        const int column = static_cast<int>(i % static_cast<std::size_t>(columns));
        const int row = static_cast<int>(i / static_cast<std::size_t>(columns));
        sprites[i]->setPosition(w / 2 + (w + gap) * static_cast<float>(column),
                                -(h + gap) * static_cast<float>(row) - h / 2);
        grid->addChild(sprites[i], 0);
    }
    const int cells = std::max(count, 0);
    const int rows = cells / columns + (cells % columns != 0 ? 1 : 0);
    const int usedColumns = std::min(cells, columns);
    const float width = w * static_cast<float>(usedColumns) +
                        kSizingGap * static_cast<float>(usedColumns) - kSizingGap;
    const float height =
        h * static_cast<float>(rows) + kSizingGap * static_cast<float>(rows) - kSizingGap;
    grid->setContentSize(engine::Size(width, height));
    const engine::Size visible = engine::Director::getInstance()->getVisibleSize();
    grid->setPosition(visible.width / 2 - width / 2, visible.height / 2 + height / 2);
    return grid;
}
