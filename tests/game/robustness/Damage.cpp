/*
 * Turns a valid JSON text into a damaged one and tells tests what to expect of it.
 * damagedPlainText picks the way: a fixed text, a cut by truncated, or a parse, change and rewrite
 * by reshaped. WrongKey passes through unchanged, because that damage is done when the text is
 * scrambled. isUnreadable and breaksRoot sort the same values by their effect on a reader, so a
 * new Damage value needs a place in the list, the names and these checks as well.
 */
#include "Damage.h"

#include <cctype>
#include <stdexcept>

#include "game/data/Scrambler.h"
#include "rapidjson/document.h"
#include "rapidjson/stringbuffer.h"
#include "rapidjson/writer.h"

namespace {

using Allocator = rapidjson::Document::AllocatorType;

// Writes compact JSON, so a reshaped text also loses the spacing of the valid one.
std::string written(const rapidjson::Value& value) {
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return std::string(buffer.GetString(), buffer.GetSize());
}

// Applies `change` to every scalar below the value, keeping every key and container.
template <typename Change>
void changeLeaves(rapidjson::Value& value, Allocator& allocator, Change change) {
    // Containers are only walked through, so an empty object or array stays as it is. A scalar
    // root counts as a leaf itself.
    if (value.IsObject()) {
        for (auto& member : value.GetObject()) {
            changeLeaves(member.value, allocator, change);
        }
    } else if (value.IsArray()) {
        for (auto& element : value.GetArray()) {
            changeLeaves(element, allocator, change);
        }
    } else {
        // The type was tested before the change, so a leaf that becomes an array is not entered
        // afterwards.
        change(value, allocator);
    }
}

// Keeps the given number of quarters, where 4 means all but the last byte. Trailing space is left
// out first, or that byte could be a newline and the text would still parse. For "[1,2]" and a
// newline, end is 5: 2 quarters keep 5 * 2 / 4 = 2 bytes, "[1", and 4 keep "[1,2". The text must
// hold something other than space.
std::string truncated(const std::string& valid, size_t quarters) {
    size_t end = valid.size();
    while (end > 0 && std::isspace(static_cast<unsigned char>(valid[end - 1]))) {
        --end;
    }
    const size_t cut = quarters == 4 ? end - 1 : end * quarters / 4;
    // At least one byte stays, so a short text does not turn into the Empty case: "[]" cut to a
    // quarter gives "[".
    return valid.substr(0, cut == 0 ? 1 : cut);
}

std::string reshaped(Damage damage, const std::string& valid) {
    rapidjson::Document document;
    document.Parse(valid.data(), valid.size());
    if (document.HasParseError()) {
        // A mistake in the test's own text must stop the test, not pass as one of the damages.
        throw std::invalid_argument("the valid text does not parse");
    }
    Allocator& allocator = document.GetAllocator();
    switch (damage) {
        case Damage::RootSwapped: {
            // An array [1] becomes {"rows":[1]}, and an object {"a":1} becomes [{"a":1}].
            rapidjson::Value root(rapidjson::kArrayType);
            if (document.IsArray()) {
                root.SetObject();
                root.AddMember("rows", document, allocator);
            } else {
                root.PushBack(document, allocator);
            }
            // Adding the document moved its value into root and left it null, so root is written
            // here and not the document below.
            return written(root);
        }
        case Damage::StringsForNumbers:
            changeLeaves(document, allocator, [](rapidjson::Value& leaf, Allocator& a) {
                if (leaf.IsNumber()) {
                    // The number 12 becomes "12". The allocator makes SetString copy the text,
                    // which is needed because the temporary string is gone after this statement.
                    leaf.SetString(written(leaf).c_str(), a);
                }
            });
            break;
        case Damage::NumbersForStrings:
            changeLeaves(document, allocator, [](rapidjson::Value& leaf, Allocator&) {
                if (leaf.IsString()) {
                    // Keys are strings too, but changeLeaves passes values only, so the names a
                    // reader looks up remain.
                    leaf.SetInt(7);
                }
            });
            break;
        case Damage::LeavesNull:
            // Booleans change as well: {"a":1,"b":[true]} becomes {"a":null,"b":[null]}.
            changeLeaves(document, allocator,
                         [](rapidjson::Value& leaf, Allocator&) { leaf.SetNull(); });
            break;
        case Damage::LeavesEmptyArray:
            changeLeaves(document, allocator,
                         [](rapidjson::Value& leaf, Allocator&) { leaf.SetArray(); });
            break;
        case Damage::RowsNull:
            // Only the first level is replaced, so the root type and the number of rows stay:
            // [{"a":1},{"a":2}] becomes [null,null].
            if (document.IsArray()) {
                for (auto& row : document.GetArray()) {
                    row.SetNull();
                }
            } else if (document.IsObject()) {
                for (auto& member : document.GetObject()) {
                    member.value.SetNull();
                }
            }
            break;
        default:
            break;
    }
    return written(document);
}

}  // namespace

