/*
 * Turns the saved-game record into compact JSON and back, and judges whether its game in progress
 * can be restored. Both directions walk the one field list in VisitFields, with JsonWriter or
 * JsonReader as the visitor, so names and order agree. Reading first replaces numbers too large
 * for a double, then parses, then fills a freshly constructed record field by field and notes what
 * was missing or unreadable. FromJson checks only kinds and integer ranges; list lengths, piece
 * ids and colours are left to GameDamage, which has to be called separately.
 */
#include "save/data_save_module.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <nlohmann/json.hpp>
#include <type_traits>

namespace {
using Json = nlohmann::json;

// The six block colours are stored as 0 to 5.
constexpr int32_t kColorCount = 6;
// Room for a record with both full boards and every int64 at its longest.
constexpr size_t kJsonCapacity = 1280;

// Appends one name and value per call to the caller's string. The object is left open, and ToJson
// adds the closing brace after the last field.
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
        // An empty output means this is the first field, so the string handed to the constructor
        // must start empty.
        out_ += out_.empty() ? '{' : ',';
        out_ += '"';
        // Names go out unescaped, so they must not hold a quote or a backslash.
        out_ += name;
        out_ += "\":";
    }
    template <class T>
    void Number(T value) {
        // The longest int64, -9223372036854775808, takes 20 characters, so to_chars cannot run out
        // of room.
        char digits[24];
        const auto result = std::to_chars(digits, digits + sizeof digits, value);
        out_.append(digits, result.ptr);
    }

    std::string& out_;
};

// An integer of type T, or nullopt for anything else: a fraction, a text, a number out of range.
template <class T>
std::optional<T> IntegerOf(const Json& value) {
    // The library's is_number_integer is true for unsigned values too, so these are taken first:
    // 2^63 read as int64_t would come out negative. For an int32_t field, 2147483647 passes and
    // 2147483648 gives nullopt.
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

// Fills one field per call and records the ones it could not fill. It keeps only references, so
// the parsed object and the problem lists must outlive it.
class JsonReader {
public:
    JsonReader(const Json& object, DataSaveModule::ReadProblems& problems)
        : object_(object), problems_(problems) {}

    template <class T>
    requires std::is_integral_v<T>
    void operator()(std::string_view name, T& field) const {
        const Json* value = Find(name);
        // Find has already noted the name as missing, and the field keeps its value.
        if (!value) return;
        std::optional<T> read;
        if constexpr (std::is_same_v<T, bool>) {
            // Only true and false count here; a stored 0 or 1 makes the field unreadable.
            if (value->is_boolean()) read = value->get<bool>();
        } else {
            read = IntegerOf<T>(*value);
        }
        Take(name, field, std::move(read));
    }
    void operator()(std::string_view name, std::vector<int32_t>& field) const {
        if (const Json* value = Find(name)) Take(name, field, ListOf(*value));
    }

private:
    const Json* Find(std::string_view name) const {
        const auto it = object_.find(name);
        if (it == object_.end()) problems_.missing.emplace_back(name);
        return it == object_.end() ? nullptr : &*it;
    }

    template <class T>
    void Take(std::string_view name, T& field, std::optional<T> read) const {
        if (read) {
            field = std::move(*read);
        } else {
            problems_.unreadable.emplace_back(name);
        }
    }
    static std::optional<std::vector<int32_t>> ListOf(const Json& value) {
        if (!value.is_array()) return std::nullopt;
        std::vector<int32_t> list;
        list.reserve(value.size());
        for (const Json& element : value) {
            const auto number = IntegerOf<int32_t>(element);
            // One bad element rejects the whole list, so the entries never shift: [1, 2.5, 3]
            // gives nullopt and not [1, 3].
            if (!number) return std::nullopt;
            list.push_back(*number);
        }
        return list;
    }

    const Json& object_;
    DataSaveModule::ReadProblems& problems_;
};

// The text with every number too large for a double (1e400) written as null instead, which the
// parser would otherwise refuse along with the whole record; the field alone is then unreadable.
std::string WithoutOverflowingNumbers(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        const char c = text[i];
        // Strings are copied whole, so digits inside a key or a text are not taken for numbers. A
        // backslash skips the character after it, which keeps an escaped quote from ending the
        // string early.
        if (c == '"') {
            size_t end = i + 1;
            while (end < text.size() && text[end] != '"') end += text[end] == '\\' ? 2 : 1;
            // A string without its closing quote, or with a backslash as the last character,
            // leaves end past the text; the clamp brings it back.
            end = std::min(end + 1, text.size());
            out.append(text.substr(i, end - i));
            i = end;
        } else if (c == '-' || (c >= '0' && c <= '9')) {
            size_t end = i + 1;
            while (end < text.size() &&
                   std::string_view("0123456789+-.eE").find(text[end]) != std::string_view::npos) {
                ++end;
            }
            const std::string number(text.substr(i, end - i));
            // strtod gives infinity for 1e400 and for -1e400, and both become null. A malformed
            // run such as 1-2 is copied unchanged and left for the parser to refuse.
            out += std::isinf(std::strtod(number.c_str(), nullptr)) ? "null" : number;
            i = end;
        } else {
            out += c;
            ++i;
        }
    }
    return out;
}

