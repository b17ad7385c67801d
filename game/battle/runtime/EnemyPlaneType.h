#pragma once

// The kind of an enemy: what rules of hit points, bars, bombs and chains apply to it.
enum EnemyPlaneType : int {
    ENEMY_ORDINARY = 1,
    ENEMY_BOSS = 2,
    // Keeps its chain when chains are cleared.
    ENEMY_BOSS_PART = 3,
    // Stones, missile enemies and the player's puppet guards.
    ENEMY_STONE = 4,
    ENEMY_IRON_BALL = 5,
};
