#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The saved-game record: the game in progress, the scores, the unlocks, the settings and a few
// counters. Field names and their order are also the record's JSON form, so neither may change.
class DataSaveModule {
public:
    static constexpr size_t kBoardCells = 64;
    static constexpr size_t kStartSlots = 3;

    // The game lists start as a fresh game's, so a stored record missing them still restores.
    DataSaveModule() { ResetGame(); }

    // The fields a stored record did not give, by name in declared order.
    struct ReadProblems {
        // Keys the text does not have.
        std::vector<std::string> missing;
        // Keys whose value is of the wrong kind or one the field cannot hold (1e400, 2^40 for an
        // int, a list with such an element).
        std::vector<std::string> unreadable;

        bool Lacks(std::string_view name) const;
    };

    // Compact JSON: every field in declared order, no white space.
    std::string ToJson() const;
    // Any JSON object. A field whose key is missing or whose value the field cannot hold keeps
    // its constructed value, and is named in `problems` when given; anything that is not a JSON
    // object gives nullopt.
    static std::optional<DataSaveModule> FromJson(std::string_view text,
                                                  ReadProblems* problems = nullptr);

    // Empties the game in progress: no score, an empty board, three slots waiting to be dealt.
    void ResetGame();
    // What is wrong with the game in progress of a record read from storage (list lengths, piece
    // ids, colours, a negative score), as a short description; nullopt when a restore can use them
    // as they are.
    std::optional<std::string> GameDamage(int pieceCount) const;

    bool operator==(const DataSaveModule&) const = default;

    int32_t openGameCount = 0;
    int32_t currentScore = 0;
    int32_t bestScore = 0;
    std::vector<int32_t> board;
    std::vector<int32_t> boardColor;
    std::vector<int32_t> startIds;
    std::vector<int32_t> startBlockColor;
    std::vector<int32_t> startBlockVisible;
    bool isSoundOn = true;
    bool isMusicOn = true;
    bool isLoginedGoogle = false;
    bool isRate = false;
    int64_t date = 0;
    int64_t todayDate = 0;
    int64_t numBlockInDayCount = 0;
    bool IsNotToturial = false;
    int32_t IdTheme = 0;
    int32_t IdCharacter = 0;
    bool ActiveTheme1 = false;
    bool ActiveTheme2 = false;
    bool ActiveTheme3 = false;
    int32_t ActiveThemeAds = 5;
    int32_t ActiveCharSantaAds = 3;
    bool ActiveCharacter1 = false;
    bool ActiveCharacter2 = false;
    bool ActiveCharacter3 = false;
    bool ActiveCharacter4 = false;
    bool ActiveCharacter5 = false;
    bool ActiveCharacter6 = false;
    bool ActiveCharacter7 = false;
    bool ActiveCharacter8 = false;
    bool ActiveCharacter9 = false;
    bool ActiveCharacter10 = false;

private:
    // Calls visit(name, field) for every field in declared order; the one list of names that both
    // the writer and the reader go by.
    template <class Self, class Visitor>
    static void VisitFields(Self& record, Visitor&& visit);
};
