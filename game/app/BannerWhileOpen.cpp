/*
 * Ties the banner to an object's lifetime: the constructor shows it, the destructor hides it.
 */
#include "game/app/BannerWhileOpen.h"

#include "game/app/YiJie.h"

BannerWhileOpen::BannerWhileOpen() {
    YiJie::ShowBanner(1);
}

BannerWhileOpen::~BannerWhileOpen() {
    YiJie::ShowBanner(0);
}
