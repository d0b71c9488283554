#pragma once

// In the browser, the data folder lives in IndexedDB (web/storage.js), which sees a file only
// once the folder is written back to it: a save calls this right after it commits, so a closed
// tab loses at most the move in flight. Elsewhere the files are on disk already and this is
// nothing.
#ifdef __EMSCRIPTEN__
void WriteBackDataFolder();
#else
inline void WriteBackDataFolder() {}
#endif
