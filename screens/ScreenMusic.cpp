/*
 * Passes the track name on to MusicMgr with the looping flag set, and does nothing when there is
 * no MusicMgr.
 */
#include "screens/ScreenMusic.h"

#include "services/MusicMgr.h"

void PlayScreenMusic(std::string_view name) {
    if (MusicMgr* music = MusicMgr::GetMe()) music->PlayMusicByName(name, true);
}
