#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ContentFolder.h"
#include "Damage.h"
#include "game/data/JsonFileUtil.h"
#include "game/data/MyUtil.h"
#include "game/data/Scrambler.h"
#include "rapidjson/document.h"

namespace {

constexpr int kUnknownId = 987654;

// One save file, a small valid text of it, and what the game does with it.
struct SaveCase {
    const char* name;
    // A small valid text, made in the current folder.
    std::function<std::string()> validText;
    // Its root when whole.
    bool arrayRoot;
    // Stored scrambled while scrambling is on (every save file but the backpack's).
    bool scrambled;
    // Reads the file through its readers, then runs an operation that rewrites it.
    std::function<void()> readThenSave;
    // A whole file the readers still keep aside, for a value they cannot take.
    bool (*keptWhole)(const rapidjson::Document& plain) = nullptr;
};

// A gold that is not a number would refuse credits or read as anything.
bool goldUnreadable(const rapidjson::Document& profile) {
    const auto gold = profile.IsObject() ? profile.FindMember("goldNum") : profile.MemberEnd();
    return profile.IsObject() && gold != profile.MemberEnd() && !gold->value.IsNumber();
}

bool hasNumber(const rapidjson::Value& row, const char* key) {
    const auto member = row.FindMember(key);
    return member != row.MemberEnd() && member->value.IsNumber();
}

// A row without a skill id, or one of a known skill whose level, state or uses is not a number.
bool skillRowUnreadable(const rapidjson::Document& skills) {
    if (!skills.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& row : skills.GetArray()) {
        if (!row.IsObject() || !hasNumber(row, "sid")) {
            return true;
        }
        if (MyUtil::getSkillModelById(MyUtil::getJsonInt(row, "sid")) != nullptr &&
            !(hasNumber(row, "lv") && hasNumber(row, "state") && hasNumber(row, "times"))) {
            return true;
        }
    }
    return false;
}

// A slot that is not a skill id.
bool slotUnreadable(const rapidjson::Document& slots) {
    if (!slots.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& slot : slots.GetArray()) {
        if (!slot.IsInt()) {
            return true;
        }
    }
    return false;
}

// A piece without a level or a star rank that is a number.
bool pieceRowUnreadable(const rapidjson::Document& pieces) {
    if (!pieces.IsArray()) {
        return false;
    }
    for (const rapidjson::Value& row : pieces.GetArray()) {
        if (!row.IsObject() || !hasNumber(row, "curLv") || !hasNumber(row, "star")) {
            return true;
        }
    }
    return false;
}

std::function<std::string()> literal(const char* text) {
    return [text] { return std::string(text); };
}

// The default file the game writes itself.
std::function<std::string()> writtenBy(void (*writeDefault)(), const char* name) {
    return [writeDefault, name] {
        writeDefault();
        return MyUtil::readSaveFile(name);
    };
}

const std::vector<SaveCase>& saveCases() {
    static const std::vector<SaveCase> cases = {
        {"tb_user_info.json", literal(R"({"goldNum":500,"online_index":2})"), false, true,
         [] {
             MyUtil::getUserGold();
             MyUtil::getUserInfoByType(static_cast<UserDataType>(kUnknownId), 0);
             MyUtil::addUserGold(10);
         },
         goldUnreadable},
        {"tb_gk_user.json", literal(R"([{"gkid":1,"gkstar":3,"maxScore":1200,"gl":1}])"), true,
         true, [] { MyUtil::saveUserPassDataByType(MyUtil::getUserPassInfoByType(0), 0); }},
        {"tb_gk_hard.json", literal(R"([{"gkid":1,"gkstar":2,"maxScore":900,"gl":0}])"), true, true,
         [] { MyUtil::saveUserPassDataByType(MyUtil::getUserPassInfoByType(1), 1); }},
        {"tb_item.json", literal(R"([{"pid":100,"number":3},{"pid":1000,"number":2}])"), true, true,
         [] {
             MyUtil::getUserPackage();
             MyUtil::getUserPackageInfoByType(0);
             MyUtil::getXHNumberByXHId(100);
             MyUtil::subXingHun(100, -1);
         }},
        {"tb_user_skill.json", writtenBy(&MyUtil::writeDefaultSkillFile, "tb_user_skill.json"),
         true, true,
         [] {
             MyUtil::getUserSkillModel();
             MyUtil::subActivateSkillNum(100, 1);
         },
         skillRowUnreadable},
        {"tb_skill_state.json", literal("[100,0,101]"), true, true,
         [] { MyUtil::saveSkillInfo(MyUtil::getSkillActiveInfo()); }, slotUnreadable},
        {"321.json", literal(R"([{},{"pid":"100","num":"2"}])"), true, false,
         [] {
             JsonFileUtil* store = JsonFileUtil::getInstance();
             store->getbackPackByID(1)["num"] = "3";
             store->saveBackPck();
         }},
        {"tb_fighter0.json", writtenBy(&MyUtil::writeDefaultFighterFile, "tb_fighter0.json"), true,
         true,
         [] {
             MyUtil::getEquipmentsList(false);
             EXPECT_EQ(MyUtil::getEquipmentById(kUnknownId), nullptr);
             MyUtil::getMyPlaneInfo();
             MyUtil::saveEqList();
         },
         pieceRowUnreadable},
        {"tb_honor.json", literal(R"([{"type":1,"num":4,"show":0,"state":0}])"), true, true,
         [] {
             MyUtil::getAchievementVector2();
             MyUtil::addAchievementValueByType(1, 1);
         }},
        {"tb_rank.json",
         literal(R"([{"deviceID":"d1","nickName":"Ace","score":900,"isVIP":0,"ROWNUM":1}])"), true,
         true,
         [] {
             MyUtil::getRankListInfo();
             MyUtil::updateRankList(
                 R"([{"data1":[{"nickName":"Top","score":5,"isVIP":1}],)"
                 R"("data2":[{"deviceID":"d2","nickName":"B","score":4,"isVIP":0,"ROWNUM":1}]}])");
         }},
        {"tb_rank_top.json", literal(R"([{"nickName":"Top","score":900,"isVIP":1}])"), true, true,
         [] {
             MyUtil::getRankTopListInfo();
             MyUtil::updateRankList(R"([{"data1":[],"data2":[]}])");
         }},
    };
    return cases;
}

class DamagedSave : public ::testing::TestWithParam<std::tuple<size_t, Damage>> {
  protected:
    const SaveCase& save() const { return saveCases()[std::get<0>(GetParam())]; }
    Damage damage() const { return std::get<1>(GetParam()); }
    std::string path(const std::string& suffix = "") const {
        return ContentFolder::savePath(save().name + suffix);
    }

