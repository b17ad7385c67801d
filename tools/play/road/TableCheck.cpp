/*
 * Loads the content pack's tables and returns a message for the first rule they break, or an empty
 * text. Building a Check reads the tables through its Table members; run() then tests the shape of
 * each one before the checks that compare values within and across tables. That order matters,
 * because the short readers whole() and text() take a field without testing that it exists. The
 * checks share one message, which fail() stores while returning false, so a chain of && stops at
 * the first problem. checkGifts() also leans on checkCatalogue() having passed, since it follows
 * pack rows without testing them again.
 */
#include "TableCheck.h"

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "game/data/MyUtil.h"
#include "game/data/PackIds.h"
#include "game/menu/ShopLayer.h"
#include "rapidjson/document.h"

namespace {

// Whole is the strict kind: 5 passes, while 5.0 and a number beyond the int range do not. Number
// takes both whole and decimal values.
enum class Kind { Whole, Number, Text };

// The key is a borrowed pointer, so it must outlive the table; the lists below pass string
// literals.
struct Field {
    const char* key;
    Kind kind;
};

// These two values are the reward types in the first place of a Reward and in the "type" column of
// the prize and sign-in rows.
constexpr int kItemReward = 1;
constexpr int kSkillReward = 2;
// Gold counts as an item reward with this id, and knownItem() accepts it without a lookup.
constexpr int kGold = 1000;
// Accepted as an item id and as a skill id alike, without a lookup in either table.
constexpr int kRandomPick = 9999;
// An entry of this id grants what the dialog was opened for: the skill cell's skill.
constexpr int kStandIn = 0;
// A value of the item table's "type" column. It equals kSkillReward, but the two belong to
// different columns and must not be swapped for each other.
constexpr int kStarSoul = 2;
// Grades run from 1 to this number, so grade g is kept at index g - 1.
constexpr int kGrades = 5;
constexpr int kSignInDays = 7;
// The piece kinds of the evolution screen's rows: body, wingman, side weapon, armour.
constexpr int kFirstEvolvingKind = 1;
// The kind is the piece id divided by 100, so kinds 1 to 4 cover the ids 100 to 499.
constexpr int kLastEvolvingKind = 4;
constexpr int kLastBuffType = 7;
// The gift screen's VIP daily pack in its own table.
constexpr int kVipGift = 10;

// The names that messages quote apart from their own Table are constants, so that the message and
// the file read stay the same.
const char* const kItems = "dic_item.json";
const char* const kSkills = "dic_skill.json";
const char* const kCatalogue = "dic_buy.json";
const char* const kGifts = "json/dic_buy1.json";

// A reward as the pop-up credits it: type, id, count.
using Reward = std::tuple<int, int, int>;

std::string quoted(const std::string& text) {
    return "\"" + text + "\"";
}

// The phrase completes a message of the form "... is not a whole number", so it carries its own
// article.
const char* kindName(Kind kind) {
    switch (kind) {
        case Kind::Whole:
            return "a whole number";
        case Kind::Number:
            return "a number";
        case Kind::Text:
            return "a text";
    }
    return "";
}

// The switches here and in kindName() must both gain a case when Kind grows; a kind without one
// falls through to false, and its fields would then fail in every row.
bool ofKind(const rapidjson::Value& value, Kind kind) {
    switch (kind) {
        case Kind::Whole:
            return value.IsInt();
        case Kind::Number:
            return value.IsNumber();
        case Kind::Text:
            return value.IsString();
    }
    return false;
}

// A whole number written out in full, sign allowed, within the int range.
bool wholeNumber(const std::string& text, int& number) {
    // strtol would read an empty text as 0 with its end mark on the terminator, which the test
    // below would let through.
    if (text.empty()) {
        return false;
    }
    // strtol sets errno on overflow but does not clear it on success, so an older error would
    // otherwise reject a good number.
    errno = 0;
    char* end = nullptr;
    const long value = std::strtol(text.c_str(), &end, 10);
    // The end mark must reach the terminator, which turns away "12a" and "12 "; a leading space is
    // skipped by strtol and passes. The int limits matter where long is wider than int. On failure
    // the caller's number stays as it was.
    if (errno != 0 || *end != '\0' || value < std::numeric_limits<int>::min() ||
        value > std::numeric_limits<int>::max()) {
        return false;
    }
    number = static_cast<int>(value);
    return true;
}

// Empty pieces are kept: "a,b," gives "a", "b" and "", and an empty text gives one empty piece.
// Callers that allow a trailing separator skip the empty ones themselves.
std::vector<std::string> pieces(const std::string& text, char between) {
    std::vector<std::string> found;
    std::string::size_type start = 0;
    // The bound includes the size itself, so that a text ending in a separator still yields its
    // last, empty piece.
    while (start <= text.size()) {
        // With no separator left, find() returns npos and min() cuts it to the text's size; start
        // then becomes size + 1 and the loop ends.
        const std::string::size_type end = std::min(text.find(between, start), text.size());
        found.push_back(text.substr(start, end - start));
        start = end + 1;
    }
    return found;
}

// One table as its file holds it, with the fields every row must give.
class Table {
  public:
    // A failed read, a top level that is not an array and an array without rows all leave the
    // table unreadable. The order of the tests counts, as Empty() may be asked of an array only.
    Table(const char* file, std::vector<Field> fields) : file(file), fields(std::move(fields)) {
        readable = MyUtil::readJsonTable(file, document) && document.IsArray() && !document.Empty();
    }

