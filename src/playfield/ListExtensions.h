#pragma once
#include <utility>
#include <vector>

// In-place shuffle for lists.
class ListExtensions {
public:
    ListExtensions() = delete;

    // Every order equally likely (Fisher–Yates from the back), drawn from the engine's generator
    // so that a seeded run shuffles the same way every time.
    template <class T> static void Shuffle(std::vector<T>& list) {
        int n = static_cast<int>(list.size());
        while (n > 1) {
            const int k = randomBelow(n);
            --n;
            std::swap(list[static_cast<std::size_t>(k)], list[static_cast<std::size_t>(n)]);
        }
    }

private:
    static int randomBelow(int n);
};
