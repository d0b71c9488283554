/*
 * Fills one string per game from lines of a name and a link, stopping at the first problem with a
 * ContentError. The kGames table ties each accepted name to the member that takes its link, and
 * its index also drives the duplicate check and the closing check that no game was left out.
 * Loading from disk adds only the reading, with the path as the name errors carry.
 */
#include "boot/cross_ads_links.h"

#include <array>
#include <vector>

#include "boot/text_scan.h"
#include "engine/io/content_error.h"
#include "engine/io/platform.h"

namespace {
struct Game {
    std::string_view name;
    std::string CrossAdsLinks::*link;
};
// Names match whole and case-sensitively. Another entry here enlarges listedOn and the closing
// check by itself, but the unknown-name message spells out the names by hand and must be extended
// too.
constexpr std::array<Game, 4> kGames = {{{"Quarrio", &CrossAdsLinks::CrossAdsQuarrio},
                                         {"Popsy", &CrossAdsLinks::CrossAdsPopsy},
                                         {"Quadrel", &CrossAdsLinks::CrossAdsQuadrel},
                                         {"Mindleworks", &CrossAdsLinks::CrossAdsMindleworks}}};

std::string Quoted(std::string_view word) {
    return "\"" + std::string(word) + "\"";
}

// The platform opens nothing but a web address; an address with no host would open the
// browser on nothing.
bool IsStoreLink(std::string_view link) {
    if (!Platform::IsWebAddress(link)) return false;
    const std::string_view rest = link.substr(link.find("://") + 3);
    return !rest.empty() && rest.front() != '/';
}
}  // namespace

CrossAdsLinks ParseCrossAdsLinks(std::string_view text, const std::string& fileName) {
    CrossAdsLinks links;
    // The line each game was found on, counted from 1 so that 0 can mean not seen yet.
    std::array<int, kGames.size()> listedOn{};
    const std::vector<std::string_view> lines = TextScan::Split(text, '\n');
    for (size_t i = 0; i < lines.size(); ++i) {
        const int line = static_cast<int>(i) + 1;
        const std::vector<std::string_view> words = TextScan::Words(lines[i]);
        // Only a whole line is a comment: a link may carry a '#' of its own.
        if (words.empty() || words.front().starts_with('#')) continue;
        size_t game = 0;
        while (game < kGames.size() && kGames[game].name != words[0]) ++game;
        if (game == kGames.size()) {
            throw ContentError(
                fileName, line,
                Quoted(words[0]) +
                    " is not one of the games (Quarrio, Popsy, Quadrel, Mindleworks)");
        }
        const std::string name(kGames[game].name);
        if (listedOn[game] != 0) {
            throw ContentError(
                fileName, line,
                name + " is listed again (first on line " + std::to_string(listedOn[game]) + ")");
        }
        if (words.size() < 2) throw ContentError(fileName, line, name + " has no link");
        if (words.size() > 2) {
            throw ContentError(fileName, line,
                               name + " has more than one link: " + Quoted(words[2]));
        }
        if (!IsStoreLink(words[1])) {
            throw ContentError(
                fileName, line,
                "the link of " + name + " is not an http or https address: " + Quoted(words[1]));
        }
        listedOn[game] = line;
        // Copied into the result, since the words are only views and the links must not depend on
        // them.
        links.*kGames[game].link = std::string(words[1]);
    }
    for (size_t game = 0; game < kGames.size(); ++game) {
        if (listedOn[game] == 0) {
            throw ContentError(fileName, 0, "no link for " + std::string(kGames[game].name));
        }
    }
    return links;
}

CrossAdsLinks LoadCrossAdsLinks(const std::filesystem::path& contentDir) {
    const std::string name = (contentDir / kCrossAdsFile).string();
    return ParseCrossAdsLinks(ReadWholeFile(contentDir / kCrossAdsFile, name), name);
}
