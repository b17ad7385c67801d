/*
 * Assembles a boss's weapon set from two JSON tables: one lists the parts and forms of each set,
 * the other holds the weapons that the forms name by id. getWuQiHzById walks the sets and has
 * fillFromWeapons complete each form; getWuQiWpById does that last step alone for a form the
 * caller already has.
 */
#include "game/data/MyUtilBossWeapons.h"

#include <string>

#include "game/data/CellList.h"
#include "game/data/MyUtil.h"
#include "game/data/WuQiHz.h"
#include "rapidjson/document.h"

std::vector<std::vector<WuQiHz>> MyUtilBossWeapons::getWuQiHzById(int id) {
    std::vector<std::vector<WuQiHz>> parts;
    rapidjson::Document sets;
    MyUtil::readJsonTable("dic_boss_hz.json", sets);
    if (!sets.IsArray()) {
        return parts;
    }
    // The weapon file is read once per call rather than once per form: the result is the same.
    rapidjson::Document weapons;
    MyUtil::readJsonTable("dic_boss_wp.json", weapons);
    for (const rapidjson::Value& row : sets.GetArray()) {
        if (MyUtil::getJsonInt(row, "id") != id) {
            continue;
        }
        // With fires "3;5" and info "12,1,100#13,2,50;14,1,100", part 0 fires 3 and has two forms,
        // weapon 12 (priority 1, 100 percent) and weapon 13 (priority 2, 50 percent); part 1 fires
        // 5 and has weapon 14 as its one form.
        const CellList fires(MyUtil::getJsonString(row, "fires"), ';');
        const CellList info(MyUtil::getJsonString(row, "info"), ';');
        for (size_t part = 0; part < info.size(); ++part) {
            std::vector<WuQiHz> forms;
            for (const std::string& formText : CellList(info.at(part), '#')) {
                const CellList values(formText, ',');
                WuQiHz form;
                form.fires = fires.intAt(part);
                form.priority = values.intAt(1);
                form.hpPercent = values.intAt(2);
                fillFromWeapons(weapons, values.intAt(0), form);
                forms.push_back(form);
            }
            parts.push_back(std::move(forms));
        }
    }
    return parts;
}

void MyUtilBossWeapons::getWuQiWpById(int wpid, WuQiHz& hz) {
    rapidjson::Document weapons;
    MyUtil::readJsonTable("dic_boss_wp.json", weapons);
    fillFromWeapons(weapons, wpid, hz);
}

// The first row with the wpid wins.
void MyUtilBossWeapons::fillFromWeapons(const rapidjson::Value& weapons, int wpid, WuQiHz& hz) {
    if (!weapons.IsArray()) {
        return;
    }
    for (const rapidjson::Value& row : weapons.GetArray()) {
        if (MyUtil::getJsonInt(row, "wpid") == wpid) {
            hz.fillWeapon(row);
            return;
        }
    }
}