// The list is kept by hand in the order of the enum. A value left out here is skipped by tests
// that loop over it.
const std::vector<Damage>& allDamages() {
    static const std::vector<Damage> damages = {
        Damage::Missing,
        Damage::Empty,
        Damage::TruncatedQuarter,
        Damage::TruncatedHalf,
        Damage::TruncatedThreeQuarters,
        Damage::TruncatedLastByte,
        Damage::WrongKey,
        Damage::ScalarRoot,
        Damage::RootSwapped,
        Damage::StringsForNumbers,
        Damage::NumbersForStrings,
        Damage::LeavesNull,
        Damage::LeavesEmptyArray,
        Damage::RowsNull,
    };
    return damages;
}

std::string damageName(Damage damage) {
    // Without a default case, compilers that check enum switches can warn about a value that has
    // no name.
    switch (damage) {
        case Damage::Missing:
            return "Missing";
        case Damage::Empty:
            return "Empty";
        case Damage::TruncatedQuarter:
            return "TruncatedQuarter";
        case Damage::TruncatedHalf:
            return "TruncatedHalf";
        case Damage::TruncatedThreeQuarters:
            return "TruncatedThreeQuarters";
        case Damage::TruncatedLastByte:
            return "TruncatedLastByte";
        case Damage::WrongKey:
            return "WrongKey";
        case Damage::ScalarRoot:
            return "ScalarRoot";
        case Damage::RootSwapped:
            return "RootSwapped";
        case Damage::StringsForNumbers:
            return "StringsForNumbers";
        case Damage::NumbersForStrings:
            return "NumbersForStrings";
        case Damage::LeavesNull:
            return "LeavesNull";
        case Damage::LeavesEmptyArray:
            return "LeavesEmptyArray";
        case Damage::RowsNull:
            return "RowsNull";
    }
    return "Unknown";
}

// Found by GoogleTest through the enum's namespace, so failures show the name instead of a number.
void PrintTo(Damage damage, std::ostream* out) {
    *out << damageName(damage);
}

bool isUnreadable(Damage damage) {
    switch (damage) {
        case Damage::Missing:
        case Damage::Empty:
        case Damage::TruncatedQuarter:
        case Damage::TruncatedHalf:
        case Damage::TruncatedThreeQuarters:
        case Damage::TruncatedLastByte:
        case Damage::WrongKey:
        // The text "42" parses, but a lone number holds no rows or members to read.
        case Damage::ScalarRoot:
            return true;
        default:
            return false;
    }
}

bool breaksRoot(Damage damage) {
    // Missing and Empty are taken out because they leave no text with a root to judge.
    return (isUnreadable(damage) && damage != Damage::Missing && damage != Damage::Empty) ||
           damage == Damage::RootSwapped;
}

// XOR with a nonzero value cannot return the same key, whatever the build uses. With bit 6
// flipped, '1' (0x31) reads as 'q' (0x71) and '[' (0x5B) as 0x1B.
unsigned char wrongKey() {
    // Flipping bit 6 turns digits into letters and brackets into control bytes, so nothing of a
    // text unscrambled with the build's key parses.
    return static_cast<unsigned char>(Scrambler::kKey ^ 0x40);
}

std::string damagedPlainText(Damage damage, const std::string& valid) {
    switch (damage) {
        case Damage::Missing:
        case Damage::Empty:
            return std::string();
        case Damage::TruncatedQuarter:
            return truncated(valid, 1);
        case Damage::TruncatedHalf:
            return truncated(valid, 2);
        case Damage::TruncatedThreeQuarters:
            return truncated(valid, 3);
        case Damage::TruncatedLastByte:
            return truncated(valid, 4);
        case Damage::WrongKey:
            return valid;
        case Damage::ScalarRoot:
            return "42";
        default:
            return reshaped(damage, valid);
    }
}
