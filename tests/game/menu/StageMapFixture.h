#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/armature/Armature.h"
#include "engine/armature/ArmatureDataManager.h"
#include "engine/resources/FileUtils.h"
#include "engine/scene/Menu.h"
#include "engine/scene/MenuItem.h"
#include "engine/ui/ScrollView.h"
#include "game/app/PlaneUpgradeBGLayer.h"
#include "game/app/SceneFixture.h"
#include "game/menu/ChooseBgLayer.h"
#include "game/menu/ShouYeLayer.h"
#include "game/menu/StageChoose.h"

// The stage map on the one scene as the chapter chooser holds it (start page, chooser, map),
// over tables of the test's own written in front of the plain content pack.
class StageMapFixture : public SceneFixture {
  public:
    // One row of the stage table; y counts up from the map's bottom.
    static std::string stage(int gkid, int kind, float x, float y, int combat = 100, int kid = 0,
                             const std::string& bosses = "&", int btype = 2) {
        return R"({"gkid":)" + std::to_string(gkid) + R"(,"gktype":)" + std::to_string(kind) +
               R"(,"kid":)" + std::to_string(kid) + R"(,"name":"S)" + std::to_string(gkid) +
               R"(","combat":)" + std::to_string(combat) + R"(,"btype":)" + std::to_string(btype) +
               R"(,"pid_odds":"&","explain":"E","spot_xy":")" +
               std::to_string(static_cast<int>(x)) + ";" +
               std::to_string(800 - static_cast<int>(y)) + R"(","lineR":0,"bossinfo":")" + bosses +
               R"("})";
    }

  protected:
    void SetUp() override {
        SceneFixture::SetUp();
        engine::SpriteFrameCache::getInstance()->addSpriteFramesWithFile(
            "images/ui/gk_ui100.plist");
        loadMenuArmatures();
        engine::ArmatureDataManager::getInstance()->addArmatureFileInfo(
            "animation/ui/uieff/guide.ExportJson");
        tables = saveDir / "tables";
        std::filesystem::create_directories(tables);
        engine::FileUtils::getInstance()->addSearchPath(tables.string(), true);
    }

    // Normal stages 1 to `count` of kind 1, at spots that differ within each page.
    static std::vector<std::string> normalStages(int count, int kind = 1) {
        std::vector<std::string> rows;
        for (int id = 1; id <= count; ++id) {
            const int slot = (id - 1) % StageChoose::kStagesPerPage;
            rows.push_back(stage(id, kind, 60.0f + 70.0f * slot, 100.0f + 100.0f * slot));
        }
        return rows;
    }

    // The tables the map reads live until the next reset: each case of a test that tries
    // several reads its own afresh.
    static void forgetTables() {
        forget(MyUtil::passDicList);
        forget(MyUtil::EquipmentsList);
        forget(MyUtil::weaponP);
        delete MyUtil::planeUpData;
        MyUtil::planeUpData = nullptr;
    }

    template <typename Map>
    static void forget(Map*& table) {
        if (table != nullptr) {
            for (auto& entry : *table) {
                delete entry.second;
            }
            delete table;
            table = nullptr;
        }
    }

    void writeTable(const std::string& name, const std::string& text) const {
        std::ofstream(tables / name, std::ios::binary) << text;
    }

    void useStages(const std::vector<std::string>& rows) const {
        std::string text;
        for (const std::string& row : rows) {
            text += (text.empty() ? "[" : ",") + row;
        }
        writeTable("dic_gk.json", text + "]");
    }

    // Passed normal stages 1 to `count`, with `stars` each.
    void passStages(int count, int stars = 3) const {
        std::string rows;
        for (int id = 1; id <= count; ++id) {
            rows += (rows.empty() ? "" : ",") + std::string(R"({"gkid":)") + std::to_string(id) +
                    R"(,"gkstar":)" + std::to_string(stars) + R"(,"maxScore":)" +
                    std::to_string(100 * id) + R"(,"gl":0})";
        }
        writeSave("tb_gk_user.json", "[" + rows + "]");
    }

    // The start page in its stage-map view, whose chooser makes the map on the chapter of
    // progress; a test that wants another page turns the map there at once.
    StageChoose* openMap(int page = 0, bool firstPass = false) {
        UIScene* scene = runScene(false);
        startPage = ShouYeLayer::createWithModel(CREATE_MODEL_STAGE_MAP, firstPass, 0);
        scene->addChild(startPage, UIScene::kStartPageZOrder, UIScene::kStartPageTag);
        chooser = startPage->chapterChooser;
        map = chooser != nullptr ? chooser->stageMap() : nullptr;
        EXPECT_NE(map, nullptr);
        if (map != nullptr && page != 0 && page != map->page) {
            map->page = page;
            map->updatePage2();
        }
        host.step();
        return map;
    }

    // Where a stage of the shown page is on the screen.
    engine::Vec2 onScreen(int gkid) const {
        const PassProperty* stage = MyUtil::getPassPropertyById(gkid);
        return map->mapView->convertToWorldSpace(engine::Vec2(stage->spotX, stage->spotY));
    }

    void tapStage(int gkid) {
        host.tap(onScreen(gkid));
        host.step();
    }

    // The centre of a menu's first item, on the screen.
    static engine::Vec2 buttonOf(const engine::Menu* menu) {
        const engine::Node* item = menu->getChildren().front();
        return menu->convertToWorldSpace(item->getPosition());
    }

    PlaneUpgradeBGLayer* dialog() const {
        return dynamic_cast<PlaneUpgradeBGLayer*>(
            startPage->getChildByTag(StageChoose::kDialogTag));
    }

    static std::string movementOf(const engine::Node* node) {
        const auto* armature = dynamic_cast<const engine::Armature*>(node);
        return armature != nullptr ? armature->getAnimation()->getCurrentMovementID() : "";
    }

    std::filesystem::path tables;
    ShouYeLayer* startPage = nullptr;
    ChooseBgLayer* chooser = nullptr;
    StageChoose* map = nullptr;
};
