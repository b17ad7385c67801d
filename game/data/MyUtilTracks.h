#pragma once

// Track table: static members of MyUtil.
class MyUtilTracks {
  public:
};
