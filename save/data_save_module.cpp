#include "save/data_save_module.h"

#include <charconv>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {
using Json = nlohmann::json;

// The six block colours are stored as 0 to 5.
constexpr int32_t kColorCount = 6;
// Room for a record with both full boards and every int64 at its longest.
constexpr size_t kJsonCapacity = 1280;

class JsonWriter {
public:
    explicit JsonWriter(std::string& out) : out_(out) {}

    void operator()(std::string_view name, int32_t value) {
        Key(name);
        Number(value);
    }
    void operator()(std::string_view name, int64_t value) {
        Key(name);
        Number(value);
    }
    void operator()(std::string_view name, bool value) {
        Key(name);
        out_ += value ? "true" : "false";
    }
    void operator()(std::string_view name, const std::vector<int32_t>& list) {
        Key(name);
        out_ += '[';
        for (size_t i = 0; i < list.size(); ++i) {
            if (i > 0) out_ += ',';
            Number(list[i]);
        }
        out_ += ']';
    }

private:
    void Key(std::string_view name) {
        out_ += out_.empty() ? '{' : ',';
        out_ += '"';
        out_ += name;
        out_ += "\":";
    }
    template <class T>
    void Number(T value) {
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, result.ptr);
    }

    std::string& out_;
};

// An integer of type T, or nullopt for anything else: a fraction, a text, a number out of range.
template <class T>
std::optional<T> IntegerOf(const Json& value) {
    if (value.is_number_unsigned()) {
        const auto number = value.get<uint64_t>();
        if (number <= static_cast<uint64_t>(std::numeric_limits<T>::max())) {
            return static_cast<T>(number);
        }
    } else if (value.is_number_integer()) {
        const auto number = value.get<int64_t>();
        if (number >= std::numeric_limits<T>::min() && number <= std::numeric_limits<T>::max()) {
            return static_cast<T>(number);
        }
    }
    return std::nullopt;
}

class JsonReader {
public:
    explicit JsonReader(const Json& object) : object_(object) {}

    template <class T>
    requires std::is_integral_v<T>
    void operator()(std::string_view name, T& field) const {
        const Json* value = Find(name);
        if (!value) return;
        if constexpr (std::is_same_v<T, bool>) {
            if (value->is_boolean()) field = value->get<bool>();
        } else if (const auto number = IntegerOf<T>(*value)) {
            field = *number;
        }
    }
    void operator()(std::string_view name, std::vector<int32_t>& field) const {
        const Json* value = Find(name);
        if (!value || !value->is_array()) return;
        std::vector<int32_t> list;
        list.reserve(value->size());
        for (const Json& element : *value) {
            const auto number = IntegerOf<int32_t>(element);
            if (!number) return;
            list.push_back(*number);
        }
        field = std::move(list);
    }

private:
    const Json* Find(std::string_view name) const {
        const auto it = object_.find(name);
        return it == object_.end() ? nullptr : &*it;
    }

    const Json& object_;
};

bool IsColor(int32_t value) {
    return value >= 0 && value < kColorCount;
}
}  // namespace

template <class Self, class Visitor>
void DataSaveModule::VisitFields(Self& r, Visitor&& visit) {
    visit("openGameCount", r.openGameCount);
    visit("currentScore", r.currentScore);
    visit("bestScore", r.bestScore);
    visit("board", r.board);
    visit("boardColor", r.boardColor);
    visit("startIds", r.startIds);
    visit("startBlockColor", r.startBlockColor);
    visit("startBlockVisible", r.startBlockVisible);
    visit("isSoundOn", r.isSoundOn);
    visit("isMusicOn", r.isMusicOn);
    visit("isLoginedGoogle", r.isLoginedGoogle);
    visit("isRate", r.isRate);
    visit("date", r.date);
    visit("todayDate", r.todayDate);
    visit("numBlockInDayCount", r.numBlockInDayCount);
    visit("IsNotToturial", r.IsNotToturial);
    visit("IdTheme", r.IdTheme);
    visit("IdCharacter", r.IdCharacter);
    visit("ActiveTheme1", r.ActiveTheme1);
    visit("ActiveTheme2", r.ActiveTheme2);
    visit("ActiveTheme3", r.ActiveTheme3);
    visit("ActiveThemeAds", r.ActiveThemeAds);
    visit("ActiveCharSantaAds", r.ActiveCharSantaAds);
    visit("ActiveCharacter1", r.ActiveCharacter1);
    visit("ActiveCharacter2", r.ActiveCharacter2);
    visit("ActiveCharacter3", r.ActiveCharacter3);
    visit("ActiveCharacter4", r.ActiveCharacter4);
    visit("ActiveCharacter5", r.ActiveCharacter5);
    visit("ActiveCharacter6", r.ActiveCharacter6);
    visit("ActiveCharacter7", r.ActiveCharacter7);
    visit("ActiveCharacter8", r.ActiveCharacter8);
    visit("ActiveCharacter9", r.ActiveCharacter9);
    visit("ActiveCharacter10", r.ActiveCharacter10);
}

std::string DataSaveModule::ToJson() const {
    std::string json;
    json.reserve(kJsonCapacity);
    VisitFields(*this, JsonWriter(json));
    json += '}';
    return json;
}

std::optional<DataSaveModule> DataSaveModule::FromJson(std::string_view text) {
    try {
        const Json object = Json::parse(text.begin(), text.end(), nullptr, false);
        if (!object.is_object()) return std::nullopt;
        DataSaveModule record;
        VisitFields(record, JsonReader(object));
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

void DataSaveModule::ResetGame() {
    currentScore = 0;
    board.assign(kBoardCells, 0);
    boardColor.assign(kBoardCells, 0);
    startIds.assign(kStartSlots, -1);
    startBlockColor.assign(kStartSlots, -1);
    startBlockVisible.assign(kStartSlots, 1);
}

std::optional<std::string> DataSaveModule::GameDamage(int pieceCount) const {
    const struct {
        const char* name;
        const std::vector<int32_t>& list;
        size_t expected;
    } lengths[] = {
        {"board", board, kBoardCells},
        {"boardColor", boardColor, kBoardCells},
        {"startIds", startIds, kStartSlots},
        {"startBlockColor", startBlockColor, kStartSlots},
        {"startBlockVisible", startBlockVisible, kStartSlots},
    };
    for (const auto& [name, list, expected] : lengths) {
        if (list.size() != expected) {
            return std::string(name) + " has " + std::to_string(list.size()) +
                   " entries, expected " + std::to_string(expected);
        }
    }
    const auto entry = [](const char* name, size_t index, int32_t value) {
        return std::string(name) + "[" + std::to_string(index) + "] is " + std::to_string(value);
    };
    for (size_t k = 0; k < kStartSlots; ++k) {
        if (startIds[k] >= pieceCount) {
            return entry("startIds", k, startIds[k]) + ", but there are " +
                   std::to_string(pieceCount) + " pieces";
        }
    }
    for (size_t i = 0; i < kBoardCells; ++i) {
        if (board[i] == 1 && !IsColor(boardColor[i])) {
            return entry("boardColor", i, boardColor[i]) + " on a filled cell";
        }
    }
    for (size_t k = 0; k < kStartSlots; ++k) {
        if (startBlockVisible[k] == 1 && startIds[k] >= 0 && !IsColor(startBlockColor[k])) {
            return entry("startBlockColor", k, startBlockColor[k]) + " for a waiting piece";
        }
    }
    return std::nullopt;
}
