#pragma once

#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "engine/resources/FileUtils.h"
#include "engine/scene/Layer.h"
#include "game/battle/BattleSetUp.h"
#include "game/battle/runtime/Tools.h"
#include "game/data/MyUtil.h"
#include "game/hangar/EvolutionCell.h"
#include "game/hangar/PlaneEvolutionLayer.h"
#include "game/hangar/PlaneEvolutionShowLayer.h"
#include "game/hangar/UpgradeFixture.h"

// The title screen with the fighters' art, the evolution rows' frames in known sizes, texts of
// its own for the evolution keys, and a save whose pieces sit at chosen levels and star ranks
// with chosen star souls in the bag.
class EvolutionFixture : public UpgradeFixture {
  public:
    struct Piece {
        int fid;
        int level;
        int star;
    };

    // The Falcon's set: host, wingman, side weapon, armour.
    static std::vector<int> falcon() { return {100, 200, 300, 400}; }

  protected:
    void SetUp() override {
        UpgradeFixture::SetUp();
        battle_setup::addFighterExports();
        for (const char* frame :
             {"mui_jj_yes1.png", "mui_up_jt1.png", "xhs_bg0.png", "xhs_bg1.png"}) {
            addFrame(frame, 120, 16);
        }
        for (int star = 0; star <= EvolutionCell::kTopStar + 1; ++star) {
            addFrame("sjc_" + std::to_string(star) + ".png", 20, 20);
        }
        for (int kind = 1; kind <= 4; ++kind) {
            addFrame("line_atk" + std::to_string(kind) + ".png", 40, 4);
        }
        addFrame("mui_bnt1_3.png", 200, 72);
        addFrame("mui_bnt1_4.png", 200, 72);
        // A test may write its own upgrade table; an earlier test's stays cached otherwise.
        delete MyUtil::planeUpData;
        MyUtil::planeUpData = nullptr;
        tables = saveDir / "tables";
        std::filesystem::create_directories(tables);
        engine::FileUtils::getInstance()->addSearchPath(tables.string(), true);
        writeTable("dic_my.json", R"({"xhslbz":"Not enough souls","zbydmx":"Fully evolved",)"
                                  R"("sxjc":"Star","zzl":"Power","fsjc":"Bonus"})");
    }

    void TearDown() override {
        if (ownItemDictionary) {
            forgetItemDictionary();
        }
        UpgradeFixture::TearDown();
    }

    void writeTable(const std::string& name, const std::string& text) const {
        std::ofstream(tables / name, std::ios::binary) << text;
    }

    // An item dictionary of the test's own, read afresh; the next test reads the shipped one.
    void useItemDictionary(const std::string& text) {
        writeTable("dic_item.json", text);
        forgetItemDictionary();
        ownItemDictionary = true;
    }

    // The bag points into the dictionary, so it goes with it.
    static void forgetItemDictionary() {
        Tools::getInstance()->userPackages.clear();
        if (MyUtil::packageDic == nullptr) {
            return;
        }
        for (auto& entry : *MyUtil::packageDic) {
            delete entry.second;
        }
        delete MyUtil::packageDic;
        MyUtil::packageDic = nullptr;
    }

    // The save owns these pieces (and the eruption core 500 at level 1), nothing else.
    void own(const std::vector<Piece>& pieces) const {
        std::string rows = R"({"fid":500,"curLv":1,"star":1,"ptype":5})";
        for (const Piece& piece : pieces) {
            rows += R"(,{"fid":)" + std::to_string(piece.fid) + R"(,"curLv":)" +
                    std::to_string(piece.level) + R"(,"star":)" + std::to_string(piece.star) +
                    R"(,"ptype":)" + std::to_string(piece.fid / 100) + "}";
        }
        writeSave("tb_fighter0.json", "[" + rows + "]");
    }

    // The Falcon's four pieces at one level and star rank.
    void ownFalcon(int level, int star) const {
        std::vector<Piece> pieces;
        for (int fid : falcon()) {
            pieces.push_back({fid, level, star});
        }
        own(pieces);
    }

    // The bag holds these star souls (pid -> number).
    void holdSouls(const std::map<int, int>& souls) const {
        std::string rows;
        for (const auto& [pid, number] : souls) {
            rows += (rows.empty() ? "" : ",") + std::string(R"({"pid":)") + std::to_string(pid) +
                    R"(,"number":)" + std::to_string(number) + "}";
        }
        writeSave("tb_item.json", "[" + rows + "]");
    }

    // The screen on a stand-in for the start page, as the stage map adds it there.
    PlaneEvolutionShowLayer* openScreen(const std::vector<int>& fids) {
        openTitle();
        startPage = engine::Layer::create();
        UIScene::getInstance()->addChild(startPage, UIScene::kStartPageZOrder,
                                         UIScene::kStartPageTag);
        screen = PlaneEvolutionLayer::createScene(fids);
        EXPECT_NE(screen, nullptr);
        if (screen == nullptr) {
            return nullptr;
        }
        startPage->addChild(screen, 500, PlaneEvolutionLayer::kScreenName);
        body = dynamic_cast<PlaneEvolutionShowLayer*>(screen->getChildByName("show"));
        host.step();
        return body;
    }

    // The save's star rank of the piece as the file holds it; -1 for a piece it lacks.
    int savedStar(int fid) const {
        const std::string text = readSave("tb_fighter0.json");
        const std::string key = R"("fid":)" + std::to_string(fid) + ",";
        const std::size_t row = text.find(key);
        const std::size_t star = row == std::string::npos ? row : text.find(R"("star":)", row);
        return star == std::string::npos ? -1 : std::stoi(text.substr(star + 7));
    }

    void tapEvolve(const EvolutionCell* cell) {
        ASSERT_FALSE(cell->evolveMenu->getChildren().empty());
        tapCentre(cell->evolveMenu->getChildren().front());
        host.step();
    }

    std::filesystem::path tables;
    bool ownItemDictionary = false;
    engine::Layer* startPage = nullptr;
    PlaneEvolutionLayer* screen = nullptr;
    PlaneEvolutionShowLayer* body = nullptr;
};