    // A file whose root survived the damage but that its readers keep aside all the same.
    bool keptWhole() const {
        if (save().keptWhole == nullptr) {
            return false;
        }
        rapidjson::Document plain;
        const std::string text = damagedPlainText(damage(), save().validText());
        plain.Parse(text.data(), text.size());
        return !plain.HasParseError() && save().keptWhole(plain);
    }

    // The file as the readers see it: unscrambled where it is stored scrambled.
    std::string plainOnDisk() const {
        std::string text = content.readBytes(path());
        if (save().scrambled) {
            Scrambler::apply(text);
        }
        return text;
    }

    ContentFolder content;
};

TEST_P(DamagedSave, KeepsTheDamagedBytesBeforeSaving) {
    const std::string stored =
        content.store(path(), damage(), save().validText(), save().scrambled);

    save().readThenSave();

    if (breaksRoot(damage()) || keptWhole()) {
        ASSERT_TRUE(content.exists(path(".bad"))) << "the damaged file was not kept";
        EXPECT_EQ(content.readBytes(path(".bad")), stored);
    } else {
        EXPECT_FALSE(content.exists(path(".bad")));
    }
    rapidjson::Document written;
    const std::string text = plainOnDisk();
    written.Parse(text.data(), text.size());
    ASSERT_FALSE(written.HasParseError()) << "the save left a broken file: " << text;
    EXPECT_EQ(written.IsArray(), save().arrayRoot);
}

// A whole file is read and written back without being set aside.
TEST(IntactSave, IsNotKeptAside) {
    for (const SaveCase& save : saveCases()) {
        ContentFolder content;
        content.writeBytes(ContentFolder::savePath(save.name), [&] {
            std::string bytes = save.validText();
            if (save.scrambled) {
                Scrambler::apply(bytes);
            }
            return bytes;
        }());
        save.readThenSave();
        EXPECT_FALSE(content.exists(ContentFolder::savePath(std::string(save.name) + ".bad")))
            << save.name;
    }
}

std::string caseName(const ::testing::TestParamInfo<DamagedSave::ParamType>& info) {
    std::string name = saveCases()[std::get<0>(info.param)].name;
    for (char& c : name) {
        if (!std::isalnum(static_cast<unsigned char>(c))) {
            c = '_';
        }
    }
    return name + "_" + damageName(std::get<1>(info.param));
}

INSTANTIATE_TEST_SUITE_P(EverySaveFile, DamagedSave,
                         ::testing::Combine(::testing::Range<size_t>(0, saveCases().size()),
                                            ::testing::ValuesIn(allDamages())),
                         caseName);

// The revive counter is one number, not JSON: a text without a leading number is damaged.
class DamagedReviveCounter : public ::testing::TestWithParam<Damage> {
  protected:
    ContentFolder content;
};

TEST_P(DamagedReviveCounter, KeepsTheDamagedBytesBeforeSaving) {
    const std::string name = ContentFolder::savePath("tb_user3.json");
    const std::string stored = content.store(name, GetParam(), "73546");

    MyUtil::getFuhuoNum();
    MyUtil::addFuhuoNum(1);

    if (GetParam() == Damage::WrongKey) {
        ASSERT_TRUE(content.exists(name + ".bad"));
        EXPECT_EQ(content.readBytes(name + ".bad"), stored);
    }
    EXPECT_EQ(MyUtil::getFuhuoNum(), 1);
}

INSTANTIATE_TEST_SUITE_P(Damages, DamagedReviveCounter,
                         ::testing::Values(Damage::Missing, Damage::Empty, Damage::WrongKey),
                         [](const ::testing::TestParamInfo<Damage>& info) {
                             return damageName(info.param);
                         });

}  // namespace
