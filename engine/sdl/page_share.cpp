/*
 * Passes a picture to the page's own script in the browser build and turns its answer into a bool
 * with a reason.
 */
#include "engine/sdl/page_share.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace {
// A page without the hook yields undefined, which reaches C++ as 0, a failure.
EM_JS(int, SharePicture,
      (const char* path, const char* type, const char* text, const char* subject), {
          return Module.sharePicture &&
                 Module.sharePicture(UTF8ToString(path), UTF8ToString(type), UTF8ToString(text),
                                     UTF8ToString(subject));
      });
}  // namespace

bool ShareFromPage(const ShareRequest& request, std::string& error) {
    const std::string file = request.file.string();
    if (SharePicture(file.c_str(), request.mimeType.c_str(), request.text.c_str(),
                     request.subject.c_str())) {
        return true;
    }
    error = "the page could not share " + file;
    return false;
}
#endif
