#pragma once

// Shows the banner ad for as long as it lives: a member of every window that shows the banner
// while it is open.
class BannerWhileOpen {
  public:
    BannerWhileOpen();
    ~BannerWhileOpen();
    BannerWhileOpen(const BannerWhileOpen&) = delete;
    BannerWhileOpen& operator=(const BannerWhileOpen&) = delete;
};
