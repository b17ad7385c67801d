#pragma once

// Enemy plane table: static members of MyUtil.
class MyUtilEnemyPlanes {
  public:
};
