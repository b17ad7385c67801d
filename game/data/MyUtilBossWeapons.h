#pragma once

// Boss weapon sets: static members of MyUtil.
class MyUtilBossWeapons {
  public:
};
