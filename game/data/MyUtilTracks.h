#pragma once

#include <map>

class Track;

// Track table: static members of MyUtil.
class MyUtilTracks {
  public:
    // Track id to record; null until the first use.
    static std::map<int, Track>* trackList;

    static void getTrackListInfo();
    // Null for an id the table lacks.
    static Track* getTrackById(int trackid);
};
