#include "replay/content_digest.h"

#include <fstream>
#include <sstream>
#include <system_error>
#include <vector>

#include "engine/io/digest.h"

namespace fs = std::filesystem;

ContentDigests DigestContent(const fs::path& contentDir) {
    ContentDigests digests;
    std::error_code ec;
    for (fs::recursive_directory_iterator it(contentDir, ec), end; !ec && it != end;
         it.increment(ec)) {
        const fs::path relative = it->path().lexically_relative(contentDir);
        if (it->is_directory(ec) && relative == "fonts") {
            it.disable_recursion_pending();
            continue;
        }
        if (!it->is_regular_file(ec)) continue;
        std::ifstream in(it->path(), std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        // One that cannot be read differs from any that can.
        digests[relative.generic_string()] = in ? Md5Hex(bytes.str()) : "unreadable";
    }
    return digests;
}

std::string ContentDifference(const ContentDigests& recorded, const ContentDigests& here) {
    std::vector<std::string> changes;
    for (const auto& [file, digest] : recorded) {
        const auto found = here.find(file);
        if (found == here.end()) {
            changes.push_back(file + " is missing");
        } else if (found->second != digest) {
            changes.push_back(file + " differs");
        }
    }
    for (const auto& [file, digest] : here) {
        if (!recorded.contains(file)) changes.push_back(file + " is new");
    }
    std::string text;
    for (const std::string& change : changes) text += (text.empty() ? "" : ", ") + change;
    return text;
}
