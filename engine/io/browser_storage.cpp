#include "engine/io/browser_storage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

void WriteBackDataFolder() {
    // One write-back at a time: a save made while one runs is written by the next.
    EM_ASM({
        if (Module.storageWriting) {
            Module.storageAgain = true;
            return;
        }
        var write = function() {
            Module.storageWriting = true;
            FS.syncfs(
                false, function(error) {
                    if (error) {
                        console.warn('storage: cannot write the saved game back: ' + error);
                        // Said on the page once: the game goes on, kept in memory.
                        if (!Module.storageWarned && Module.setNotice) {
                            Module.setNotice(
                                'This browser could not keep the latest move, so the game may ' +
                                'be lost when the tab closes.');
                        }
                        Module.storageWarned = true;
                    }
                    Module.storageWriting = false;
                    if (Module.storageAgain) {
                        Module.storageAgain = false;
                        write();
                    }
                });
        };
        write();
    });
}
#endif