    // Rows are named from 1, so index 0 of the item table reads "dic_item.json row 1".
    std::string rowName(rapidjson::SizeType index) const {
        return std::string(file) + " row " + std::to_string(index + 1);
    }

    // Borrowed, not copied: the text must live as long as the table, as a literal does.
    const char* const file;
    const std::vector<Field> fields;
    rapidjson::Document document;
    // While this is false the document may not be an array, so its rows must not be walked.
    bool readable = false;
};

// rapidjson asserts on a missing member or a wrong type instead of reporting it. Use this only
// with a key listed as Kind::Whole in the table's fields, and only after shaped() has passed that
// table.
int whole(const rapidjson::Value& row, const char* key) {
    return row[key].GetInt();
}

// The same precondition holds as for whole(), with Kind::Text. Passing the length keeps a text
// that contains a zero character from being cut short.
std::string text(const rapidjson::Value& row, const char* key) {
    return std::string(row[key].GetString(), row[key].GetStringLength());
}

// The tables are filled by the member initialisers, so they are complete before run() starts.
// Pointers to rows stay valid while this object lives, because nothing changes the documents
// afterwards.
class Check {
  public:
    std::string run() {
        // The order decides which damage is named first. A table added to the class must be added
        // here too, or its rows reach the later checks with their fields untested.
        const Table* tables[] = {&items,  &skills, &fighters,  &goldUp,  &planeUp,
                                 &starUp, &growUp, &catalogue, &gifts,   &online,
                                 &prizes, &signIn, &buffs,     &honours, &stages};
        for (const Table* table : tables) {
            if (!shaped(*table)) {
                return problem;
            }
        }
        // checkCatalogue() has to stay ahead of checkGifts(): it proves that the new-player packs
        // exist and that their entries can be read, and giftSellsItsPack() relies on both.
        if (checkItems() && checkSouls() && checkBuffs() && checkPrizes() && checkSignIn() &&
            checkCatalogue() && checkGifts() && checkOnlineGifts()) {
            return std::string();
        }
        return problem;
    }

  private:
    // Returning false lets a check store its message and stop in one statement. A later call would
    // overwrite the message, so callers must return at once.
    bool fail(const std::string& text) {
        problem = text;
        return false;
    }

    // Fields beyond the listed ones are ignored, so a table may carry extra columns.
    bool shaped(const Table& table) {
        if (!table.readable) {
            return fail(std::string(table.file) + " is missing or holds no rows");
        }
        for (rapidjson::SizeType index = 0; index < table.document.Size(); ++index) {
            const rapidjson::Value& row = table.document[index];
            if (!row.IsObject()) {
                return fail(table.rowName(index) + " is not an object");
            }
            for (const Field& field : table.fields) {
                // FindMember() reports a missing key as MemberEnd(), where operator[] would
                // assert.
                const auto member = row.FindMember(field.key);
                if (member == row.MemberEnd()) {
                    return fail(table.rowName(index) + " has no " + quoted(field.key));
                }
                // A field that is present but null ends up here as well, since null is of none of
                // the three kinds.
                if (!ofKind(member->value, field.kind)) {
                    return fail(table.rowName(index) + "'s " + quoted(field.key) + " is not " +
                                kindName(field.kind));
                }
            }
        }
        return true;
    }

