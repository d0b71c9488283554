#pragma once

#include <string>

#include "engine/io/platform.h"

#ifdef __EMSCRIPTEN__
// A page has no handler to start: a shared picture goes to the browser's share sheet where it has
// one for files, else it is downloaded (web/share.js). False with the reason when neither can be.
bool ShareFromPage(const ShareRequest& request, std::string& error);
#endif
