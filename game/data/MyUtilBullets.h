#pragma once

#include <map>

class BulletModel;

// Bullet table: static members of MyUtil.
class MyUtilBullets {
  public:
    // Bullet id to record; null until the first use.
    static std::map<int, BulletModel>* bulletList;

    static void getBulletListInfo();
    // Null for an id the table lacks.
    static BulletModel* getBulletById(int bulletid);
};