    // The lookup goes through MyUtil, not through the items table held here; its second argument,
    // 1, asks for an ordinary item, as opposed to the star souls of checkSouls().
    static bool knownItem(int id) {
        return id == kGold || id == kRandomPick || MyUtil::getPackageModelById(id, 1) != nullptr;
    }

    static bool knownSkill(int id) {
        return id == kRandomPick || MyUtil::getSkillModelById(id) != nullptr;
    }

    // `standIn`: the entry may leave its id to the dialog that opens it.
    bool checkReward(const Reward& reward, const std::string& where, bool standIn = false) {
        const auto& [type, id, count] = reward;
        // The type is settled first because the code below treats whatever is not an item as a
        // skill.
        if (type != kItemReward && type != kSkillReward) {
            return fail(where + " has the reward type " + std::to_string(type) +
                        ", not 1 (item) or 2 (skill)");
        }
        if (count <= 0) {
            return fail(where + " has a count of " + std::to_string(count) + ", not above 0");
        }
        // This exemption covers the id alone. With standIn set, type 2, id 0, count 3 passes, but
        // a count of 0 has already failed above.
        if (standIn && id == kStandIn) {
            return true;
        }
        if (type == kItemReward ? !knownItem(id) : !knownSkill(id)) {
            return fail(where + " names " + (type == kItemReward ? "item " : "skill ") +
                        std::to_string(id) + ", which " + (type == kItemReward ? kItems : kSkills) +
                        " lacks");
        }
        return true;
    }

    // The rewards of a row's "pnum" (items) and "snum" (skills): "id;count" pairs split by ','.
    bool pairCells(const rapidjson::Value& row, const std::string& where,
                   std::vector<Reward>& rewards) {
        // Items are gathered before skills. A "pnum" of "3;2,1000;50" becomes (1, 3, 2) and (1,
        // 1000, 50); the same pairs in "snum" would start with type 2.
        for (const auto& [key, type] : {std::pair{"pnum", kItemReward}, {"snum", kSkillReward}}) {
            for (const std::string& pair : pieces(text(row, key), ',')) {
                // An empty cell or a trailing comma gives an empty piece, which means no reward
                // rather than damage.
                if (pair.empty()) {
                    continue;
                }
                const std::vector<std::string> parts = pieces(pair, ';');
                int id = 0;
                int count = 0;
                // The size is tested first, so parts[1] is never read from a pair such as "3" that
                // has no ';'.
                if (parts.size() != 2 || !wholeNumber(parts[0], id) ||
                    !wholeNumber(parts[1], count)) {
                    return fail(where + "'s " + quoted(key) + " has " + quoted(pair) +
                                ", not an id and a count");
                }
                // The reward is added before it is checked, so after a false return the list may
                // end in a bad entry and must not be used.
                rewards.emplace_back(type, id, count);
                if (!checkReward(rewards.back(), where + "'s " + quoted(key))) {
                    return false;
                }
            }
        }
        return true;
    }

    // A catalogue pack's "gpsid": entries "type,id,count,flag" split by ';'.
    bool packEntries(const rapidjson::Value& row, const std::string& where,
                     std::vector<Reward>& rewards) {
        // Just this one pack may leave an id at 0; in the other packs an id of 0 must be found
        // like any other.
        const bool standIn = whole(row, "id") == pack_id::kSkillUses;
        int index = 0;
        for (const std::string& entry : pieces(text(row, "gpsid"), ';')) {
            if (entry.empty()) {
                continue;
            }
            // The number counts filled entries only: in ";1,1000,50,0" the first filled entry is
            // named entry 1, although it is the second piece.
            const std::string entryWhere =
                where + "'s " + quoted("gpsid") + " entry " + std::to_string(++index);
            const std::vector<std::string> parts = pieces(entry, ',');
            int numbers[4] = {};
            bool read = parts.size() == 4;
            // Testing read first keeps the index inside the array: with more or fewer than four
            // parts the loop does not start, and the first unreadable part ends it.
            for (std::size_t i = 0; read && i < parts.size(); ++i) {
                read = wholeNumber(parts[i], numbers[i]);
            }
            if (!read) {
                return fail(entryWhere + " is " + quoted(entry) + ", not four whole numbers");
            }
            // The fourth number, the flag, must be readable but has no part in the comparison of
            // rewards.
            rewards.emplace_back(numbers[0], numbers[1], numbers[2]);
            if (!checkReward(rewards.back(), entryWhere, standIn)) {
                return false;
            }
        }
        return true;
    }

