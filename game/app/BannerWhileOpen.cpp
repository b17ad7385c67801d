#include "BannerWhileOpen.h"

#include "YiJie.h"

BannerWhileOpen::BannerWhileOpen() {
    YiJie::ShowBanner(1);
}

BannerWhileOpen::~BannerWhileOpen() {
    YiJie::ShowBanner(0);
}
