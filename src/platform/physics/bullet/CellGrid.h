#pragma once
#include <cstdint>
#include <vector>

#include <btBulletDynamicsCommon.h>

namespace platform {

// What a CellGrid files: a box, and where the grid keeps it.
struct GridEntry {
    btVector3 low{0, 0, 0};
    btVector3 high{0, 0, 0};
    int cell = -1;     // index of its cell in the grid
    GridEntry* next = nullptr; // the others of its cell
    GridEntry* previous = nullptr;
    int slot = -1;     // index in the grid's list of large entries
    int listSlot = -1; // index in the grid's list of every entry; -1: in no grid
    bool large = false;
    std::uint32_t mark = 0; // scratch of the broadphase's passes
};

// A sparse uniform grid of boxes. Each box lives in the one cell that holds its low corner, so
// filing, moving or taking out a box is one lookup whatever the grid holds, and a query widens
// its box downwards by the largest box filed. Boxes wider than a cell or two (a floor, a wall) are
// kept on a short list of their own that every query checks. A cell goes with its last box, so
// the grid holds only the cells of what it files.
// Queries visit in an order that follows only what was filed and in which order, never addresses.
class CellGrid {
public:
    // Boxes wider than `largeSize` along an axis go on the list of large ones.
    CellGrid(btScalar cellSize, btScalar largeSize);

    void add(GridEntry& entry);
    void remove(GridEntry& entry);
    // The entry's box changed.
    void moved(GridEntry& entry);
    // Forgets the widest box filed and the table's room (its cells went with their last
    // entries); only when the grid holds nothing.
    void clear();
    int size() const { return static_cast<int>(all_.size()); }
    const std::vector<GridEntry*>& entries() const { return all_; }

    // Calls visit(entry) for each entry whose box overlaps [low, high] (touching counts).
    template <class Visit> void query(const btVector3& low, const btVector3& high, Visit&& visit) const;

    static bool overlaps(const GridEntry& e, const btVector3& low, const btVector3& high) {
        return e.low.x() <= high.x() && low.x() <= e.high.x() && e.low.y() <= high.y() && low.y() <= e.high.y() && e.low.z() <= high.z() &&
               low.z() <= e.high.z();
    }

private:
    struct Cell {
        std::uint64_t key;
        GridEntry* first; // its entries are linked: moving one allocates nothing
    };
    struct Range {
        int low[3];
        int high[3];
        double cells() const;
    };

    int coordinate(btScalar x) const;
    static std::uint64_t keyOf(int x, int y, int z);
    bool isLarge(const GridEntry& entry) const;
    Range rangeOf(const btVector3& low, const btVector3& high) const;
    // The index of the cell of `key` in cells_, or -1.
    int find(std::uint64_t key) const;
    int cellFor(std::uint64_t key);
    void grow();
    // The slot of table_ that names cell `c`.
    std::size_t slotNaming(int c) const;
    void release(int c);
    void file(GridEntry& entry);
    void unfile(GridEntry& entry);

    btScalar inverse_;
    btScalar largeSize_;
    btVector3 reach_{0, 0, 0}; // the widest box in a cell, per axis
    std::vector<Cell> cells_;
    std::vector<int> table_; // open addressing over cells_: index + 1, 0 for a free slot
    std::vector<GridEntry*> large_;
    std::vector<GridEntry*> all_;
};

template <class Visit> void CellGrid::query(const btVector3& low, const btVector3& high, Visit&& visit) const {
    if (all_.empty()) return;
    const Range r = rangeOf(low - reach_, high);
    // A box wider than the grid's filled cells is cheaper checked against every entry.
    if (r.cells() > static_cast<double>(cells_.size())) {
        for (GridEntry* e : all_)
            if (overlaps(*e, low, high)) visit(*e);
        return;
    }
    for (int x = r.low[0]; x <= r.high[0]; ++x)
        for (int y = r.low[1]; y <= r.high[1]; ++y)
            for (int z = r.low[2]; z <= r.high[2]; ++z) {
                const int c = find(keyOf(x, y, z));
                if (c < 0) continue;
                for (GridEntry* e = cells_[static_cast<std::size_t>(c)].first; e != nullptr; e = e->next)
                    if (overlaps(*e, low, high)) visit(*e);
            }
    for (GridEntry* e : large_)
        if (overlaps(*e, low, high)) visit(*e);
}

} // namespace platform