    // Walks the rows in order and takes the first match, so a second row with the same id is not
    // seen. On a match the row's name goes into where; otherwise where keeps its old value and the
    // result is null.
    const rapidjson::Value* rowWithId(const Table& table, const char* key, int id,
                                      std::string& where) const {
        for (rapidjson::SizeType index = 0; index < table.document.Size(); ++index) {
            if (whole(table.document[index], key) == id) {
                where = table.rowName(index);
                return &table.document[index];
            }
        }
        return nullptr;
    }

    bool checkItems() {
        for (rapidjson::SizeType index = 0; index < items.document.Size(); ++index) {
            const int type = whole(items.document[index], "type");
            // The column takes 1 and 2 only; the second value serves both skills and star souls,
            // so the message names both.
            if (type != kItemReward && type != kStarSoul) {
                return fail(items.rowName(index) + " has the item type " + std::to_string(type) +
                            " in \"type\", not 1 (item) or 2 (skill or star soul)");
            }
        }
        return true;
    }

    // Every piece the evolution screen shows pays for its stars with souls of its own id.
    bool checkSouls() {
        for (rapidjson::SizeType index = 0; index < fighters.document.Size(); ++index) {
            const int fid = whole(fighters.document[index], "fid");
            // Whole division keeps the hundreds: piece 204 is of kind 2 and needs a star soul with
            // the id 204, while piece 512 is of kind 5 and is passed over.
            const int kind = fid / 100;
            if (kind >= kFirstEvolvingKind && kind <= kLastEvolvingKind &&
                MyUtil::getPackageModelById(fid, kStarSoul) == nullptr) {
                return fail(std::string(kItems) + " has no star soul (type 2, pid " +
                            std::to_string(fid) + ") for piece " + std::to_string(fid) + " of " +
                            fighters.rowName(index) + ", so it can never evolve");
            }
        }
        return true;
    }

    // Checks the range of each row's type and not that every type occurs.
    bool checkBuffs() {
        for (rapidjson::SizeType index = 0; index < buffs.document.Size(); ++index) {
            const int type = whole(buffs.document[index], "type");
            if (type < 1 || type > kLastBuffType) {
                return fail(buffs.rowName(index) + " has the buff type " + std::to_string(type) +
                            " in \"type\", not 1 to " + std::to_string(kLastBuffType));
            }
        }
        return true;
    }

    // Works in two steps: each row is checked and its grade marked, then the marks are searched
    // for a grade that no row has.
    bool checkPrizes() {
        bool graded[kGrades] = {};
        for (rapidjson::SizeType index = 0; index < prizes.document.Size(); ++index) {
            const rapidjson::Value& row = prizes.document[index];
            const int grade = whole(row, "ztype");
            // This range test also guards the array below, where grade 1 goes to index 0 and grade
            // 5 to index 4.
            if (grade < 1 || grade > kGrades) {
                return fail(prizes.rowName(index) + " has the grade " + std::to_string(grade) +
                            " in \"ztype\", not 1 to 5");
            }
            graded[grade - 1] = true;
            if (!checkReward({whole(row, "type"), whole(row, "pid"), whole(row, "num")},
                             prizes.rowName(index))) {
                return false;
            }
        }
        // A grade needs at least one row and may have several; the lowest grade without one is
        // reported.
        for (int grade = 1; grade <= kGrades; ++grade) {
            if (!graded[grade - 1]) {
                return fail(std::string(prizes.file) + " has no prize of grade " +
                            std::to_string(grade) + ", which the lottery board draws");
            }
        }
        return true;
    }

    // Seven rows whose ids match their positions leave no room for a gap, a duplicate or a swapped
    // pair: the third row must have the id 3.
    bool checkSignIn() {
        if (signIn.document.Size() != kSignInDays) {
            return fail(std::string(signIn.file) + " has " +
                        std::to_string(signIn.document.Size()) + " days, not 7");
        }
        for (rapidjson::SizeType index = 0; index < signIn.document.Size(); ++index) {
            const rapidjson::Value& row = signIn.document[index];
            if (whole(row, "id") != static_cast<int>(index) + 1) {
                return fail(signIn.rowName(index) + " has the day " +
                            std::to_string(whole(row, "id")) + " in \"id\", not " +
                            std::to_string(index + 1));
            }
            if (!checkReward({whole(row, "type"), whole(row, "pid"), whole(row, "num")},
                             signIn.rowName(index))) {
                return false;
            }
        }
        return true;
    }

