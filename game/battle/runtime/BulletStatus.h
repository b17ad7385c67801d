#pragma once

// What a shot does: set by the firing code right after it takes the shot, acted on by the
// collision pass and the shot's own behaviours.
enum BulletStatus : int {
    // Consumed by its first hit.
    BULLET_PLAIN = 1,
    BULLET_AIMED = 2,
    // Flies to a random attackable enemy.
    BULLET_RANDOM_TARGET = 3,
    // Laser segment on its equipment: hits again every 0.15 s, rectangles relative to the parent.
    BULLET_LASER = 4,
    // Hits each enemy once and flies on.
    BULLET_PIERCING = 5,
    BULLET_DISTANCE = 6,
    // Beam: hits again every 0.1 s, rectangles relative to the parent; never pooled.
    BULLET_BEAM = 8,
    // Player: destroys enemy shots; enemy: destroyed by player shots.
    BULLET_DEFENCE = 9,
    BULLET_BLAST = 10,
    // Never set; exempt from the defence test like 9 and 59.
    BULLET_RESERVED = 11,
    BULLET_CAPTURE = 12,
    BULLET_BEZIER = 13,
    BULLET_BEZIER2 = 14,
    BULLET_BLAST_FRAGMENT = 52,
    // Its hit spawns an impact particle.
    BULLET_IMPACT = 53,
    BULLET_GUIDED = 55,
    BULLET_FOLLOW_BEZIER = 56,
    // Bounces off the screen edges; piercing until its last bounce.
    BULLET_BOUNCE = 57,
    BULLET_ZIGZAG = 58,
    // Hurts the player's plane once and flies on.
    BULLET_ENEMY_LASER = 59,
    // Has hit points that player shots wear down.
    BULLET_LIFE_MISSILE = 60,
    // Harmless while it cannot hit.
    BULLET_BLINK = 61,
    BULLET_STATUS_EFFECT1 = 100,
    BULLET_STATUS_EFFECT2 = 101,
    BULLET_STATUS_EFFECT3 = 102,
};

// Kept with accessors on every shot; the battle gives it no values.
enum ActionStatus : int {};
