#include "MyUtilTracks.h"

#include "KeyedTable.h"
#include "Track.h"

std::map<int, Track>* MyUtilTracks::trackList = nullptr;

void MyUtilTracks::getTrackListInfo() {
    KeyedTable::loadOnce(trackList, "dic_track.json", &Track::trackid);
}

Track* MyUtilTracks::getTrackById(int trackid) {
    getTrackListInfo();
    return KeyedTable::find(*trackList, trackid);
}