    // The packs the screens open by number.
    static std::vector<int> openedPacks() {
        std::vector<int> packs = {pack_id::kTopUp,      pack_id::kSkillSlot, pack_id::kSkillUses,
                                  pack_id::kSkillPage,  pack_id::kRevive,    pack_id::kEndlessItems,
                                  pack_id::kPlane102,   pack_id::kPlane101,  pack_id::kVip,
                                  pack_id::kSingleDraw, pack_id::kTenDraws,  pack_id::kPlane103};
        // Both ends belong to the range, so a new-player pack added between them is required
        // without a change here.
        for (int pack = pack_id::kNewPlayerFirst; pack <= pack_id::kNewPlayerLast; ++pack) {
            packs.push_back(pack);
        }
        return packs;
    }

    // First the entries of every row are checked, then the presence of the packs that screens
    // open, and last the skill cell's pack. The last part uses what the first two have proved.
    bool checkCatalogue() {
        for (rapidjson::SizeType index = 0; index < catalogue.document.Size(); ++index) {
            std::vector<Reward> rewards;
            if (!packEntries(catalogue.document[index], catalogue.rowName(index), rewards)) {
                return false;
            }
        }
        std::vector<int> packs = openedPacks();
        // The shop's rows, one per skill.
        for (rapidjson::SizeType row = 0; row < skills.document.Size(); ++row) {
            // The pack number follows from the skill's row position, not from its "sid": the third
            // row needs pack kFirstPack + 2. Adding a skill row therefore calls for one more
            // catalogue pack.
            packs.push_back(ShopLayer::kFirstPack + static_cast<int>(row));
        }
        for (int pack : packs) {
            std::string where;
            if (rowWithId(catalogue, "id", pack, where) == nullptr) {
                return fail(std::string(kCatalogue) + " has no pack " + std::to_string(pack) +
                            ", which a screen opens");
            }
        }
        std::string where;
        // The row is found for certain, because kSkillUses is among the opened packs the loop
        // above has just looked up.
        const rapidjson::Value* skillUses = rowWithId(catalogue, "id", pack_id::kSkillUses, where);
        std::vector<Reward> rewards;
        // The result can be ignored: this row's entries have already passed in the first loop, and
        // the call only gathers them again.
        packEntries(*skillUses, where, rewards);
        // Type and id must both match: an entry "2,0,3,0" satisfies this, while "1,0,3,0" is an
        // item entry and does not.
        const bool takesTheCellsSkill =
            std::any_of(rewards.begin(), rewards.end(), [](const Reward& reward) {
                return std::get<0>(reward) == kSkillReward && std::get<1>(reward) == kStandIn;
            });
        if (!takesTheCellsSkill) {
            return fail(where + " (pack " + std::to_string(pack_id::kSkillUses) +
                        ") grants no skill of id 0 in \"gpsid\": the skill cell's offer would "
                        "not grant the skill it shows");
        }
        return true;
    }

    bool checkGifts() {
        for (rapidjson::SizeType index = 0; index < gifts.document.Size(); ++index) {
            std::vector<Reward> rewards;
            if (!pairCells(gifts.document[index], gifts.rowName(index), rewards)) {
                return false;
            }
        }
        std::string where;
        if (rowWithId(gifts, "id", kVipGift, where) == nullptr) {
            return fail(std::string(kGifts) + " has no VIP daily pack " + std::to_string(kVipGift));
        }
        // New-player row n is shown while n - 1 levels are taken, and sells the pack of that
        // level.
        for (int pack = pack_id::kNewPlayerFirst; pack <= pack_id::kNewPlayerLast; ++pack) {
            // Gift ids start at 1, so pack kNewPlayerFirst belongs to gift 1 and pack
            // kNewPlayerFirst + 2 to gift 3.
            if (!giftSellsItsPack(pack - pack_id::kNewPlayerFirst + 1, pack)) {
                return false;
            }
        }
        return true;
    }

