#pragma once
// The data folder on the web: Emscripten's IDBFS mounted at Files::DataFolder() ("/persistent"),
// so saves and preferences live in the browser's IndexedDB.
//  - Load: Mount() starts reading the stored files into the folder; Loaded() turns true when
//    that finished (or failed: the game then runs with an empty folder that is still written
//    back), and the front-end starts the game only then.
//  - Save: every change Files makes inside the folder (its crash-safe write, moves, deletes)
//    asks for a sync to IndexedDB, and so does the page being hidden or closed.
//  - One sync at a time: a request during a sync runs one more sync when it ends, so the last
//    change is always written and requests in between merge.
// The page can read Module.vornStorage: loaded, busy, syncs (completed), failures.
#include <string>

namespace Trovask::App::WebStorage {

void Mount();
bool Loaded();
void RequestSync();

} // namespace Trovask::App::WebStorage
