#pragma once

#include <ostream>
#include <string>
#include <vector>

// The ways a file can come to the readers damaged.
enum class Damage {
    Missing,
    Empty,
    TruncatedQuarter,
    TruncatedHalf,
    TruncatedThreeQuarters,
    TruncatedLastByte,
    WrongKey,
    ScalarRoot,
    // Valid JSON of the wrong shape.
    RootSwapped,
    StringsForNumbers,
    NumbersForStrings,
    LeavesNull,
    LeavesEmptyArray,
    RowsNull,
};

const std::vector<Damage>& allDamages();
std::string damageName(Damage damage);
void PrintTo(Damage damage, std::ostream* out);

// Nothing of the text can be read: the reader must fall back as for a missing file.
bool isUnreadable(Damage damage);
// The text no longer parses with the root its file must have (an array or an object).
bool breaksRoot(Damage damage);

// The key a foreign build might have used: never the build's own.
unsigned char wrongKey();

// The plain text of `valid` after the damage (empty for Missing and Empty; WrongKey leaves the text
// whole, the damage is in the scrambling). `valid` must parse when the damage reshapes it.
std::string damagedPlainText(Damage damage, const std::string& valid);
