#pragma once

class BarrageInfo;
class BulletModel;

// The record of the barrage's first bullet; null for an unknown barrage, one without bullets or
// a bullet the table lacks.
BulletModel* firstBulletOf(const BarrageInfo* barrage);