bool IsColor(int32_t value) {
    return value >= 0 && value < kColorCount;
}
}  // namespace

// Self is const when ToJson writes and mutable when FromJson reads, so one list serves both. A
// field without a line here is neither stored nor restored.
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

// RepairBestScore asks this because a field that was not read holds its default 0, which looks
// like a stored number.
bool DataSaveModule::ReadProblems::Lacks(std::string_view name) const {
    return std::find(missing.begin(), missing.end(), name) != missing.end() ||
           std::find(unreadable.begin(), unreadable.end(), name) != unreadable.end();
}

std::optional<DataSaveModule> DataSaveModule::FromJson(std::string_view text,
                                                       ReadProblems* problems) {
    try {
        // The false turns off parse exceptions: text that is not JSON gives a discarded value,
        // which the object test below rejects.
        const Json object = Json::parse(WithoutOverflowingNumbers(text), nullptr, false);
        if (!object.is_object()) return std::nullopt;
        DataSaveModule record;
        ReadProblems found;
        VisitFields(record, JsonReader(object, found));
        // Handed over only after the whole record is read, so a failed read leaves the caller's
        // lists as they were.
        if (problems) *problems = std::move(found);
        return record;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Touches only the game in progress; the best score, unlocks and settings stay. The constructor
// relies on it to size the lists.
void DataSaveModule::ResetGame() {
    currentScore = 0;
    board.assign(kBoardCells, 0);
    boardColor.assign(kBoardCells, 0);
    // A negative id marks a slot without a piece, and GameDamage then does not ask for a colour
    // there.
    startIds.assign(kStartSlots, -1);
    startBlockColor.assign(kStartSlots, -1);
    startBlockVisible.assign(kStartSlots, 1);
}

// Reports the first fault found and changes nothing. List lengths are checked first because the
// later loops index all five lists up to the expected sizes without further tests.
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
    // No drop takes a score down, so a negative one was never played.
    if (currentScore < 0) return "currentScore is " + std::to_string(currentScore);
    const auto entry = [](const char* name, size_t index, int32_t value) {
        return std::string(name) + "[" + std::to_string(index) + "] is " + std::to_string(value);
    };
    for (size_t k = 0; k < kStartSlots; ++k) {
        // With 10 pieces, id 9 passes and id 10 is refused. Negative ids pass as empty slots.
        if (startIds[k] >= pieceCount) {
            return entry("startIds", k, startIds[k]) + ", but there are " +
                   std::to_string(pieceCount) + " pieces";
        }
    }
    for (size_t i = 0; i < kBoardCells; ++i) {
        // Only a cell holding 1 needs a colour from 0 to 5; whatever colour is stored for another
        // cell does no harm.
        if (board[i] == 1 && !IsColor(boardColor[i])) {
            return entry("boardColor", i, boardColor[i]) + " on a filled cell";
        }
    }
    for (size_t k = 0; k < kStartSlots; ++k) {
        // A slot that is not visible, or has no piece, may keep a colour such as the -1 from
        // ResetGame.
        if (startBlockVisible[k] == 1 && startIds[k] >= 0 && !IsColor(startBlockColor[k])) {
            return entry("startBlockColor", k, startBlockColor[k]) + " for a waiting piece";
        }
    }
    return std::nullopt;
}
