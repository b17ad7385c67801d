#pragma once

// Bullet table: static members of MyUtil.
class MyUtilBullets {
  public:
};
