#pragma once

#include <filesystem>
#include <map>
#include <string>

// The authored content a run played with, file by file: each file's path under the content
// folder (with / between folders) and the MD5 of its bytes. The fonts are left out: they change
// how text looks, never what happens.
using ContentDigests = std::map<std::string, std::string>;

ContentDigests DigestContent(const std::filesystem::path& contentDir);

// How `here` differs from `recorded`, as "pieces.txt differs, themes/x.json is missing"; empty
// when they are the same.
std::string ContentDifference(const ContentDigests& recorded, const ContentDigests& here);
