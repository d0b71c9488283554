// The command line: the input is split at line feeds into the words after the program name, so
// the corpus stays plain text.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "app/options.h"
#include "fuzz/fuzz_check.h"

// Builds the words and an argv over them, then checks what the parser promises for each action;
// actions other than Error and Run have nothing further checked.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::vector<std::string> words{"tessaro"};
    std::string word;
    for (size_t i = 0; i < size; ++i) {
        // Each line feed ends a word even when the word is empty, while a tail without one counts
        // only if it has text: "a\n\nb" gives "a", "" and "b" after the program name.
        if (data[i] == '\n') {
            words.push_back(word);
            word.clear();
        } else {
            word += static_cast<char>(data[i]);
        }
    }
    if (!word.empty()) words.push_back(word);
    std::vector<const char*> argv;
    // The pointers borrow from words, which must not grow or change from here on.
    for (const std::string& w : words) argv.push_back(w.c_str());
    argv.push_back(nullptr);

    const ParsedCommandLine cli = ParseCommandLine(static_cast<int>(words.size()), argv.data());
    if (cli.action == ParsedCommandLine::Action::Error) {
        FUZZ_CHECK(!cli.error.empty() && cli.error.find('\n') == std::string::npos);
    } else if (cli.action == ParsedCommandLine::Action::Run) {
        const Options& o = cli.options;
        FUZZ_CHECK(o.width >= 64 && o.width <= 8192 && o.height >= 64 && o.height <= 8192);
        FUZZ_CHECK(!o.frames || *o.frames > 0);
        FUZZ_CHECK(!o.autoplayGames || *o.autoplayGames > 0);
    }
    return 0;
}
