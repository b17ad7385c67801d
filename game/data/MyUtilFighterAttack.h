#pragma once

// Fighter attack and level additions: static members of MyUtil.
class MyUtilFighterAttack {
  public:
};
