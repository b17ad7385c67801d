#pragma once

// Barrage table: static members of MyUtil.
class MyUtilBarrages {
  public:
};