    // Compares title, price and rewards of the two rows, in that order, and names both rows in the
    // message.
    bool giftSellsItsPack(int giftId, int packId) {
        std::string giftWhere;
        const rapidjson::Value* gift = rowWithId(gifts, "id", giftId, giftWhere);
        if (gift == nullptr) {
            return fail(std::string(kGifts) + " has no new-player pack " + std::to_string(giftId) +
                        ", which sells " + kCatalogue + " pack " + std::to_string(packId));
        }
        std::string packWhere;
        // Not tested for null, because checkCatalogue() has already required every new-player
        // pack.
        const rapidjson::Value* pack = rowWithId(catalogue, "id", packId, packWhere);
        const std::string sells = giftWhere + " (" + quoted(text(*gift, "info1")) + ") sells " +
                                  packWhere + " (pack " + std::to_string(packId) + ", " +
                                  quoted(text(*pack, "info1")) + ")";
        if (text(*gift, "info1") != text(*pack, "info1")) {
            return fail(sells + ", whose title differs");
        }
        // Both prices are read as doubles, so 6 in one table equals 6.0 in the other; there is no
        // tolerance beyond that.
        if (gift->FindMember("amount")->value.GetDouble() !=
            pack->FindMember("amount")->value.GetDouble()) {
            return fail(sells + ", whose price in \"amount\" differs");
        }
        std::vector<Reward> shown;
        // The gift row keeps gold in a column of its own, whereas a pack lists it as an entry. A
        // gold of 500 becomes (1, 1000, 500) to match the entry "1,1000,500,0"; a gold of 0 adds
        // nothing.
        if (whole(*gift, "gold") > 0) {
            shown.emplace_back(kItemReward, kGold, whole(*gift, "gold"));
        }
        std::vector<Reward> sold;
        // Both parsers have passed these rows before, so their results are not tested again.
        pairCells(*gift, giftWhere, shown);
        packEntries(*pack, packWhere, sold);
        // Sorting makes the order of entries irrelevant. Counts are not added up, so two entries
        // of 1 differ from a single entry of 2.
        std::sort(shown.begin(), shown.end());
        std::sort(sold.begin(), sold.end());
        if (shown != sold) {
            return fail(sells + ", which grants other rewards than the row shows");
        }
        return true;
    }

    // As with the sign-in days, each id must equal its row position, but the number of rows is
    // free.
    bool checkOnlineGifts() {
        for (rapidjson::SizeType index = 0; index < online.document.Size(); ++index) {
            const rapidjson::Value& row = online.document[index];
            if (whole(row, "id") != static_cast<int>(index) + 1) {
                return fail(online.rowName(index) + " has the id " +
                            std::to_string(whole(row, "id")) + ", not " +
                            std::to_string(index + 1) + ": the gifts are claimed in id order");
            }
            std::vector<Reward> rewards;
            if (!pairCells(row, online.rowName(index), rewards)) {
                return false;
            }
        }
        return true;
    }

