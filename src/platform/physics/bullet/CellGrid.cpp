/*
 * Files boxes in hashed cells by their low corner, or on a plain list when they are too wide. A
 * hash table of indices leads from a cell's key to the dense cell array, and each cell heads a
 * linked list of its boxes. Entries store their own positions, so taking one out needs no search.
 * Both arrays and lists close gaps by moving their last element, which means every stored index to
 * that element has to be rewritten at the same moment.
 */
#include "physics/bullet/CellGrid.h"

#include <algorithm>
#include <cmath>

namespace platform {
namespace {
// Cell coordinates are kept within 21 bits each; farther boxes share the outermost cells.
constexpr int kFarthest = (1 << 20) - 1;

// Every bit of the key stirs the slot, or cells along one axis would crowd a few slots.
std::size_t slotOf(std::uint64_t key, std::size_t mask) {
    key ^= key >> 31;
    key *= 0x7fb5d329728ea185ull;
    key ^= key >> 27;
    key *= 0x81dadef4bc2dd44dull;
    key ^= key >> 33;
    return static_cast<std::size_t>(key) & mask;
}

// Constant time, at the price of the list's order: the last entry takes the freed place and learns
// its new index. When the entry leaving is itself the last, this only rewrites its own slot before
// the pop.
void swapOut(std::vector<GridEntry*>& list, int slot, int GridEntry::*slotField) {
    GridEntry* last = list.back();
    list[static_cast<std::size_t>(slot)] = last;
    last->*slotField = slot;
    list.pop_back();
}
} // namespace

CellGrid::CellGrid(btScalar cellSize, btScalar largeSize) : inverse_(1 / cellSize), largeSize_(largeSize) {}

int CellGrid::coordinate(btScalar x) const {
    // Floor, not truncation, keeps cells equally wide across zero: with a cell size of 1.25, x =
    // -0.5 gives -0.4 and so cell -1, while x = 0.5 gives cell 0. The limits apply before the
    // cast, as converting an out-of-range float to int is undefined.
    const btScalar c = std::floor(x * inverse_);
    if (!(c > -kFarthest)) return -kFarthest; // also a NaN
    return c < kFarthest ? static_cast<int>(c) : kFarthest;
}

std::uint64_t CellGrid::keyOf(int x, int y, int z) {
    constexpr std::uint64_t kBits = 21;
    constexpr std::uint64_t kMask = (std::uint64_t{1} << kBits) - 1;
    // The offset makes every clamped coordinate positive, from 1 to 2^21 - 1, so the three parts
    // never run into each other: -1 becomes 1048575 and 0 becomes 1048576.
    const auto part = [](int v) { return static_cast<std::uint64_t>(v + (1 << 20)) & kMask; };
    return part(x) << (2 * kBits) | part(y) << kBits | part(z);
}

double CellGrid::Range::cells() const {
    double n = 1;
    // Counted in double because a range across the whole grid has nearly 2^63 cells, far more than
    // an int holds.
    for (int i = 0; i < 3; ++i) n *= static_cast<double>(high[i]) - low[i] + 1;
    return n;
}

CellGrid::Range CellGrid::rangeOf(const btVector3& low, const btVector3& high) const {
    Range r{};
    for (int i = 0; i < 3; ++i) {
        r.low[i] = coordinate(low[i]);
        r.high[i] = coordinate(high[i]);
    }
    return r;
}

bool CellGrid::isLarge(const GridEntry& e) const {
    const btVector3 extent = e.high - e.low;
    // Also a box with NaN bounds: it cannot be filed in a cell.
    return !(extent.x() <= largeSize_ && extent.y() <= largeSize_ && extent.z() <= largeSize_);
}

int CellGrid::find(std::uint64_t key) const {
    if (table_.empty()) return -1;
    const std::size_t mask = table_.size() - 1;
    // The probe ends because the table is kept at most half full, so a free slot always turns up.
    for (std::size_t i = slotOf(key, mask);; i = (i + 1) & mask) {
        const int c = table_[i];
        if (c == 0) return -1;
        if (cells_[static_cast<std::size_t>(c - 1)].key == key) return c - 1;
    }
}

int CellGrid::cellFor(std::uint64_t key) {
    if (const int c = find(key); c >= 0) return c;
    // Growing comes before the slot is chosen, since it rearranges the table. With 2048 slots the
    // 1024th cell still fits; the 1025th needs 2050 and doubles the table.
    if ((cells_.size() + 1) * 2 > table_.size()) grow();
    const std::size_t mask = table_.size() - 1;
    std::size_t i = slotOf(key, mask);
    while (table_[i] != 0) i = (i + 1) & mask;
    cells_.push_back({key, nullptr});
    table_[i] = static_cast<int>(cells_.size());
    return static_cast<int>(cells_.size()) - 1;
}

void CellGrid::grow() {
    // Room for a level's cells from the first on.
    constexpr std::size_t kFirstCells = 1024;
    if (cells_.capacity() < kFirstCells) cells_.reserve(kFirstCells);
    // Sizes start at 2048 and double, staying powers of two as the masks require. The old slots
    // are dropped and rebuilt from the cells, whose indices do not change.
    table_.assign(std::max<std::size_t>(2 * kFirstCells, table_.size() * 2), 0);
    const std::size_t mask = table_.size() - 1;
    for (std::size_t c = 0; c < cells_.size(); ++c) {
        std::size_t i = slotOf(cells_[c].key, mask);
        while (table_[i] != 0) i = (i + 1) & mask;
        table_[i] = static_cast<int>(c + 1);
    }
}

void CellGrid::file(GridEntry& e) {
    // Remembered in the entry because its box may have changed by the time it is unfiled.
    e.large = isLarge(e);
    if (e.large) {
        e.slot = static_cast<int>(large_.size());
        large_.push_back(&e);
        return;
    }
    // Queries start lower by this reach, or they would miss boxes whose low corner lies in an
    // earlier cell. It does not shrink when a box leaves.
    reach_.setMax(e.high - e.low);
    e.cell = cellFor(keyOf(coordinate(e.low.x()), coordinate(e.low.y()), coordinate(e.low.z())));
    GridEntry*& first = cells_[static_cast<std::size_t>(e.cell)].first;
    e.previous = nullptr;
    e.next = first;
    if (first != nullptr) first->previous = &e;
    first = &e;
}

void CellGrid::unfile(GridEntry& e) {
    if (e.large) {
        swapOut(large_, e.slot, &GridEntry::slot);
        e.slot = -1;
        return;
    }
    if (e.next != nullptr) e.next->previous = e.previous;
    if (e.previous != nullptr) {
        e.previous->next = e.next;
    } else {
        cells_[static_cast<std::size_t>(e.cell)].first = e.next;
        if (e.next == nullptr) release(e.cell);
    }
    e.next = e.previous = nullptr;
    e.cell = -1;
}

std::size_t CellGrid::slotNaming(int c) const {
    const std::size_t mask = table_.size() - 1;
    std::size_t i = slotOf(cells_[static_cast<std::size_t>(c)].key, mask);
    while (table_[i] != c + 1) i = (i + 1) & mask;
    return i;
}

// Balls that roam a field keep reusing the same few cells instead of adding one for every place
// they reach.
void CellGrid::release(int c) {
    const std::size_t mask = table_.size() - 1;
    std::size_t hole = slotNaming(c);
    // Each later slot of the probe run moves into the hole unless its cell's home slot lies
    // after the hole, so every cell stays where its probe finds it.
    for (std::size_t j = (hole + 1) & mask; table_[j] != 0; j = (j + 1) & mask) {
        const std::size_t home = slotOf(cells_[static_cast<std::size_t>(table_[j] - 1)].key, mask);
        // Distances are taken modulo the table size, so runs may wrap past its end. With the hole
        // at 3 and a cell in slot 4, home 3 gives 1 >= 1 and it moves; home 4 gives 0 >= 1 and it
        // stays.
        if (((j - home) & mask) >= ((j - hole) & mask)) {
            table_[hole] = table_[j];
            hole = j;
        }
    }
    table_[hole] = 0;
    const int last = static_cast<int>(cells_.size()) - 1;
    if (c != last) {
        // The last cell's slot is looked up while its key is still at its old index; afterwards
        // its entries must learn the new one, or unfiling them would touch the wrong cell.
        table_[slotNaming(last)] = c + 1;
        cells_[static_cast<std::size_t>(c)] = cells_.back();
        for (GridEntry* e = cells_[static_cast<std::size_t>(c)].first; e != nullptr; e = e->next) e->cell = c;
    }
    cells_.pop_back();
}

void CellGrid::add(GridEntry& e) {
    e.listSlot = static_cast<int>(all_.size());
    all_.push_back(&e);
    file(e);
}

void CellGrid::remove(GridEntry& e) {
    unfile(e);
    swapOut(all_, e.listSlot, &GridEntry::listSlot);
    e.listSlot = -1;
}

void CellGrid::moved(GridEntry& e) {
    // An entry that stays in its cell keeps its place in the list, but the reach must still cover
    // its new size. Otherwise it is refiled, which works after the box changed because unfiling
    // relies on the stored cell and slot alone.
    if (!e.large && !isLarge(e)) {
        reach_.setMax(e.high - e.low);
        const std::uint64_t key = keyOf(coordinate(e.low.x()), coordinate(e.low.y()), coordinate(e.low.z()));
        if (key == cells_[static_cast<std::size_t>(e.cell)].key) return;
    }
    unfile(e);
    file(e);
}

void CellGrid::clear() {
    cells_.clear();
    table_.clear();
    large_.clear();
    reach_.setZero();
}

} // namespace platform
