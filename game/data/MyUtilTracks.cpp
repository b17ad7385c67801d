/*
 * Finds flight tracks by id in a table loaded from dic_track.json; the lookup requests the load
 * before dereferencing the table.
 */
#include "game/data/MyUtilTracks.h"

#include "game/data/KeyedTable.h"
#include "game/data/Track.h"

std::map<int, Track>* MyUtilTracks::trackList = nullptr;

void MyUtilTracks::getTrackListInfo() {
    KeyedTable::loadOnce(trackList, "dic_track.json", &Track::trackid);
}

Track* MyUtilTracks::getTrackById(int trackid) {
    getTrackListInfo();
    return KeyedTable::find(*trackList, trackid);
}