    // Empty until fail() fills it; run() returns it as soon as a check gives false.
    std::string problem;
    // In this list and those below, a column that a check reads with whole() or text() must appear
    // with the matching kind.
    Table items{kItems,
                {{"id", Kind::Whole},
                 {"pid", Kind::Whole},
                 {"img", Kind::Whole},
                 {"name", Kind::Text},
                 {"ptype", Kind::Whole},
                 {"type", Kind::Whole},
                 {"price", Kind::Whole},
                 {"explain", Kind::Text}}};
    // Its row count also sets how many shop packs checkCatalogue() asks for.
    Table skills{kSkills,
                 {{"sid", Kind::Whole},
                  {"img", Kind::Whole},
                  {"sname", Kind::Text},
                  {"stype", Kind::Whole},
                  {"atk", Kind::Whole},
                  {"special", Kind::Whole},
                  {"anin", Kind::Text},
                  {"explain", Kind::Text}}};
    // The later checks read "fid" alone from these rows; the other fields are held to their kinds.
    Table fighters{"dic_fighter.json",
                   {{"fid", Kind::Whole},
                    {"name", Kind::Text},
                    {"img", Kind::Whole},
                    {"anin", Kind::Text},
                    {"ptype", Kind::Whole},
                    {"element", Kind::Whole},
                    {"star", Kind::Whole},
                    {"atk", Kind::Whole},
                    {"hp", Kind::Whole},
                    {"bLv", Kind::Text},
                    {"ftime", Kind::Whole},
                    {"chance", Kind::Whole},
                    {"hpb", Kind::Whole},
                    {"feature", Kind::Text},
                    {"explain", Kind::Text},
                    {"lgxy", Kind::Text}}};
    // This table and the three after it get the shape check alone, as no later check reads their
    // values.
    Table goldUp{"dic_gold_up.json", {{"lv", Kind::Whole}, {"gold", Kind::Whole}}};
    Table planeUp{"dic_plane_up.json",
                  {{"fid", Kind::Whole},
                   {"lv", Kind::Whole},
                   {"attack", Kind::Whole},
                   {"hp", Kind::Whole},
                   {"show_value", Kind::Whole},
                   {"time", Kind::Whole}}};
    Table starUp{"dic_star_up.json",
                 {{"starLv", Kind::Whole}, {"maxLv", Kind::Whole}, {"starVal", Kind::Whole}}};
    Table growUp{"dic_fighter_growup.json", {{"pid", Kind::Whole}, {"star", Kind::Text}}};
    // "amount" is a Number so that a price may have decimals; the reward entries are a Text that
    // packEntries() takes apart.
    Table catalogue{kCatalogue,
                    {{"id", Kind::Whole},
                     {"name", Kind::Text},
                     {"gpsid", Kind::Text},
                     {"info1", Kind::Text},
                     {"info2", Kind::Text},
                     {"info3", Kind::Text},
                     {"col", Kind::Whole},
                     {"amount", Kind::Number},
                     {"num", Kind::Whole},
                     {"title", Kind::Text},
                     {"gold", Kind::Whole}}};
    Table gifts{kGifts,
                {{"id", Kind::Whole},
                 {"gold", Kind::Whole},
                 {"amount", Kind::Number},
                 {"name", Kind::Text},
                 {"info1", Kind::Text},
                 {"info2", Kind::Text},
                 {"info3", Kind::Text},
                 {"pnum", Kind::Text},
                 {"snum", Kind::Text}}};
    // "pnum" and "snum" have the same form as in the gift table, so pairCells() reads both tables.
    Table online{"json/dic_reward.json",
                 {{"id", Kind::Whole},
                  {"time", Kind::Whole},
                  {"gold", Kind::Whole},
                  {"pnum", Kind::Text},
                  {"snum", Kind::Text}}};
    Table prizes{"dic_zp.json",
                 {{"id", Kind::Whole},
                  {"ztype", Kind::Whole},
                  {"type", Kind::Whole},
                  {"pid", Kind::Whole},
                  {"num", Kind::Whole}}};
    Table signIn{"dic_day.json",
                 {{"id", Kind::Whole},
                  {"type", Kind::Whole},
                  {"pid", Kind::Whole},
                  {"num", Kind::Whole},
                  {"img", Kind::Text}}};
    Table buffs{
        "dic_endless_Buff.json",
        {{"id", Kind::Whole}, {"type", Kind::Whole}, {"num", Kind::Whole}, {"info", Kind::Text}}};
    // Honours and stages are checked for shape alone; their texts are not taken apart here.
    Table honours{"dic_honor.json",
                  {{"id", Kind::Whole},
                   {"type", Kind::Whole},
                   {"num", Kind::Whole},
                   {"name", Kind::Text},
                   {"info", Kind::Text},
                   {"gold", Kind::Whole},
                   {"pid", Kind::Text},
                   {"num1", Kind::Text},
                   {"sid", Kind::Text},
                   {"num2", Kind::Text}}};
    Table stages{"dic_gk.json",
                 {{"gkid", Kind::Whole},
                  {"gktype", Kind::Whole},
                  {"kid", Kind::Whole},
                  {"name", Kind::Text},
                  {"combat", Kind::Whole},
                  {"btype", Kind::Whole},
                  {"pid_odds", Kind::Text},
                  {"explain", Kind::Text},
                  {"spot_xy", Kind::Text},
                  {"lineR", Kind::Number},
                  {"bossinfo", Kind::Text}}};
};

}  // namespace

// Each call reads the tables afresh and drops them on return; the message is a string of its own
// and outlives them.
std::string TableCheck::firstDamaged() {
    return Check().run();
}
