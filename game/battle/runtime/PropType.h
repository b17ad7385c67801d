#pragma once

// What a pickup gives: 1 to 4 power-ups, 5 a chest, 6 to 8 jewels from small to large.
enum PropType : int {
    PROP_FIRE_UP = 1,
    PROP_FULL_FIRE = 2,
    PROP_SHIELD = 3,
    PROP_HEAL = 4,
    PROP_CHEST = 5,
    PROP_JEWEL_SMALL = 6,
    PROP_JEWEL_MIDDLE = 7,
    PROP_JEWEL_LARGE = 8,
};
