/*
 * Feeds small JSON tables to the background readers of MyUtil and checks the picture paths and
 * background models that come back. The fixture writes the picture table before each test, and the
 * tests that need stage rows add them before their first background lookup. That order matters,
 * because stage rows written after a first call go unseen. Stage rows name pictures by id, so
 * their expected paths depend on the picture table too.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "TableFolder.h"
#include "game/data/MyUtil.h"

namespace {

class BackgroundsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Type 2 adds .jpg to the name and type 0 leaves it bare. Id 2 has two rows so that the
        // sea can be seen to replace the cloud.
        tables.writeTable(
            "dic_bg_img.json",
            R"([{"bg_id":1,"btype":2,"img":"sky"},{"bg_id":2,"btype":1,"img":"cloud"},)"
            R"({"bg_id":3,"btype":0,"img":"raw"},{"bg_id":2,"btype":2,"img":"sea"}])");
    }
    void writeBackgrounds(const std::string& rows) {
        tables.writeTable("dic_bg_stage.json", "[" + rows + "]");
    }

    TableFolder tables;
};

TEST_F(BackgroundsTest, PicturePathsByType) {
    EXPECT_EQ(MyUtil::getBgById(1), "bg/sky.jpg");
    EXPECT_EQ(MyUtil::getBgById(3), "bg/raw");
    // A picture id defined twice keeps the later row.
    EXPECT_EQ(MyUtil::getBgById(2), "bg/sea.jpg");
    EXPECT_EQ(MyUtil::getBgById(9), "");
}

TEST_F(BackgroundsTest, PicturePathIsACopy) {
    std::string path = MyUtil::getBgById(1);
    path += "changed";
    EXPECT_EQ(MyUtil::getBgById(1), "bg/sky.jpg");
}

TEST_F(BackgroundsTest, LayersDecorationsAndDrift) {
    // In bg_c a semicolon parts the layers, and a layer holds picture id, z, speed and repeats.
    // Speeds are divided by 5, so 7.5 becomes 1.5 and the 10 in bg_v1 becomes 2.0, while the
    // bounds 100 and 300 stay. A repeat of -1 turns into 999999999.
    writeBackgrounds(R"({"bg":7,"bg_c":"1,3,5,-1;3,4,7.5,2","bg_i1":"2,1;1,2","bg_i2":"3,5",)"
                     R"("bg_v1":"10,100,300","bg_v2":"2.5,-20,40"})");
    const BackgroudModel* model = MyUtil::getBackgroudById(7);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(*model->layerImages, std::vector<std::string>({"bg/sky.jpg", "bg/raw"}));
    EXPECT_EQ(*model->layerZ, std::vector<int>({3, 4}));
    EXPECT_EQ(*model->layerSpeeds, std::vector<float>({1.0f, 1.5f}));
    EXPECT_EQ(*model->layerRepeats, std::vector<int>({999999999, 2}));
    EXPECT_EQ(*model->decoImages1, std::vector<std::string>({"bg/sea.jpg", "bg/sky.jpg"}));
    EXPECT_EQ(*model->decoZ1, std::vector<int>({1, 2}));
    EXPECT_EQ(*model->decoImages2, std::vector<std::string>({"bg/raw"}));
    EXPECT_EQ(*model->decoZ2, std::vector<int>({5}));
    EXPECT_FLOAT_EQ(model->decoSpeed1, 2.0f);
    EXPECT_EQ(model->decoMin1, 100);
    EXPECT_EQ(model->decoMax1, 300);
    EXPECT_FLOAT_EQ(model->decoSpeed2, 0.5f);
    EXPECT_EQ(model->decoMin2, -20);
    EXPECT_EQ(model->decoMax2, 40);
}

TEST_F(BackgroundsTest, ZeroCellsLeaveListsEmptyAndFiguresZero) {
    writeBackgrounds(R"({"bg":1,"bg_c":"0","bg_i1":"0","bg_i2":"0","bg_v1":"0","bg_v2":"0"})");
    const BackgroudModel* model = MyUtil::getBackgroudById(1);
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->layerImages->empty());
    EXPECT_TRUE(model->layerZ->empty());
    EXPECT_TRUE(model->layerSpeeds->empty());
    EXPECT_TRUE(model->layerRepeats->empty());
    EXPECT_TRUE(model->decoImages1->empty());
    EXPECT_TRUE(model->decoImages2->empty());
    EXPECT_FLOAT_EQ(model->decoSpeed1, 0.0f);
    EXPECT_EQ(model->decoMin1, 0);
    EXPECT_EQ(model->decoMax1, 0);
}

TEST_F(BackgroundsTest, LaterDefinitionWinsAndUnknownIsNull) {
    writeBackgrounds(
        R"({"bg":1,"bg_c":"1,1,5,-1","bg_i1":"0","bg_i2":"0","bg_v1":"0","bg_v2":"0"},)"
        R"({"bg":1,"bg_c":"0","bg_i1":"0","bg_i2":"0","bg_v1":"0","bg_v2":"0"})");
    // The later row has no layers, so a surviving or merged first row would show up here as
    // picture 1.
    EXPECT_TRUE(MyUtil::getBackgroudById(1)->layerImages->empty());
    EXPECT_EQ(MyUtil::getBackgroudSize(), 1);
    EXPECT_EQ(MyUtil::getBackgroudById(2), nullptr);
}

TEST_F(BackgroundsTest, MissingTableStaysEmpty) {
    // This call already counts as the load, so the row written next is not picked up.
    EXPECT_EQ(MyUtil::getBackgroudSize(), 0);
    writeBackgrounds(R"({"bg":1,"bg_c":"0","bg_i1":"0","bg_i2":"0","bg_v1":"0","bg_v2":"0"})");
    EXPECT_EQ(MyUtil::getBackgroudById(1), nullptr);
}

}  // namespace
