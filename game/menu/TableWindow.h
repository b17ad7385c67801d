#pragma once

#include "engine/scene/Layer.h"
#include "engine/ui/TableViewDataSource.h"
#include "engine/ui/TableViewDelegate.h"
#include "game/app/BannerWhileOpen.h"
#include "game/app/PlaneEventDelegate.h"

namespace engine {
class Armature;
class Sprite;
class TableView;
}  // namespace engine

// A large window whose rows scroll in a table view across the screen's width, under the shared
// top bar with the gold figure. The banner ad shows while the window exists.
class TableWindow : public engine::Layer,
                    public engine::TableViewDataSource,
                    public engine::TableViewDelegate,
                    public PlaneEventDelegate {
  public:
    void onResultValue(int value) override;

    void addGlobalMenu();
    // Redraws the top bar's gold figure.
    void updateGoldSprite();

    engine::TableView* tableView = nullptr;
    engine::Sprite* goldDigits = nullptr;
    engine::Armature* highlight = nullptr;

  protected:
    TableWindow() = default;

    // The table view of the rows from the top down, `height` high, its bottom at `bottom`.
    void addTableView(float height, float bottom);

  private:
    BannerWhileOpen bannerWhileOpen;
};
