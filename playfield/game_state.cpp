#include "playfield/game_state.h"

#include <algorithm>

namespace {
BoardBits::Bits Bit(BoardCell c) {
    return BoardBits::Bits{1} << (c.x * BoardModel::kSize + c.y);
}

// FNV-1a over the values fed in: stable across builds and machines, which a recording needs.
class Fnv {
public:
    void Add(uint64_t value) {
        for (int i = 0; i < 8; ++i) {
            hash_ ^= (value >> (8 * i)) & 0xff;
            hash_ *= 0x100000001b3ULL;
        }
    }
    uint64_t hash() const { return hash_; }

private:
    uint64_t hash_ = 0xcbf29ce484222325ULL;
};
}  // namespace

const BlockShape* GameState::WaitingShape(std::size_t slot) const {
    if (slot >= kSlots || !slots[slot].waiting) return nullptr;
    return slots[slot].shape;
}

bool GameState::AnyWaiting() const {
    return std::any_of(slots.begin(), slots.end(), [](const Slot& s) { return s.waiting; });
}

bool GameState::Fits(std::size_t slot, int x, int y) const {
    const BlockShape* shape = WaitingShape(slot);
    return shape != nullptr && board.Fits(*shape, x, y);
}

GameState::Outcome GameState::Drop(std::size_t slot, int x, int y) {
    Outcome out;
    const BlockShape* shape = WaitingShape(slot);
    if (shape == nullptr || !board.Fits(*shape, x, y)) return out;
    out.drop = board.Place(*shape, x, y, slots[slot].color);
    // A shape without blocks places nothing: no move was made.
    if (out.drop.placed.empty()) return out;
    out.accepted = true;
    for (const BoardModel::LineClear& line : out.drop.clears) {
        for (BoardCell c : line.order) clearing_ |= Bit(c);
    }
    out.blockPoints = BoardModel::BlockPoints(out.drop);
    out.comboBefore = combo;
    out.reward = BoardModel::RewardFor(out.drop.lines, combo);
    score = BoardModel::AddScore(BoardModel::AddScore(score, out.blockPoints), out.reward.bonus);
    combo = BoardModel::NextCombo(combo, out.drop.lines > 0);
    out.combo = combo;
    out.score = score;
    out.newBest = score > best;
    best = std::max(best, score);
    slots[slot].waiting = false;
    out.dealDue = DealDue();
    return out;
}

bool GameState::FinishClear(BoardCell cell) {
    if (!Clearing(cell)) return false;
    clearing_ &= ~Bit(cell);
    board.Empty(cell.x, cell.y);
    return true;
}

void GameState::FinishClears() {
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) FinishClear({x, y});
    }
}

bool GameState::Clearing(BoardCell cell) const {
    return BoardModel::OnBoard(cell.x, cell.y) && (clearing_ & Bit(cell)) != 0;
}

void GameState::FillCell(BoardCell cell, BlockColor color) {
    clearing_ &= ~Bit(cell);
    board.Fill(cell.x, cell.y, color);
}

void GameState::EmptyCell(BoardCell cell) {
    clearing_ &= ~Bit(cell);
    board.Empty(cell.x, cell.y);
}

void GameState::Deal(const BoardModel::Deal& deal, const PieceCatalogue& pieces) {
    for (std::size_t k = 0; k < kSlots; ++k) SetSlot(k, deal.ids[k], deal.colors[k], true, pieces);
}

void GameState::SetSlot(std::size_t slot, int id, BlockColor color, bool waiting,
                        const PieceCatalogue& pieces) {
    Slot& s = slots[slot];
    s.id = id;
    s.color = color;
    const bool known = id >= 0 && static_cast<std::size_t>(id) < pieces.listBlockData.size();
    s.shape = known ? pieces.listBlockData[static_cast<std::size_t>(id)].get() : nullptr;
    // A piece the catalogue does not know cannot be played.
    s.waiting = waiting && s.shape != nullptr;
}

bool GameState::AnyFits() const {
    for (std::size_t k = 0; k < kSlots; ++k) {
        const BlockShape* shape = WaitingShape(k);
        if (shape != nullptr && board.FitsAnywhere(*shape)) return true;
    }
    return false;
}

bool GameState::CheckLost() {
    if (!AnyFits()) lost = true;
    return lost;
}

void GameState::NewGame() {
    board = BoardModel{};
    clearing_ = 0;
    for (Slot& s : slots) s.waiting = false;
    score = 0;
    lost = false;
}

void GameState::WriteGame(DataSaveModule& record) const {
    record.currentScore = score;
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y) {
            const auto i = static_cast<std::size_t>(x * BoardModel::kSize + y);
            record.board[i] = board.Filled(x, y) && !Clearing({x, y}) ? 1 : 0;
            record.boardColor[i] = static_cast<int32_t>(board.ColorAt(x, y));
        }
    }
    for (std::size_t k = 0; k < kSlots; ++k) {
        record.startIds[k] = slots[k].id;
        record.startBlockColor[k] = static_cast<int32_t>(slots[k].color);
        record.startBlockVisible[k] = slots[k].waiting ? 1 : 0;
    }
}

std::string GameState::Describe() const {
    std::string text = "score " + std::to_string(score) + ", streak " + std::to_string(combo) +
                       (lost ? ", lost" : ", playing") + ", pieces";
    for (const Slot& s : slots) {
        text += " " + std::to_string(s.id) + "/BC_" + std::to_string(static_cast<int>(s.color)) +
                (s.waiting ? " waiting" : " played");
    }
    text += ", board ";
    for (int y = 0; y < BoardModel::kSize; ++y) {
        if (y > 0) text += '/';
        for (int x = 0; x < BoardModel::kSize; ++x)
            text += Clearing({x, y}) ? '+' : board.Filled(x, y) ? '#' : '.';
    }
    return text;
}

uint64_t GameState::Digest() const {
    Fnv fnv;
    fnv.Add(BoardBits::Of(board));
    fnv.Add(clearing_);
    for (int x = 0; x < BoardModel::kSize; ++x) {
        for (int y = 0; y < BoardModel::kSize; ++y)
            fnv.Add(static_cast<uint64_t>(board.ColorAt(x, y)));
    }
    for (const Slot& s : slots) {
        fnv.Add(static_cast<uint64_t>(static_cast<int64_t>(s.id)));
        fnv.Add(static_cast<uint64_t>(s.color));
        fnv.Add(s.waiting ? 1 : 0);
    }
    fnv.Add(static_cast<uint64_t>(static_cast<int64_t>(score)));
    fnv.Add(static_cast<uint64_t>(static_cast<int64_t>(combo)));
    fnv.Add(lost ? 1 : 0);
    return fnv.hash();
}
